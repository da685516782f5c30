#pragma once

#include "prtvtc_list/templates/template_pair.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// prtvtc-list.patterns: the templates that make paired a study by, kept
// beside its list so that the next make, check and report read the study as
// the user said it is named. Text in UTF-8, a line each:
//   # a comment, and empty lines, which say nothing
//   study<TAB>FOLDER   the study's folder, relative to this file's, with '/'
//   VTC_TEMPLATE<TAB>PRT_TEMPLATE   one pair of templates, tried in order
// The templates are paths below the study's folder.

extern const char *const kPatternsFileName; // "prtvtc-list.patterns"

struct StudyPatterns {
    std::string study = "."; // relative to the file's folder, with '/'
    std::vector<TemplatePair> pairs;
};

// The file's text for these pairs, as make writes it.
std::string patternsText(const StudyPatterns &patterns);

// False, with the line and what is wrong with it in error, for a text that
// is not a patterns file.
bool readPatternsText(std::string_view text, StudyPatterns &out, std::string &error);

// The patterns file beside the list at listPath, if there is one. False,
// with the file, the line and what is wrong, or the system's reason, in
// error, when there is one that cannot be read; found says whether there is.
bool readPatternsBeside(const std::filesystem::path &listPath, StudyPatterns &out, bool &found,
                        std::string &error);
// The same for the patterns file in folder.
bool readPatternsIn(const std::filesystem::path &folder, StudyPatterns &out, bool &found,
                    std::string &error);

// Writes the file into folder, safely (the file it replaces kept as .bak,
// never over a file of another kind); false, with why, when it cannot.
bool writePatternsFile(const std::filesystem::path &folder, const StudyPatterns &patterns,
                       std::string &error);

// Each VTC file's study-relative path, for a listed path (as the list gives
// it, relative to the list's folder listFolder, or absolute): "" when it is
// not below the study of the patterns.
std::string studyRelativePath(const std::filesystem::path &listFolder,
                              const StudyPatterns &patterns, const std::string &listed);

// The same for each of a list's many paths, the study's place read once: a
// path relative to a list within the study is read by its names alone.
class StudyRelativePaths {
public:
    StudyRelativePaths() = default;
    StudyRelativePaths(const std::filesystem::path &listFolder, const StudyPatterns &patterns);
    std::string of(const std::string &listed) const;

private:
    // The slow way, for any path: by the file system's lexical rules.
    std::string byFileSystem(const std::string &listed) const;

    std::filesystem::path listFolder_;
    std::filesystem::path study_; // lexically normal
    bool listInStudy_ = false;
    std::vector<std::string> listFolderInStudy_; // the folders from the study to the list's
};
