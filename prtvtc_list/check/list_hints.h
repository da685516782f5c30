#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the text of a pair tells of a list that was made or mangled by hand or
// by another program: paths in the wrong column, paths joined as a
// spreadsheet joins them, curly quotes. Paths in UTF-8.

enum class PathKind { Prt, Vtc, Other };

// By the extension, without regard to case.
PathKind kindOf(const std::string &path);

// The reasons the pair's paths give, each a complete sentence after "PATH: ".
// A path that names a file is the file's name, whatever it holds: a folder
// may be named with curly quotes or a comma, and no hint says it was mangled.
struct PathHint {
    bool aboutVtc; // else about the PRT path
    std::string reason;
    // What the other program did explains all that is wrong with the pair:
    // its paths, as it wrote them, name no file.
    bool tellsAll = false;
};
struct PathsThere {
    bool prt = false;
    bool vtc = false;
};
std::vector<PathHint> hintsForPair(const std::string &prtPath, const std::string &vtcPath,
                                   PathsThere there);

// Whether the first token of a list that does not start with its count is
// the first row of a spreadsheet saved as CSV: the count, then cells.
bool startsAsCsv(std::string_view firstToken);

// What a file given as a list that does not start with its count is
// instead, by its name (UTF-8) and its first token: another of the study's
// files, or a spreadsheet's table with a header row.
enum class NotAListKind { Unknown, Prt, Vtc, Page, SpreadsheetHeader };
NotAListKind notAListKindOf(const std::string &name, std::string_view firstToken);

// Added to "does not exist" when a path names no file of its column's kind:
// the piece of a path with a space that had no quotes. A name with .txt
// after the kind's extension, as a text editor saves a file, is no such
// piece: see textExtensionHint.
std::string hintForMissing(const std::string &path, PathKind expected);

// Added to "does not exist" where .txt is the difference between the listed
// name and a file beside it: listed is the path as the list names it,
// target where the host looks for it (UTF-8). A listed run2.prt.txt where
// run2.prt is; a listed run2.prt where the editor saved run2.prt.txt. Empty
// when neither is there.
std::string textExtensionHint(const std::string &listed, const std::string &target,
                              PathKind expected);
