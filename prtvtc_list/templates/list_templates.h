#pragma once

#include "prtvtc_list/templates/patterns_file.h"
#include "prtvtc_list/templates/template_pairing.h"

#include <filesystem>
#include <string>
#include <vector>

// A list's pairs judged by the templates kept beside it (patterns_file.h),
// for check and the report: a pair that the templates make is the user's
// word on whose its protocol is, and its fields say whose run it is; a pair
// they do not make is a concern of its own.
class ListTemplates {
public:
    // listPath: the list, in UTF-8, as the user named it.
    explicit ListTemplates(const std::string &listPath);

    // Whether a patterns file stands beside the list (read or not).
    bool present() const { return present_; }
    // Why the file beside the list cannot be read; "" when it can, or there is none.
    const std::string &unreadable() const { return unreadable_; }
    bool usable() const { return present_ && unreadable_.empty(); }

    // For a pair as the list gives its paths: true when some pair of
    // templates reads both with every field equal, with the fields
    // ("subject S01, task faces, run 1") in fields; else false, with why in
    // words of the pair.
    bool judge(const std::string &prtListed, const std::string &vtcListed, std::string &fields,
               std::string &why) const;
    // The list's runs, as it gives their paths: where their folders write a
    // field's value two ways (1/ and 001/), judge compares it as written.
    void learnRuns(const std::vector<std::string> &vtcsListed);

private:
    StudyPatterns patterns_;
    StudyRelativePaths inStudy_;
    FieldTwoWays twoWays_;
    bool present_ = false;
    std::string unreadable_;
};
