#include "prtvtc_list/check/check_command.h"

#include "list_format/pair_problem.h"
#include "prtvtc_list/check/list_check.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/study_outputs.h"
#include "prtvtc_list/tool_paths.h"
#include "prtvtc_list/tool_platform.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

std::string findingLine(const Finding &finding) {
    std::vector<std::string> parts;
    if (finding.line > 0) {
        parts.push_back("line " + std::to_string(finding.line));
    }
    if (finding.kind == Finding::Pair || finding.kind == Finding::Ready) {
        parts.push_back("pair " + std::to_string(finding.pair));
    }
    if (!finding.path.empty()) {
        parts.push_back(finding.path);
    }
    std::string line;
    for (const std::string &part : parts) {
        line += (line.empty() ? "" : ", ") + part;
    }
    return line.empty() ? finding.reason : line + ": " + finding.reason;
}

namespace {

// The leading folders that all these paths share (UTF-8), for a list that
// may have been made on another machine.
std::string sharedLeadingFolder(const std::vector<std::string> &paths) {
    fs::path shared;
    bool first = true;
    for (const std::string &path : paths) {
        const fs::path folder = fs::u8path(path).parent_path();
        if (first) {
            shared = folder;
            first = false;
            continue;
        }
        fs::path common;
        for (auto i = shared.begin(), j = folder.begin();
             i != shared.end() && j != folder.end() &&
             comparable(i->u8string()) == comparable(j->u8string());
             ++i, ++j) {
            common /= *i;
        }
        shared = common;
    }
    return shared.u8string();
}

// What the plugin never reads, for the last line: it must not read as if
// every pair of the list were ready.
std::string beyondTheCount(const ListCheck &check) {
    if (check.pairsAfterCount == 0 && !check.pathAfterCount) {
        return {};
    }
    return "; " + whatFollowsTheCount(check.pairsAfterCount, check.pathAfterCount, " the count");
}

// The leading folder of the VTC paths as the host opens them, or, for paths
// listed on Windows, as Windows writes them.
std::string sharedLeadingFolder(const std::vector<ReadPair> &readPairs, bool fromWindows) {
    // \\server\share\ is compared as /server/share/, which POSIX reads as it is.
    const bool server = fromWindows && readPairs.front().vtcShown.compare(0, 2, "\\\\") == 0;
    std::vector<std::string> paths;
    paths.reserve(readPairs.size());
    for (const ReadPair &pair : readPairs) {
        paths.push_back(fromWindows ? withSlashesOfAnySystem(pair.vtcShown.substr(server ? 1 : 0))
                                    : pair.vtcTarget);
    }
    std::string folder = sharedLeadingFolder(paths);
    if (fromWindows) {
        folder = inWindowsForm(std::move(folder));
    }
    return server && !folder.empty() ? "\\" + folder : folder;
}

// The nearest folder above the list's own from which some of the relative
// VTC paths name files: where the list was probably made. Empty when none.
std::string folderTheyStartIn(const std::vector<ReadPair> &readPairs, const std::string &list) {
    // A few paths tell; each folder up to the top is tried with them.
    constexpr std::size_t kPathsTried = 8;
    std::error_code error;
    const fs::path listFolder = fs::absolute(fs::u8path(list), error).parent_path();
    for (fs::path folder = listFolder.parent_path(); !error && folder.has_relative_path();
         folder = folder.parent_path()) {
        for (std::size_t i = 0; i < readPairs.size() && i < kPathsTried; ++i) {
            const std::string relative = inSystemFormFromAnySystem(readPairs[i].vtcShown);
            if (fs::exists(folder / fs::u8path(relative), error)) {
                return folder.u8string();
            }
        }
    }
    return {};
}

// Where the list's relative paths stop leading to anything from its own
// folder, when it seems to be where they were made: its PRT files are
// there, or the first folder of its VTC paths is. The missing folder (or
// file) relative to the list's folder, UTF-8; empty when the list may have
// been moved.
std::string firstMissingInPlace(const std::vector<ReadPair> &readPairs, const fs::path &own) {
    constexpr std::size_t kPathsTried = 8;
    std::error_code error;
    bool inPlace = false;
    for (std::size_t i = 0; i < readPairs.size() && i < kPathsTried && !inPlace; ++i) {
        const fs::path relative = fs::u8path(readPairs[i].vtcShown).lexically_normal();
        inPlace = fs::is_regular_file(fs::u8path(readPairs[i].prtTarget), error) ||
                  (relative.has_parent_path() && *relative.begin() != ".." &&
                   fs::is_directory(own / *relative.begin(), error));
    }
    if (!inPlace) {
        return {};
    }
    fs::path missing;
    for (const fs::path &name : fs::u8path(readPairs.front().vtcShown).lexically_normal()) {
        missing /= name;
        if (!fs::exists(own / missing, error)) {
            break;
        }
    }
    return missing.u8string();
}

// Why none of the list's VTC files is there, when the list itself does not
// show why: a folder of the runs was renamed, the list was moved, or it
// comes from another machine.
std::string whyNoneExists(const std::vector<ReadPair> &readPairs, const std::string &list) {
    const bool relative = std::all_of(readPairs.begin(), readPairs.end(),
                                      [](const ReadPair &pair) { return pair.vtcRelative; });
    if (relative) {
        const std::string from = folderTheyStartIn(readPairs, list);
        std::error_code error;
        const std::string own = fs::absolute(fs::u8path(list), error).parent_path().u8string();
        const std::string text = "None of the VTC files of the list exists. Its relative paths "
                                 "are read from the list's own folder";
        if (!from.empty()) {
            return text + ", but they start in " + from +
                   ": the list has probably been moved from there; move it back, or make it "
                   "again where it is.";
        }
        const std::string missing = firstMissingInPlace(readPairs, fs::u8path(own));
        if (missing.empty()) {
            return text + " (" + own +
                   "): if the list has been moved, move it back to the folder they start in; "
                   "if a folder of the runs was renamed, give it back its name.";
        }
        const bool aFolder = missing != fs::u8path(readPairs.front().vtcShown).lexically_normal();
        return text + " (" + own + "), " +
               (aFolder ? "and the folder " + missing +
                              " is not there: if it was renamed or moved, give it back its "
                              "name, or make the list again."
                        : "but the VTC files are not where they lead: if they were renamed, "
                          "moved or deleted, make the list again where they are.");
    }
    const bool fromWindows =
        std::all_of(readPairs.begin(), readPairs.end(),
                    [](const ReadPair &pair) { return isForeignWindowsPath(pair.vtcShown); });
    const std::string folder = sharedLeadingFolder(readPairs, fromWindows);
    return "None of the VTC files of the list exists: the list may come from another machine" +
           (folder.empty() ? std::string(".") : ", where its VTC paths begin with " + folder + ".");
}

// The last line: how many pairs are ready.
std::string checkSummary(const ListCheck &check) {
    const long long problems = check.problemPairs();
    const long long ready = check.count - problems;
    return std::to_string(ready) + " of " + std::to_string(check.count) +
           (check.pairsAfterCount > 0 || check.pathAfterCount ? " counted" : "") +
           (check.count == 1 ? " pair" : " pairs") + " ready, " + std::to_string(problems) +
           " with problems" + beyondTheCount(check) + ".";
}

int checkExitStatus(const ListCheck &check) {
    return check.problemPairs() == 0 && !check.hasListFinding() ? 0 : 1;
}

int report(const ListCheck &check, const std::string &list) {
    for (const Finding &finding : check.findings) {
        say(findingLine(finding));
    }
    const auto &readPairs = check.readPairs;
    const bool noneExists =
        !readPairs.empty() && std::none_of(readPairs.begin(), readPairs.end(),
                                           [](const ReadPair &pair) { return pair.vtcExists; });
    // What mangled the list is its one diagnosis.
    if (noneExists && !check.missingExplained) {
        say(whyNoneExists(readPairs, list));
    }
    say(checkSummary(check));
    return checkExitStatus(check);
}

} // namespace

int checkList(ByteSource &source, const std::string &hostListPath, const CheckOptions &options) {
    const ListCheck check =
        checkListed(source, hostListPath, options.list, options.verbose, options.threads);
    if (!check.notAList.empty()) {
        complain(check.notAList);
        if (!check.notAListHint.empty()) {
            complain(check.notAListHint);
        }
        return 2;
    }
    return report(check, options.list);
}

int runCheck(const CheckOptions &options) {
    const std::string folderGiven = folderForListMessage(options.list);
    if (!folderGiven.empty()) {
        complain(folderGiven);
        return 2;
    }
    std::string hostListPath;
    if (!hostListPathOf(options.list, hostListPath)) {
        return 2;
    }
    errno = 0;
    FileByteSource file(hostListPath.c_str());
    if (!file.isOpen()) {
        complain(std::string(kListCannotBeOpened) + " (" + options.list + ": " + systemReason() +
                 ")");
        return 2;
    }
    return checkList(file, hostListPath, options);
}
