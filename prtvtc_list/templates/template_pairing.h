#pragma once

#include "prtvtc_list/templates/template_pair.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Which PRT file each VTC file of a study gets by the user's templates: the
// one that a PRT template reads with every field equal to the run's, as its
// VTC template reads the run (fields compared as make compares words and
// labels). Neither nearness nor the study's other names count: the
// templates say what is meant. Paths relative to the study, with '/'.
struct TemplateRun {
    enum Outcome {
        Paired,
        NoTemplate,   // no VTC template reads its path
        NoProtocol,   // read, but no PRT file has its fields
        TwoProtocols, // prt and rival both have its fields
    } outcome = NoTemplate;
    std::size_t prt = 0;             // for Paired and TwoProtocols: index into the PRT files
    std::size_t rival = 0;           // for TwoProtocols
    std::size_t pair = 0;            // for all but NoTemplate: the template pair that read it
    std::vector<std::string> values; // the VTC template's fields, as the path writes them
};

struct TemplatePairings {
    std::vector<TemplateRun> runs; // by VTC file
    // The PRT files (indexes) that no run takes, in their order.
    std::vector<std::size_t> untaken;
    std::vector<bool> untakenRead; // beside untaken: whether a PRT template reads it
    // For each template that reads none of the study's files of its kind:
    // which, and the part that matched nothing after the deepest folder that
    // does.
    std::vector<std::string> matchedNothing;
};

// The field values that the runs' folders write in two ways (1/ and 001/,
// sub-1/ and sub-001/): there, as make's own reading does, they are two and
// compared as written; elsewhere (run1 and run01 of the runs' names) as
// labels.
class FieldTwoWays {
public:
    // Over the runs (paths relative to the study) that the VTC templates read.
    static FieldTwoWays of(const std::vector<TemplatePair> &pairs,
                           const std::vector<std::string> &vtcs);
    // A field's value in the form that equal values share.
    std::string keyOf(const std::string &field, std::string_view value) const;

private:
    void add(const std::string &field, std::string_view value);

    std::unordered_map<std::string, std::string> written_; // each value's first written form
    std::unordered_set<std::string> twoWays_;
};

TemplatePairings pairByTemplates(const std::vector<TemplatePair> &pairs,
                                 const std::vector<std::string> &vtcs,
                                 const std::vector<std::string> &prts);

// "subject S01, task faces, run 1": the fields a template took, for the
// evidence of a pair and the page's Whose column.
std::string fieldsText(const PathTemplate &vtcTemplate, const std::vector<std::string> &values);

// Why a run was left out, of one file: "it matches no VTC template".
std::string templateReason(const TemplateRun &run, const std::vector<TemplatePair> &pairs,
                           const std::vector<std::string> &prts);
