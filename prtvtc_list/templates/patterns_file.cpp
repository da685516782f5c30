/*
 * Writes a study's template pairs as tab-separated text and reads them back, and turns listed
 * paths into paths below the study's folder, the form the templates match. Writing goes from
 * patternsText to a WholeFile commit. Reading takes the whole file's text through
 * readPatternsText, where each failure gets its line number and readPatternsIn puts the file's
 * name before it. StudyRelativePaths works out once where the list's folder stands in the study,
 * so that a plain relative path needs no file system path arithmetic.
 */
#include "prtvtc_list/templates/patterns_file.h"

#include "prtvtc_list/tool_paths.h"
#include "prtvtc_list/whole_file.h"

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

const char *const kPatternsFileName = "prtvtc-list.patterns";

namespace {

// patternsText begins its text with this and startsAsPatterns asks for it, so the two must keep
// agreeing. Only the beginning is compared: what follows on that line may change.
const char *const kFirstLine = "# prtvtc-list patterns";

bool startsAsPatterns(const std::string &start, std::string &why) {
    if (start.empty() || start.rfind(kFirstLine, 0) == 0) {
        return true;
    }
    why = "it does not begin with \"" + std::string(kFirstLine) + "\"";
    return false;
}

const FileKind kPatternsKind{"patterns file", "patterns file", ".patterns", startsAsPatterns};

} // namespace

std::string patternsText(const StudyPatterns &patterns) {
    std::string text =
        std::string(kFirstLine) +
        ": how make pairs this study's VTC and PRT files.\n"
        "# A line: a VTC template, a tab, and its PRT template; a run that two lines\n"
        "# give two PRT files is left out, both named.\n"
        "# The templates are paths below the study's folder, which the study line "
        "names (from here).\n";
    text += "study\t" + patterns.study + "\n";
    for (const TemplatePair &pair : patterns.pairs) {
        text += pair.vtc.text() + "\t" + pair.prt.text() + "\n";
    }
    return text;
}

// out is reset first, so after a failure it holds at most what stood before the bad line, nothing
// from an earlier call.
bool readPatternsText(std::string_view text, StudyPatterns &out, std::string &error) {
    out = StudyPatterns();
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline ends at the text's end; start then becomes size + 1, which
        // stops the loop.
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1); // a file an editor saved on Windows
        }
        // A UTF-8 byte order mark. Left on, it would hide the '#' of the first line, which would
        // then be refused for lack of a tab.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.remove_prefix(3);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::size_t tab = line.find('\t');
        // Exactly one tab. Comment lines are skipped before this, so they may hold tabs freely.
        if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
            error = where + "a line is a VTC template, a tab and a PRT template";
            return false;
        }
        const std::string_view first = line.substr(0, tab);
        const std::string_view second = line.substr(tab + 1);
        // Parsing a pair does not use the study's folder, so this line may stand before or after
        // the templates; a later one replaces an earlier one.
        if (first == "study") {
            out.study = std::string(second);
            continue;
        }
        TemplatePair pair;
        if (!parseTemplatePair(first, second, pair, error)) {
            error.insert(0, where);
            return false;
        }
        out.pairs.push_back(std::move(pair));
    }
    if (out.pairs.empty()) {
        error = "it holds no templates";
        return false;
    }
    return true;
}

bool readPatternsBeside(const fs::path &listPath, StudyPatterns &out, bool &found,
                        std::string &error) {
    return readPatternsIn(listPath.parent_path(), out, found, error);
}

bool readPatternsIn(const fs::path &folder, StudyPatterns &out, bool &found, std::string &error) {
    const fs::path file = folder / kPatternsFileName;
    std::error_code missing;
    found = fs::exists(file, missing);
    // Having no patterns file is no failure: the result is true, found is false and out stays as
    // the caller gave it.
    if (!found) {
        return true;
    }
    std::string text;
    if (!readWhole(file, text)) {
        error =
            "cannot read " + file.u8string() + " (" + std::generic_category().message(errno) + ")";
        return false;
    }
    std::string why;
    if (!readPatternsText(text, out, why)) {
        error = file.u8string() + ", " + why;
        return false;
    }
    return true;
}

bool writePatternsFile(const fs::path &folder, const StudyPatterns &patterns, std::string &error) {
    WholeFile file(kPatternsKind);
    if (!file.prepare(folder / kPatternsFileName, error)) {
        return false;
    }
    WholeFile::Outcome outcome = WholeFile::Outcome::Written;
    return file.commit(patternsText(patterns), outcome, error);
}

std::string studyRelativePath(const fs::path &listFolder, const StudyPatterns &patterns,
                              const std::string &listed) {
    return StudyRelativePaths(listFolder, patterns).of(listed);
}

// With the list in /d/S/lists and the study "..", study_ is /d/S and listFolderInStudy_ holds
// "lists". A list in the study's own folder gives "." here, hence no names at all, yet still
// counts as within the study.
StudyRelativePaths::StudyRelativePaths(const fs::path &listFolder, const StudyPatterns &patterns)
    : listFolder_(listFolder),
      study_((listFolder / fs::u8path(patterns.study)).lexically_normal()) {
    const fs::path inStudy = listFolder.lexically_normal().lexically_relative(study_);
    listInStudy_ = !inStudy.empty();
    for (const fs::path &folder : inStudy) {
        const std::string name = folder.generic_u8string();
        if (name == "..") {
            listInStudy_ = false;
        } else if (!name.empty() && name != ".") {
            listFolderInStudy_.push_back(name);
        }
    }
}

std::string StudyRelativePaths::byFileSystem(const std::string &listed) const {
    fs::path path = fs::u8path(listed);
    if (path.is_relative()) {
        path = listFolder_ / path;
    }
    const fs::path relative = path.lexically_normal().lexically_relative(study_);
    std::string text = relative.generic_u8string();
    // An empty result means no lexical way leads from the study to the path, "." is the study
    // itself, and a leading ".." lies outside it.
    if (relative.empty() || text == "." || text.rfind("..", 0) == 0) {
        return {};
    }
    return text;
}

// The names start as the list's folders below the study, and the listed path is walked onto them.
// With "lists" to start from, "../VTC/a.vtc" first removes "lists" and then gives VTC/a.vtc.
std::string StudyRelativePaths::of(const std::string &listed) const {
    // A relative path of names within the study, read name by name as the
    // file system's lexical rules read it; any other the slow way.
    if (!listInStudy_ || listed.empty() || isSystemSeparator(listed.front()) ||
        isSystemSeparator(listed.back()) || driveLength(listed) != 0) {
        return byFileSystem(listed);
    }
    std::vector<std::string_view> names;
    names.reserve(listFolderInStudy_.size() + 8);
    for (const std::string &folder : listFolderInStudy_) {
        names.emplace_back(folder);
    }
    for (std::size_t at = 0; at <= listed.size();) {
        std::size_t end = at;
        while (end < listed.size() && !isSystemSeparator(listed[end])) {
            ++end;
        }
        const std::string_view name(listed.data() + at, end - at);
        at = end + 1;
        if (name.empty() || name == ".") {
            continue;
        }
        if (name != "..") {
            names.push_back(name);
        } else if (names.empty()) {
            // The names hold nothing above the study, so a path such as ../../S/VTC/a.vtc, which
            // leaves S and enters it again, needs the full paths.
            return byFileSystem(listed); // above the study, where it may come back
        } else {
            names.pop_back();
        }
    }
    std::string text;
    for (const std::string_view name : names) {
        text.append(text.empty() ? "" : "/").append(name);
    }
    return text;
}
