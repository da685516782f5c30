#include "prtvtc_list/check/check_command.h"

#include "host_interface/host_code_page.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/check/list_hints.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};

enum class OnDisk { Readable, Empty, Missing, Unreadable };

struct Look {
    OnDisk state;
    int error; // the system's error number when Unreadable
};

// Opened the way the host opens it: the C run-time's fopen, on Windows an
// ANSI function in the process's code page.
Look lookAt(const char *path) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        // No file can have a name too long for the file system.
        const int error = errno;
        return {error == ENOENT || error == ENAMETOOLONG ? OnDisk::Missing : OnDisk::Unreadable,
                error};
    }
    // A folder opens on POSIX, and then cannot be read.
    unsigned char byte = 0;
    if (std::fread(&byte, 1, 1, file.get()) == 1) {
        return {OnDisk::Readable, 0};
    }
    const int error = errno;
    return std::feof(file.get()) != 0 ? Look{OnDisk::Empty, 0} : Look{OnDisk::Unreadable, error};
}

std::string shown(const char *hostText) {
    std::string utf8;
    return utf8FromHostText(hostText, utf8) ? utf8 : std::string(hostText);
}

// The folder the host saves a VTC file into: its path up to the last separator.
std::string folderOf(const char *hostPath) {
    const ListFolder folder = listFolderOf(hostPath);
    return folder.length == 0 ? std::string(".") : std::string(hostPath, folder.length);
}

// One line of the report, in the order of the list.
struct Finding {
    enum Kind { Pair, Ready, Unread, List } kind;
    int pair;         // for List: 0 before the pairs, count + 1 after them
    int line;         // 0 where no line of the list holds it
    std::string path; // UTF-8; empty when the finding is about no one path
    std::string reason;
};

std::string text(const Finding &finding) {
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
    return line + ": " + finding.reason;
}

// What check keeps of a pair that was read whole, for the findings that
// need the whole list: the same VTC file twice, and no VTC file at all.
struct ReadPair {
    int number;
    int line;
    std::string vtcShown;
    std::string vtcTarget; // UTF-8
    bool vtcExists;
};

class ListCheck {
public:
    ListCheck(const std::string &hostListPath, const CheckOptions &options)
        : hostListPath_(hostListPath), options_(options) {}

    void checkPair(int number, PairRead read, const ListedPair &pair);
    void checkRest(int count, const PairReader::Rest &rest);
    void checkDuplicates();
    int report(int count);
    void addUnread(int number, int line, int count, const std::string &why);

private:
    void add(int pair, int line, std::string path, std::string reason,
             Finding::Kind kind = Finding::Pair) {
        findings_.push_back({kind, pair, line, std::move(path), std::move(reason)});
    }
    // vtc is the pair's VTC path as shown.
    void checkOnDisk(int number, const ListedPair &pair, const std::string &vtc);
    std::string sharedLeadingFolder() const;

    const std::string &hostListPath_;
    const CheckOptions &options_;
    std::vector<Finding> findings_;
    std::vector<ReadPair> readPairs_;
    // By the number of each pair read, the first unused: it grows with the
    // pairs read, never with the count, which a list may set to 2147483647.
    std::vector<bool> hasProblem_{false};
    int unread_ = 0; // pairs counted but never read
};

void ListCheck::checkPair(int number, PairRead read, const ListedPair &pair) {
    const std::size_t before = findings_.size();
    const std::string prt = shown(pair.prtPath);
    const std::string vtc = pair.hasVtcPath ? shown(pair.vtcPath) : std::string();
    const PairProblem problem = read == PairRead::Skipped ? pair.pathProblem : pair.nameProblem;
    if (problem != PairProblem::None) {
        // A pair read whole can only have a protocol name problem, which is its
        // PRT path's; a skipped pair is named by its VTC path, where it was read.
        add(number, pair.line, read == PairRead::Complete ? prt : vtc, problemReason(problem));
    }
    if (read == PairRead::Complete) {
        for (const PathHint &hint : hintsForPair(prt, vtc)) {
            add(number, pair.line, hint.aboutVtc ? vtc : prt, hint.reason);
        }
        checkOnDisk(number, pair, vtc);
    }
    hasProblem_.push_back(findings_.size() != before);
    if (options_.verbose && findings_.size() == before) {
        add(number, pair.line, vtc, "ready", Finding::Ready);
    }
}

void ListCheck::checkOnDisk(int number, const ListedPair &pair, const std::string &vtc) {
    const Look look = lookAt(pair.vtcTarget);
    switch (look.state) {
    case OnDisk::Missing:
        add(number, pair.line, vtc,
            "the VTC file does not exist" + hintForMissing(vtc, PathKind::Vtc));
        break;
    case OnDisk::Unreadable:
        add(number, pair.line, vtc,
            "the VTC file cannot be read (" + systemReason(look.error) + ")");
        break;
    case OnDisk::Empty:
        add(number, pair.line, vtc, "the VTC file is empty");
        break;
    case OnDisk::Readable:
        break;
    }
    if (look.state == OnDisk::Readable || look.state == OnDisk::Empty) {
        if (!fileIsWritable(pair.vtcTarget)) {
            add(number, pair.line, vtc, "the VTC file is read-only: the host cannot save it");
        } else if (!folderIsWritable(folderOf(pair.vtcTarget).c_str())) {
            add(number, pair.line, vtc,
                "the VTC file's folder cannot be written: the host cannot save it");
        }
    }
    readPairs_.push_back(
        {number, pair.line, vtc, shown(pair.vtcTarget), look.state != OnDisk::Missing});
    // Only the PRT file's name goes into the header, but a PRT file that is
    // not there is nearly always a typo in the list.
    HostPath prt = {};
    if (pair.nameProblem != PairProblem::NoProtocolName &&
        resolveListedPath(hostListPath_.c_str(), pair.prtPath, prt) &&
        lookAt(prt).state == OnDisk::Missing) {
        const std::string listed = shown(pair.prtPath);
        add(number, pair.line, listed,
            "the PRT file does not exist" + hintForMissing(listed, PathKind::Prt));
    }
}

void ListCheck::addUnread(int number, int line, int count, const std::string &why) {
    const std::string pairs =
        number == count ? "pair " + std::to_string(number)
                        : "pairs " + std::to_string(number) + " to " + std::to_string(count);
    add(number, line, pairs, why, Finding::Unread);
    unread_ = count - number + 1;
}

void ListCheck::checkRest(int count, const PairReader::Rest &rest) {
    if (count == 0 && rest.tokens == 0) {
        add(0, 1, {}, "the list holds no pairs: its count is 0", Finding::List);
    }
    if (rest.tokens == 0) {
        return;
    }
    const int pairs = rest.tokens / 2;
    std::string what;
    if (pairs > 0) {
        what = std::to_string(pairs) + (pairs == 1 ? " more pair follows" : " more pairs follow");
        if (rest.tokens % 2 != 0) {
            what += ", and one more path";
        }
        what += ", which the plugin will not read; a count of " + std::to_string(count + pairs) +
                " would take " + (pairs == 1 ? "it" : "them") + " in";
    } else {
        what = "one more path follows, which the plugin will not read; half a pair is no pair";
    }
    add(count + 1, rest.firstLine, {}, "the list goes on after its last counted pair: " + what,
        Finding::List);
}

// On Windows a path names the same file in any case; "a\\.\\b" is "a\\b".
std::string comparable(const std::string &path) {
    return pathForComparison(fs::u8path(path).lexically_normal().generic_u8string());
}

void ListCheck::checkDuplicates() {
    std::map<std::string, std::vector<const ReadPair *>> byFile;
    for (const ReadPair &pair : readPairs_) {
        byFile[comparable(pair.vtcTarget)].push_back(&pair);
    }
    for (const auto &[file, pairs] : byFile) {
        if (pairs.size() < 2) {
            continue;
        }
        std::string numbers;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            numbers += (i == 0                  ? ""
                        : i + 1 == pairs.size() ? " and "
                                                : ", ") +
                       std::to_string(pairs[i]->number);
        }
        for (const ReadPair *pair : pairs) {
            add(pair->number, pair->line, pair->vtcShown,
                "the same VTC file is in pairs " + numbers + ": the protocol of the last, pair " +
                    std::to_string(pairs.back()->number) + ", would win");
            hasProblem_[static_cast<std::size_t>(pair->number)] = true;
        }
    }
}

// The leading folders that all the VTC files' paths share, for a list that
// may have been made on another machine.
std::string ListCheck::sharedLeadingFolder() const {
    fs::path shared;
    bool first = true;
    for (const ReadPair &pair : readPairs_) {
        const fs::path folder = fs::u8path(pair.vtcTarget).parent_path();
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

int ListCheck::report(int count) {
    // A pair's findings come in the order found; the duplicates, found last, join them.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding &a, const Finding &b) { return a.pair < b.pair; });
    for (const Finding &finding : findings_) {
        // A pair that looked ready may turn out to share its VTC file.
        if (finding.kind != Finding::Ready ||
            !hasProblem_[static_cast<std::size_t>(finding.pair)]) {
            say(text(finding));
        }
    }
    const bool noneExists =
        !readPairs_.empty() && std::none_of(readPairs_.begin(), readPairs_.end(),
                                            [](const ReadPair &pair) { return pair.vtcExists; });
    if (noneExists) {
        const std::string folder = sharedLeadingFolder();
        say("None of the VTC files of the list exists: the list may come from another machine" +
            (folder.empty() ? std::string(".")
                            : ", where its VTC paths begin with " + folder + "."));
    }
    const auto problems = std::count(hasProblem_.begin(), hasProblem_.end(), true) + unread_;
    const int ready = count - static_cast<int>(problems);
    say(std::to_string(ready) + " of " + std::to_string(count) + (count == 1 ? " pair" : " pairs") +
        " ready, " + std::to_string(problems) + " with problems.");
    const bool aboutTheList =
        std::any_of(findings_.begin(), findings_.end(),
                    [](const Finding &finding) { return finding.kind == Finding::List; });
    return problems == 0 && !aboutTheList ? 0 : 1;
}

} // namespace

int checkList(ByteSource &source, const std::string &hostListPath, const CheckOptions &options) {
    PairReader pairs(source, hostListPath.c_str());
    int count = 0;
    switch (pairs.readCount(count)) {
    case CountRead::Read:
        break;
    case CountRead::NotACount:
        complain(std::string(kListHasNoCount) + " (" + options.list + ")");
        return 2;
    case CountRead::Failed:
        complain(std::string(kListCannotBeRead) + " (" + options.list + ")");
        return 2;
    }
    ListCheck check(hostListPath, options);
    ListedPair pair;
    bool readWhole = true;
    for (int number = 1; number <= count && readWhole; ++number) {
        const PairRead read = pairs.next(pair);
        switch (read) {
        case PairRead::Failed:
            complain("reading the list failed after " + std::to_string(number - 1) + " of " +
                     std::to_string(count) + " pairs (" + options.list + ")");
            return 2;
        case PairRead::ListEnded:
            check.addUnread(number, 0, count,
                            "missing: the list ends after " + std::to_string(number - 1) + " of " +
                                std::to_string(count) + " pairs");
            readWhole = false;
            break;
        case PairRead::ReadingStopped:
            check.addUnread(number, pair.line, count,
                            "not read: a quoted path does not close on its line");
            readWhole = false;
            break;
        case PairRead::Skipped:
        case PairRead::Complete:
            check.checkPair(number, read, pair);
            break;
        }
    }
    if (readWhole) {
        const PairReader::Rest rest = pairs.readRest(false);
        // What follows the count could not be read: whether the plugin
        // leaves pairs out cannot be told.
        if (rest.failed) {
            complain("reading the list failed after its " + std::to_string(count) +
                     (count == 1 ? " counted pair" : " counted pairs") + " (" + options.list + ")");
            return 2;
        }
        check.checkRest(count, rest);
    }
    check.checkDuplicates();
    return check.report(count);
}

int runCheck(const CheckOptions &options) {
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
