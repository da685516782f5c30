/*
 * Explains, from the text of paths and names, what went wrong when a list was typed, split by a
 * shell or saved by another program. The rest builds on kindOf, which sorts a path by its ending:
 * a separated cell counts as a path, and a column as wrong, by that kind. hintsForPair judges two
 * paths together, while hintForMissing judges one and stays silent where hintsForPair or
 * textExtensionHint has the better reason. Only textExtensionHint asks the disk; the others work
 * on strings alone.
 */
#include "prtvtc_list/check/list_hints.h"

#include "prtvtc_list/ascii_case.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsCurlyQuotes(const std::string &path) {
    const char *const quotes[] = {"\u201C", "\u201D", "\u2018", "\u2019"};
    return std::any_of(std::begin(quotes), std::end(quotes), [&path](const char *quote) {
        return path.find(quote) != std::string::npos;
    });
}

// A spreadsheet saved as CSV joins the cells of a row with commas, or with
// semicolons where the comma is the decimal sign, and may quote every cell
// ("a.prt","a.vtc"). A cell after a separator counts only when quoted: a
// folder may be named "Smith, John".
bool isCellSeparator(char c) {
    return c == ',' || c == ';';
}

// True when some cell before a separator is a .prt or .vtc path, quoted or not, or when the last
// cell is one in quotes. a.prt,a.vtc is told by its first cell; in "Smith, John/a.prt" the first
// cell is Smith and the last has no quotes, so it stays one path.
bool joinsPaths(const std::string &path) {
    // Most paths hold neither: one look at each byte tells (find_first_of
    // would search the two characters afresh at each).
    if (std::none_of(path.begin(), path.end(), isCellSeparator)) {
        return false;
    }
    std::size_t start = 0;
    for (std::size_t end = path.find_first_of(",;"); end != std::string::npos;
         end = path.find_first_of(",;", start)) {
        std::string cell = path.substr(start, end - start);
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
            cell = cell.substr(1, cell.size() - 2);
        }
        if (kindOf(cell) != PathKind::Other) {
            return true;
        }
        start = end + 1;
    }
    // The loop never sees the cell after the last separator. last + 2 < size leaves room for two
    // separate quotes and keeps the length below from wrapping: in x,"a.vtc" the size is 9 and
    // last is 1, so 5 characters from index 3 give a.vtc.
    const std::size_t last = path.find_last_of(",;");
    return last != std::string::npos && last + 2 < path.size() && path[last + 1] == '"' &&
           path.back() == '"' &&
           kindOf(path.substr(last + 2, path.size() - last - 3)) != PathKind::Other;
}

// Everything but Prt gives .vtc, so pass the kind a column expects, not what kindOf found in a
// path.
const char *nameOf(PathKind kind) {
    return kind == PathKind::Prt ? ".prt" : ".vtc";
}

} // namespace

bool startsAsCsv(std::string_view firstToken) {
    // The index of the first character that is no digit: 2 in "12,a.prt", which passes. 0 means
    // there is no count, and npos means a bare count; npos must be ruled out before it is used as
    // an index.
    std::size_t digits = firstToken.find_first_not_of("0123456789");
    return digits != 0 && digits != std::string_view::npos &&
           (firstToken[digits] == ',' || firstToken[digits] == ';');
}

// The tests run from the surest sign to the weakest, and the first that fits wins. The name or the
// opening of the file settles the first three kinds; a column's name is tried last, since a path
// in a real list may begin with the same letters.
NotAListKind notAListKindOf(const std::string &name, std::string_view firstToken) {
    const std::string first = foldedAscii(firstToken);
    if (endsWithFolded(name, ".prt") || endsWithFolded(name, ".prt.txt") ||
        first.rfind("fileversion:", 0) == 0) {
        return NotAListKind::Prt;
    }
    if (endsWithFolded(name, ".vtc")) {
        return NotAListKind::Vtc;
    }
    if (endsWithFolded(name, ".html") || endsWithFolded(name, ".htm") ||
        first.rfind("<!doctype", 0) == 0 || first.rfind("<html", 0) == 0) {
        return NotAListKind::Page;
    }
    // A column's name, quoted or not, where a path would stand: "prt,vtc",
    // "PRT;VTC", "prt_file", but not prt/run1.prt.
    const std::size_t start = first.find_first_not_of('"');
    const bool namesAColumn = start != std::string::npos && (first.compare(start, 3, "prt") == 0 ||
                                                             first.compare(start, 3, "vtc") == 0);
    // A separator settles it even when the token also holds a dot or a slash. Without one, either
    // of those marks the token as a path.
    const bool cells = first.find_first_of(",;") != std::string::npos;
    return namesAColumn && (cells || first.find_first_of("./\\") == std::string::npos)
               ? NotAListKind::SpreadsheetHeader
               : NotAListKind::Unknown;
}

// Looks at the end alone, so run1.prt.txt is Other, as is a path cut off before its extension.
PathKind kindOf(const std::string &path) {
    if (endsWithFolded(path, ".prt")) {
        return PathKind::Prt;
    }
    return endsWithFolded(path, ".vtc") ? PathKind::Vtc : PathKind::Other;
}

// Hints on mangled text come first, the PRT path's before the VTC path's, and one path may give
// two. At most one hint on the columns follows.
std::vector<PathHint> hintsForPair(const std::string &prtPath, const std::string &vtcPath,
                                   PathsThere there) {
    std::vector<PathHint> hints;
    bool joined = false;
    for (const bool aboutVtc : {false, true}) {
        const std::string &path = aboutVtc ? vtcPath : prtPath;
        if (aboutVtc ? there.vtc : there.prt) {
            continue;
        }
        if (holdsCurlyQuotes(path)) {
            hints.push_back({aboutVtc,
                             "curly quotes, as a word processor or a mail program "
                             "writes them: put straight double quotes (\") around a "
                             "path with spaces",
                             true});
        }
        if (joinsPaths(path)) {
            joined = true;
            hints.push_back({aboutVtc,
                             "paths joined by a comma or a semicolon, as a spreadsheet "
                             "saved as CSV writes them: separate the paths with a space",
                             true});
        }
    }
    const PathKind prt = kindOf(prtPath);
    const PathKind vtc = kindOf(vtcPath);
    // Joined paths take their kind from the last cell: a.prt,a.vtc in the PRT column would count
    // as a .vtc file and earn a false hint about columns, so joined ends the search here.
    if (joined || (prt != PathKind::Vtc && vtc != PathKind::Prt)) {
        return hints;
    }
    if (prt == PathKind::Vtc && vtc == PathKind::Prt) {
        hints.push_back({false, "columns swapped: the PRT path names a .vtc file and the VTC path "
                                "a .prt file; each pair is a PRT path, then a VTC path (or a "
                                "path missing, or a stray one, before it shifts the pairs)"});
        return hints;
    }
    // Just one column holds the other's kind here, as the swap of both has returned above.
    const bool aboutVtc = vtc == PathKind::Prt;
    const std::string names =
        aboutVtc ? "the VTC path names a .prt file" : "the PRT path names a .vtc file";
    // C:/My Study/a.prt without quotes arrives as C:/My and Study/a.prt: the first has no kind, so
    // it reads as split. With a.prt and b.prt both have one, so a path was lost or added earlier.
    const bool split = prt == PathKind::Other || vtc == PathKind::Other;
    hints.push_back(
        {aboutVtc, names + (split ? ": a path with a space but no quotes, split in two? Put such "
                                    "a path in double quotes"
                                  : ": a path missing before it, or a stray one, shifts the "
                                    "pairs from here on")});
    return hints;
}

namespace {

bool endsWithTextExtension(const std::string &path, PathKind expected) {
    return endsWithFolded(path, expected == PathKind::Prt ? ".prt.txt" : ".vtc.txt");
}

std::string fileNameOf(const std::string &path) {
    return fs::u8path(path).filename().u8string();
}

// The error_code overload keeps a refused or malformed path from throwing; it counts as not there,
// and so does a folder.
bool isThere(const std::string &path) {
    std::error_code error;
    return fs::is_regular_file(fs::u8path(path), error);
}

} // namespace

// listed picks the case and target is what gets probed. The two cases exclude each other, since a
// name ending in .prt.txt has no kind. The result starts with "; " because it continues a
// sentence.
std::string textExtensionHint(const std::string &listed, const std::string &target,
                              PathKind expected) {
    constexpr std::size_t kTxt = 4; // ".txt"
    if (endsWithTextExtension(listed, expected) && target.size() > kTxt) {
        const std::string without = target.substr(0, target.size() - kTxt);
        return isThere(without)
                   ? "; the list names " + fileNameOf(listed) + ", and " + fileNameOf(without) +
                         " is in that folder: list it without .txt"
                   : std::string();
    }
    if (kindOf(listed) == expected && isThere(target + ".txt")) {
        const std::string name = fileNameOf(target);
        return "; " + name + ".txt is in that folder, saved with .txt after " + nameOf(expected) +
               ": rename it " + name;
    }
    return {};
}

// A path of either kind gets nothing here, even in the wrong column, because hintsForPair speaks
// of that.
std::string hintForMissing(const std::string &path, PathKind expected) {
    // The cells of a CSV row are told apart by hintsForPair.
    if (kindOf(path) != PathKind::Other || joinsPaths(path) ||
        endsWithTextExtension(path, expected)) {
        return {};
    }
    return std::string("; it names no ") + nameOf(expected) +
           " file: a piece of a path with a space but no quotes? Put such a path in double "
           "quotes";
}
