/*
 * Reads a list pair by pair, prints what is wrong with a pair on one line and ends with a tally.
 * runCheck takes the count from a PairReader, then asks the same reader for that many pairs; the
 * count comes first because it bounds the loop and the messages. A pair's own problem and, for a
 * pair read completely, what problemsOnDisk finds are joined for its line. Findings go to standard
 * output; a list that cannot be read goes to standard error with status 2.
 */
#include "prtvtc_list/check_command.h"

#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};

// Missing is kept for the errors that show there is no such file; another failure, such as denied
// access, is Unreadable, so that a file that is there is not called absent.
enum class OnDisk { Readable, Missing, Unreadable };

// Opened the way the host opens it: the C run-time's fopen, on Windows an
// ANSI function in the process's code page.
OnDisk lookAt(const char *path) {
    // Cleared because fopen need not set errno when it fails, and a stale ENOENT from an earlier
    // call would then pass for a missing file.
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        // No file can have a name too long for the file system.
        return errno == ENOENT || errno == ENAMETOOLONG ? OnDisk::Missing : OnDisk::Unreadable;
    }
    // A folder opens on POSIX, and then cannot be read.
    unsigned char byte = 0;
    // An empty file gives no byte but sets end-of-file, so it counts as Readable; reading a folder
    // sets the error flag instead.
    return std::fread(&byte, 1, 1, file.get()) == 1 || std::feof(file.get()) != 0
               ? OnDisk::Readable
               : OnDisk::Unreadable;
}

std::vector<std::string> problemsOnDisk(const std::string &listPath, const ListedPair &pair) {
    std::vector<std::string> problems;
    switch (lookAt(pair.vtcTarget)) {
    case OnDisk::Readable:
        break;
    case OnDisk::Missing:
        problems.emplace_back("the VTC file does not exist");
        break;
    case OnDisk::Unreadable:
        problems.emplace_back("the VTC file cannot be read");
        break;
    }
    // Only the PRT file's name goes into the header, but a PRT file that is
    // not there is nearly always a typo in the list.
    HostPath prt = {};
    // The order matters: resolveListedPath fills prt before lookAt opens it, and a path that does
    // not resolve is not looked at. A PRT file that is there but cannot be read adds nothing,
    // unlike a VTC file.
    if (pair.nameProblem != PairProblem::NoProtocolName &&
        resolveListedPath(listPath.c_str(), pair.prtPath, prt) && lookAt(prt) == OnDisk::Missing) {
        problems.emplace_back("the PRT file does not exist");
    }
    return problems;
}

void report(int number, const ListedPair &pair, const std::string &what) {
    std::cout << "pair " << number;
    if (pair.hasVtcPath) {
        std::cout << ", " << pair.vtcPath;
    }
    std::cout << ": " << what << '\n';
}

std::string joined(const std::vector<std::string> &parts) {
    std::string text;
    for (const std::string &part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

// count is the number of the last pair, not how many are left: 4 and 6 print "pairs 4 to 6", 6 and
// 6 print "pair 6".
void reportUnread(int first, int count, const std::string &why) {
    if (first == count) {
        std::cout << "pair " << first << ": " << why << '\n';
    } else {
        std::cout << "pairs " << first << " to " << count << ": " << why << '\n';
    }
}

} // namespace

int runCheck(const CheckOptions &options) {
    FileByteSource file(options.list.c_str());
    if (!file.isOpen()) {
        std::cerr << "prtvtc-list: " << kListCannotBeOpened << " (" << options.list << ")\n";
        return 2;
    }
    PairReader pairs(file, options.list.c_str());
    int count = 0;
    switch (pairs.readCount(count)) {
    case CountRead::Read:
        break;
    case CountRead::NotACount:
        std::cerr << "prtvtc-list: " << kListHasNoCount << " (" << options.list << ")\n";
        return 2;
    case CountRead::Failed:
        std::cerr << "prtvtc-list: " << kListCannotBeRead << " (" << options.list << ")\n";
        return 2;
    }
    int ready = 0;
    ListedPair pair;
    for (int number = 1; number <= count; ++number) {
        const PairRead read = pairs.next(pair);
        if (read == PairRead::Failed) {
            std::cerr << "prtvtc-list: reading the list failed after " << number - 1 << " of "
                      << count << " pairs (" << options.list << ")\n";
            return 2;
        }
        if (read == PairRead::ListEnded) {
            reportUnread(number, count,
                         "missing: the list ends after " + std::to_string(number - 1) + " of " +
                             std::to_string(count) + " pairs");
            // The pairs left over were not added to ready, so the tally counts them as problems: 5
            // promised and 3 read, all ready, gives "3 of 5 pairs ready, 2 with problems" and
            // status 1.
            break;
        }
        if (read == PairRead::ReadingStopped) {
            reportUnread(number, count, "not read: a quoted path does not close on its line");
            break;
        }
        const PairProblem problem = read == PairRead::Skipped ? pair.pathProblem : pair.nameProblem;
        std::vector<std::string> problems;
        if (problem != PairProblem::None) {
            problems.emplace_back(problemReason(problem));
        }
        if (read == PairRead::Complete) {
            const std::vector<std::string> onDisk = problemsOnDisk(options.list, pair);
            problems.insert(problems.end(), onDisk.begin(), onDisk.end());
        }
        if (problems.empty()) {
            ++ready;
            if (options.verbose) {
                report(number, pair, "ready");
            }
        } else {
            report(number, pair, joined(problems));
        }
    }
    std::cout << ready << " of " << count << (count == 1 ? " pair" : " pairs") << " ready, "
              << count - ready << " with problems.\n";
    return ready == count ? 0 : 1;
}
