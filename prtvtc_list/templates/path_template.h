#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A path template: how a study names its files, said once by the user where
// make cannot read it from the names. A path below the study's folder, with
// '/' between folders on every system, whose folders and name hold
//   {NAME}  a field: any text within one folder or name (not empty), which
//           the path's reading gives under that name;
//   *       any text within one folder or name (empty too);
//   **      a folder of its own: any folders, none too.
// VTC/{subject}_*/{task}_run{run}_*.vtc reads VTC/S01_scan/faces_run1_x.vtc
// as subject S01, task faces, run 1. Where a path can be read in more than
// one way, each field and '*' takes as little text as it can, left to
// right, and '**' as few folders. The template's own text matches in either
// case of ASCII letters (a Windows folder VTC is vtc), as the walk's paths
// may come.
//
// A field's value is compared as make compares words and labels
// (study_names/name_label.h comparableName): run1 is run01, S1 is S01,
// Mueller is MÜLLER's neighbour only when it is MUELLER.
class PathTemplate {
public:
    // False, with what is wrong and where in error, for a template that is
    // not well formed: an unbalanced brace, an empty field name, a field
    // twice, two fields (or a field and '*') side by side, which could not be
    // told apart, '**' within a name, an empty folder name, a path that is
    // not below the study's folder (absolute, or with ..).
    static bool parse(std::string_view text, PathTemplate &out, std::string &error);

    // True when path (relative to the study, with '/') matches the whole
    // template; values gets each field's text, in the order of fields().
    bool match(std::string_view path, std::vector<std::string> &values) const;
    // The same; folders gets, for each field, the part of path up to the
    // folder that holds it, with its '/' ("VTC/S01_a/"), or "" for a field of
    // the file's name.
    bool match(std::string_view path, std::vector<std::string> &values,
               std::vector<std::string> &folders) const;

    // The field names, in the order they stand in the template.
    const std::vector<std::string> &fields() const { return fields_; }
    // Where field number i stands in the template's text (its '{').
    std::size_t fieldPlace(std::size_t i) const { return fieldPlaces_[i]; }
    const std::string &text() const { return text_; }

    // Where a template that matched none of paths stops matching: the
    // longest run of its leading folders that some path's folders match, as
    // the template writes them ("VTC/{subject}_*/"; "" where not even its
    // first folder matches), and the part that matched nothing after it.
    void deepestMatch(const std::vector<std::string> &paths, std::string &matched,
                      std::string &unmatched) const;

private:
    struct Piece {
        enum Kind { Text, Field, AnyText } kind = Text;
        std::string text;      // Text: as written, ASCII lower case
        std::size_t field = 0; // Field: its number
    };
    struct Part {
        bool anyFolders = false; // "**"
        std::vector<Piece> pieces;
        std::string written; // as the template writes it
    };

    // Whether the first partEnd parts match the first segmentEnd segments.
    bool matchParts(std::size_t partEnd, const std::vector<std::string_view> &segments,
                    std::size_t segmentEnd, std::vector<std::string> &values,
                    std::vector<std::size_t> *segmentOf) const;
    static bool matchPieces(const Part &part, std::string_view segment,
                            std::vector<std::string> &values, std::size_t segmentNumber,
                            std::vector<std::size_t> *segmentOf);

    std::string text_;
    std::vector<Part> parts_;
    std::vector<std::string> fields_;
    std::vector<std::size_t> fieldPlaces_;
};

// "at character 5": where offset (in bytes) stands in text, as a person
// counts characters, in any alphabet.
std::string placeInTemplate(std::string_view text, std::size_t offset);

// A field's value in the form two values share exactly when make reads them
// as one.
std::string comparableFieldValue(std::string_view value);
