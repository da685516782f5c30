// Feeds arbitrary lists, over a small folder of VTC and PRT files that exist
// or do not, both to prtvtc-list check and to the whole linking run behind a
// fake host whose load succeeds only for a file the host could read and save.
// After every input, the two agree on every pair:
// - a pair check calls ready is linked and saved;
// - a pair the plugin does not save is one check reports, for a reason that
//   keeps it from being linked;
// - a pair linked and saved that check reports is reported only for reasons
//   that link it to no good end (a PRT file not there, a VTC file named twice,
//   a list mangled by hand or by a spreadsheet);
// - among those, a pair that links but whose protocol cannot be read is told
//   apart: exactly the pairs whose PRT path names a file of the folder other
//   than its two protocols, where the list is not mangled.
#include "fuzz/check.h"
#include "fuzz/scratch_folder.h"
#include "list_format/byte_source.h"
#include "protocol_linker/linking_run.h"
#include "prtvtc_list/check/list_check.h"
#include "tests/fake_host/fake_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder of the list, made once for the fuzzer's whole run: the seeds
// name its files.
class StudyFolder {
public:
    StudyFolder() {
        const fs::path lists = scratch_.root() / "lists";
        for (const char *name :
             {"a.vtc", "b.vtc", "sub/c.vtc", "My Study/run 2.vtc", "K\xc3\xb6ln/d.vtc", "ro.vtc"}) {
            write(lists / fs::u8path(name), "x");
        }
        // The only files that read as protocols; every other file cannot, the
        // list itself and the VTC files too.
        for (const char *name : {"a.prt", "My Study/run 2.prt"}) {
            write(lists / fs::u8path(name), "FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n");
            protocols_.push_back(lists / fs::u8path(name));
        }
        write(lists / "b.prt", "x");
        write(lists / "cut.prt", "FileVersion: 2\r\nNrOfConditions: 1\r\n");
        fs::create_directories(lists / "dir.prt");
        write(lists / "empty.vtc", "");
        fs::create_directories(lists / "dir.vtc");
        fs::permissions(lists / "ro.vtc", fs::perms::owner_read | fs::perms::group_read);
        listPath_ = (lists / "list.txt").string();
    }
    const std::string &listPath() const { return listPath_; }
    // Whether the host finds something at target (a path put in the list's
    // folder) that does not read as a protocol: a file, a folder, or a path
    // through a file ("Not a directory"), as the host's open tells them.
    bool unreadablePrt(const std::string &target) const {
        const fs::path path = fs::u8path(target);
        struct stat status {};
        if (!path.is_absolute() ||
            (stat(target.c_str(), &status) != 0 &&
             (errno == ENOENT || errno == ENAMETOOLONG || errno == EINVAL))) {
            return false;
        }
        return std::none_of(protocols_.begin(), protocols_.end(), [&](const fs::path &protocol) {
            std::error_code notSame;
            return fs::equivalent(path, protocol, notSame);
        });
    }

private:
    static void write(const fs::path &path, const char *text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    ScratchFolder scratch_{"ptvl-fuzz-check"};
    std::string listPath_;
    std::vector<fs::path> protocols_;
};

// What a host needs of a VTC file to load it and save it again: a file with
// something in it, which this user may read and replace, in a folder this
// user may write.
bool hostCanUse(const char *path) {
    struct stat status {};
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) {
        return false;
    }
    const std::string_view text(path);
    const std::size_t slash = text.rfind('/');
    const std::string folder =
        slash == std::string_view::npos ? "." : std::string(text, 0, slash + 1);
    return access(path, R_OK | W_OK) == 0 && access(folder.c_str(), W_OK | X_OK) == 0;
}

struct Attempt {
    std::string vtc;
    bool saved = false;
};

// Each link the plugin asked for, in order, and whether a save followed it.
std::vector<Attempt> attemptsOf(const FakeHost &host) {
    const std::string link = "zrLinkVTCToCurrentVMR ";
    const std::string save = "zrSaveVTCOfCurrentVMR ";
    std::vector<Attempt> attempts;
    for (const std::string &call : host.calls) {
        if (call.compare(0, link.size(), link) == 0) {
            // The call ends in the link option after a space.
            attempts.push_back({call.substr(link.size(), call.rfind(' ') - link.size())});
        } else if (call.compare(0, save.size(), save) == 0) {
            check(!attempts.empty() && call.substr(save.size()) == attempts.back().vtc,
                  "a save goes to the VTC file just linked");
            attempts.back().saved = true;
        }
    }
    return attempts;
}

// The concerns check has about the pair with this number.
std::vector<Concern> concernsOf(const ListCheck &report, int pair) {
    std::vector<Concern> concerns;
    for (const Finding &finding : report.findings) {
        if (finding.kind == Finding::Pair && finding.pair == pair) {
            concerns.push_back(finding.concern);
        }
    }
    return concerns;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const StudyFolder folder;
    MemoryByteSource forCheck(data, size);
    const ListCheck report = checkListed(forCheck, folder.listPath(), "list.txt", false);

    FakeHost host;
    host.chosenListFile = folder.listPath();
    host.loads = hostCanUse;
    MemoryByteSource forPlugin(data, size);
    check(runProtocolLinkingFrom(forPlugin), "the run reaches its end");
    const std::vector<Attempt> attempts = attemptsOf(host);

    if (!report.notAList.empty()) {
        check(attempts.empty(), "a list check cannot read links nothing");
        return 0;
    }
    // Check looks at the disk for every pair read whole; the plugin links each.
    check(attempts.size() == report.readPairs.size(), "the same pairs are read whole");
    std::vector<bool> readWhole(report.hasProblem.size(), false);
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const ReadPair &pair = report.readPairs[i];
        check(attempts[i].vtc == pair.vtcTarget, "both take the same VTC file");
        readWhole[static_cast<std::size_t>(pair.number)] = true;
        const std::vector<Concern> concerns = concernsOf(report, pair.number);
        const bool told =
            std::find(concerns.begin(), concerns.end(), Concern::PrtUnreadable) != concerns.end();
        const bool mangled =
            report.findingsMerged ||
            std::find(concerns.begin(), concerns.end(), Concern::ListMangled) != concerns.end();
        const bool unreadable = folder.unreadablePrt(pair.prtTarget);
        check(!told || unreadable, "a protocol is told unreadable only where it is");
        check(told || !unreadable || mangled,
              "a pair that links but whose protocol cannot be read is told apart");
        if (attempts[i].saved) {
            for (const Concern concern : concerns) {
                check(linksDespite(concern),
                      "a pair the plugin saves is reported only as saved to no good end");
            }
        } else {
            check(!report.isReady(pair.number), "a pair check calls ready is saved");
            bool keepsFromLinking = false;
            for (const Concern concern : concerns) {
                keepsFromLinking = keepsFromLinking || !linksDespite(concern);
            }
            check(keepsFromLinking, "a pair the plugin does not save is reported as such");
        }
    }
    // The pairs not read whole: skipped by the plugin, reported by check.
    for (std::size_t number = 1; number < readWhole.size(); ++number) {
        if (!readWhole[number]) {
            check(!report.isReady(static_cast<int>(number)), "a skipped pair is reported");
        }
    }
    const long long counted = report.count;
    check(static_cast<long long>(readWhole.size()) - 1 <= counted, "no pair beyond the count");
    return 0;
}
