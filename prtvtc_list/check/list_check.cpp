#include "prtvtc_list/check/list_check.h"

#include "host_interface/host_code_page.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/check/list_comments.h"
#include "prtvtc_list/check/list_hints.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/prt_on_disk.h"
#include "prtvtc_list/templates/list_templates.h"
#include "prtvtc_list/thread_pool.h"
#include "prtvtc_list/tool_paths.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/vtc_on_disk.h"
#include "study_names/whose_protocol.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kUtf8CodePage = 65001;

Concern concernOf(VtcReason::Kind kind) {
    switch (kind) {
    case VtcReason::Missing:
        return Concern::VtcMissing;
    case VtcReason::Unreadable:
        return Concern::VtcUnreadable;
    case VtcReason::Empty:
        return Concern::VtcEmpty;
    case VtcReason::ReadOnly:
        return Concern::VtcReadOnly;
    case VtcReason::FolderReadOnly:
        return Concern::FolderReadOnly;
    }
    return Concern::VtcMissing;
}

// A pair as the list's reader read it, to be checked with those around it.
struct PairAsRead {
    int number = 0;
    PairRead read = PairRead::Complete;
    ListedPair pair;
};

// Pairs are read this many at a time, and their files looked at on threads
// from this many on: most of check's time is the system's answer for each
// file, and each thread waits for its own (on a share, a round trip each).
constexpr std::size_t kPairsReadAtOnce = 1024;
constexpr std::size_t kPairsLookedAtOnThreads = 256;
// What is asked of every pair once all are read goes to the threads in
// stretches of this many.
constexpr std::size_t kPairsAStretch = 1024;

class Checker {
public:
    Checker(ListCheck &result, const std::string &hostListPath, bool verbose,
            CommentWatcher &comments, ThreadPool &pool)
        : result_(result), listFolder_(listFolderOf(hostListPath.c_str())), verbose_(verbose),
          comments_(comments), pool_(pool) {}

    // What the system says of a pair's files, asked before the pair is
    // checked: of a list's many pairs, many are looked at at once.
    struct PairLook {
        QuickLook vtc;
        bool prtResolved = false; // its path could be taken from the list's folder
        bool prtThere = false;
        std::string prtTarget;     // UTF-8, where the host finds it, or as listed
        std::string prtUnreadable; // why the PRT file that is there cannot be read, if so
    };
    PairLook lookAtFilesOf(const ListedPair &pair) const;
    void checkPair(int number, PairRead read, const ListedPair &pair, const PairLook &look);
    // Checks the first count of pairs, in their order.
    void checkPairs(const std::vector<PairAsRead> &pairs, std::size_t count);
    void checkRest(int count, const PairReader::Rest &rest);
    // What follows the counted pairs, for the line that says the list goes on.
    std::string whatFollows(int count, const PairReader::Rest &rest);
    void checkDuplicates();
    // Needs every pair read: which folders say whose a PRT file is depends on
    // the folders of all the list's VTC paths.
    void checkWhoseProtocols(const ListTemplates &templates);
    // Names the comments among the findings, which are in the order of the list.
    void nameComments(int count);
    void addUnread(int number, int line, int count, const std::string &why);
    // Whether every pair read has a finding that says its paths were
    // mangled, or the list as a whole was saved in another code page.
    bool missingExplained() const;

private:
    void add(int pair, int line, std::string path, std::string reason, Concern concern,
             Finding::Kind kind = Finding::Pair) {
        result_.findings.push_back({kind, pair, line, std::move(path), std::move(reason), concern});
    }
    // A host whose code page is UTF-8 takes a list's bytes as UTF-8 when they
    // are not valid UTF-8 either: the list was saved in another code page.
    void sayOnceIfNotUtf8(const ListedPair &pair);
    // vtc is the pair's VTC path as shown; look what the host finds there.
    // Whether its PRT file reads is asked only of a list not mangled there.
    void checkOnDisk(int number, const ListedPair &pair, const std::string &vtc,
                     const VtcOnDisk &look, const PairLook &looked, bool mangled);
    // What another program did to a pair's paths (a spreadsheet's cells,
    // curly quotes), which explains every finding of the pair; said of path.
    struct MangledBy {
        std::string path;
        std::string reason; // empty: nothing explains them all
    };
    // A pair's findings are those from index from on. When a comment of the
    // list touches the pair, or mangled explains them, they become one
    // finding that says so: the user mends the one cause, not each path.
    // True when a comment touched the pair.
    bool mergeIntoTheirCause(int number, int line, std::size_t from, MangledBy mangled);
    void mergeIntoOne(std::size_t from, std::string path, std::string reason);

    ListCheck &result_;
    const ListFolder listFolder_; // where relative paths are taken from
    bool verbose_;
    bool saidNotUtf8_ = false;
    WritableFolders writableFolders_; // a list's VTC files share few folders
    // Many pairs may name one PRT file: it is read once. Asked from threads.
    mutable PrtFilesRead prtFiles_;
    CommentWatcher &comments_;
    ThreadPool &pool_; // the run's, for the looks at a batch of pairs' files
    // By pair number: whose findings were merged into one that names a
    // comment or another program's doing.
    std::vector<bool> mergedIntoOne_;
    bool isMergedIntoOne(int pair) const {
        return static_cast<std::size_t>(pair) < mergedIntoOne_.size() &&
               mergedIntoOne_[static_cast<std::size_t>(pair)];
    }
};

void Checker::sayOnceIfNotUtf8(const ListedPair &pair) {
    if (saidNotUtf8_ || hostCodePage() != kUtf8CodePage ||
        (isValidUtf8(pair.prtPath, std::strlen(pair.prtPath)) &&
         isValidUtf8(pair.vtcPath, std::strlen(pair.vtcPath)))) {
        return;
    }
    saidNotUtf8_ = true;
    add(0, 0, {},
        "the list is not UTF-8: it may have been saved in a Windows code page (such as 1252); "
        "save it as UTF-8",
        Concern::PathProblem, Finding::List);
}

bool Checker::missingExplained() const {
    if (result_.findingsMerged || saidNotUtf8_) {
        return true;
    }
    std::vector<bool> mangled(result_.hasProblem.size(), false);
    for (const Finding &finding : result_.findings) {
        if (finding.kind == Finding::Pair && finding.concern == Concern::ListMangled) {
            mangled[static_cast<std::size_t>(finding.pair)] = true;
        }
    }
    return !result_.readPairs.empty() &&
           std::all_of(result_.readPairs.begin(), result_.readPairs.end(),
                       [&mangled](const ReadPair &pair) {
                           return mangled[static_cast<std::size_t>(pair.number)];
                       });
}

void Checker::checkPairs(const std::vector<PairAsRead> &pairs, std::size_t count) {
    std::vector<PairLook> looks(count);
    const auto lookAt = [this, &pairs, &looks](std::size_t i) {
        if (pairs[i].read == PairRead::Complete) {
            looks[i] = lookAtFilesOf(pairs[i].pair);
        }
    };
    if (count >= kPairsLookedAtOnThreads) {
        pool_.each(count, lookAt);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            lookAt(i);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        checkPair(pairs[i].number, pairs[i].read, pairs[i].pair, looks[i]);
    }
}

Checker::PairLook Checker::lookAtFilesOf(const ListedPair &pair) const {
    PairLook look;
    look.vtc = quickLookAt(pair.vtcTarget);
    HostPath prtTarget = {};
    look.prtResolved = resolveListedPath(listFolder_, pair.prtPath, prtTarget);
    look.prtThere = look.prtResolved && fileIsThere(prtTarget);
    if (look.prtThere) {
        look.prtUnreadable = prtFiles_.whyCannotBeRead(prtTarget);
    }
    look.prtTarget = shownHostPath(look.prtResolved ? prtTarget : pair.prtPath);
    return look;
}

void Checker::checkPair(int number, PairRead read, const ListedPair &pair, const PairLook &looked) {
    const std::size_t before = result_.findings.size();
    const std::string prt = shownHostPath(pair.prtPath);
    const std::string vtc = pair.hasVtcPath ? shownHostPath(pair.vtcPath) : std::string();
    const PairProblem problem = read == PairRead::Skipped ? pair.pathProblem : pair.nameProblem;
    if (problem != PairProblem::None) {
        // A pair read whole can only have a protocol name problem, which is its
        // PRT path's; a skipped pair is named by its VTC path, where it was read.
        add(number, pair.line, read == PairRead::Complete ? prt : vtc, problemReason(problem),
            Concern::PathProblem);
    }
    MangledBy mangled;
    if (read == PairRead::Complete) {
        sayOnceIfNotUtf8(pair);
        const VtcOnDisk look = lookAtVtc(looked.vtc, pair.vtcTarget, &writableFolders_);
        // A PRT path too long to be put in the list's folder is not looked at,
        // and so not taken for a mangled one: only its name is used.
        const std::size_t beforeHints = result_.findings.size();
        for (const PathHint &hint : hintsForPair(
                 prt, vtc,
                 {looked.prtThere || !looked.prtResolved, look.state != VtcOnDisk::Missing})) {
            add(number, pair.line, hint.aboutVtc ? vtc : prt, hint.reason, Concern::ListMangled);
            if (hint.tellsAll && mangled.reason.empty()) {
                mangled = {hint.aboutVtc ? vtc : prt, hint.reason};
            }
        }
        // Columns swapped or shifted put a VTC file where its PRT file belongs:
        // that it does not read as a protocol says nothing more.
        checkOnDisk(number, pair, vtc, look, looked, result_.findings.size() != beforeHints);
    }
    // Whether the pair needs the user is known before comments are named.
    const bool hasProblem = result_.findings.size() != before;
    const bool touchedByAComment =
        mergeIntoTheirCause(number, pair.line, before, std::move(mangled));
    result_.hasProblem.push_back(hasProblem || touchedByAComment);
    if (verbose_ && !result_.hasProblem.back()) {
        add(number, pair.line, vtc, "ready", Concern::PathProblem, Finding::Ready);
    }
}

void Checker::mergeIntoOne(std::size_t from, std::string path, std::string reason) {
    auto &findings = result_.findings;
    // The gravest concern stands for them all, so that what check says of
    // the pair is still what the plugin does with it. Lines about the list
    // as a whole stay as they are.
    Concern concern = Concern::ListMangled;
    std::size_t first = findings.size();
    for (std::size_t i = from; i < findings.size(); ++i) {
        if (findings[i].kind != Finding::Pair) {
            continue;
        }
        first = std::min(first, i);
        if (concern == Concern::ListMangled && !linksDespite(findings[i].concern)) {
            concern = findings[i].concern;
        }
    }
    if (first == findings.size()) {
        return;
    }
    Finding &told = findings[first];
    if (mergedIntoOne_.size() <= static_cast<std::size_t>(told.pair)) {
        mergedIntoOne_.resize(static_cast<std::size_t>(told.pair) + 1, false);
    }
    mergedIntoOne_[static_cast<std::size_t>(told.pair)] = true;
    told.path = std::move(path);
    told.reason = std::move(reason);
    told.concern = concern;
    findings.erase(
        std::remove_if(findings.begin() + static_cast<std::ptrdiff_t>(first) + 1, findings.end(),
                       [](const Finding &finding) { return finding.kind == Finding::Pair; }),
        findings.end());
    result_.findingsMerged = true;
}

bool Checker::mergeIntoTheirCause(int number, int line, std::size_t from, MangledBy mangled) {
    const CommentWatcher::Touch touch = comments_.touching(number);
    if (touch.comment != nullptr) {
        if (result_.findings.size() == from) { // its words happen to name files
            result_.findings.push_back({Finding::Pair, number, line, {}, {}, Concern::ListMangled});
        }
        mergeIntoOne(from, {}, touchedPairReason(touch));
    } else if (!mangled.reason.empty()) {
        mergeIntoOne(from, std::move(mangled.path), std::move(mangled.reason));
    }
    return touch.comment != nullptr;
}

void Checker::checkOnDisk(int number, const ListedPair &pair, const std::string &vtc,
                          const VtcOnDisk &look, const PairLook &looked, bool mangled) {
    const bool prtMissing = looked.prtResolved && !looked.prtThere;
    for (const VtcReason &reason : reasonsOf(look)) {
        add(number, pair.line, vtc,
            reason.kind != VtcReason::Missing ? reason.text
            : isForeignWindowsPath(vtc)
                ? std::string("a Windows path, which cannot be opened on this system")
                : reason.text + hintForMissing(vtc, PathKind::Vtc) +
                      textExtensionHint(vtc, shownHostPath(pair.vtcTarget), PathKind::Vtc),
            concernOf(reason.kind));
    }
    result_.readPairs.push_back({number, pair.line, shownHostPath(pair.prtPath), vtc,
                                 looked.prtTarget, shownHostPath(pair.vtcTarget),
                                 look.state != VtcOnDisk::Missing,
                                 isRelativeListedPath(pair.vtcPath)});
    // Only the PRT file's name goes into the header, but a PRT file that is
    // not there is nearly always a typo in the list.
    // A Windows path is said to be one, once for the pair.
    if (pair.nameProblem != PairProblem::NoProtocolName && prtMissing &&
        !(isForeignWindowsPath(vtc) && isForeignWindowsPath(shownHostPath(pair.prtPath)))) {
        const std::string listed = shownHostPath(pair.prtPath);
        add(number, pair.line, listed,
            "the PRT file does not exist" + hintForMissing(listed, PathKind::Prt) +
                textExtensionHint(listed, looked.prtTarget, PathKind::Prt),
            Concern::PrtMissing);
    } else if (!looked.prtUnreadable.empty() && !mangled) {
        add(number, pair.line, shownHostPath(pair.prtPath),
            "the PRT file cannot be read" + looked.prtUnreadable, Concern::PrtUnreadable);
    }
}

void Checker::addUnread(int number, int line, int count, const std::string &why) {
    const std::string pairs =
        number == count ? "pair " + std::to_string(number)
                        : "pairs " + std::to_string(number) + " to " + std::to_string(count);
    add(number, line, pairs, why, Concern::NotRead, Finding::Unread);
    result_.unread = count - number + 1;
}

void Checker::checkRest(int count, const PairReader::Rest &rest) {
    if (count == 0 && rest.tokens == 0) {
        add(0, 1, {}, "the list holds no pairs: its count is 0", Concern::NotRead, Finding::List);
    }
    if (rest.tokens != 0) {
        const int pairs = rest.tokens / 2;
        result_.pairsAfterCount = pairs;
        result_.pathAfterCount = rest.tokens % 2 != 0;
        add(count + 1, rest.firstLine, {},
            "the list goes on after its last counted pair: " + whatFollows(count, rest),
            Concern::NotRead, Finding::List);
    }
}

std::string Checker::whatFollows(int count, const PairReader::Rest &rest) {
    if (!comments_.comments().empty()) {
        // A count that took in a comment's words would link them as paths:
        // what the list holds is told without them.
        const std::size_t paths = comments_.tokensSeen() - 1 - comments_.commentTokens();
        const auto pairs = static_cast<int>(paths / 2);
        result_.pairsAfterCount = std::max(0, pairs - count);
        result_.pathAfterCount = paths % 2 != 0;
        return "without the words of its comments, it holds " +
               plural(static_cast<std::size_t>(pairs), "pair", "pairs") +
               (paths % 2 != 0 ? " and one more path" : "") +
               (pairs == count
                    ? ", as its count says"
                    : "; then a count of " + std::to_string(pairs) + " takes them all in");
    }
    const int pairs = rest.tokens / 2;
    std::string follow =
        whatFollowsTheCount(pairs, rest.tokens % 2 != 0) + ", which the plugin will not read";
    if (pairs == 0) {
        return follow + ": a pair needs two paths";
    }
    // Where quotes, cells or unquoted spaces split the paths, or a path
    // missing shifts the pairs, a count that took in the pieces would link
    // broken pairs.
    const bool mangled =
        std::any_of(result_.findings.begin(), result_.findings.end(), [](const Finding &finding) {
            return finding.kind == Finding::Pair && finding.concern == Concern::ListMangled;
        });
    if (result_.findingsMerged || mangled) {
        return follow;
    }
    return follow + "; a count of " + std::to_string(count + pairs) + " would take " +
           (pairs == 1 ? "it" : "them") + " in";
}

void Checker::nameComments(int count) {
    // Each comment is named before the first pair whose paths hold its words
    // (or after the counted pairs), once it has been read to its line's end.
    const std::vector<ListComment> &comments = comments_.comments();
    if (comments.empty()) {
        return;
    }
    const auto pairOf = [count](const ListComment &comment) {
        return std::min(static_cast<int>((comment.firstToken + 1) / 2), count + 1);
    };
    std::vector<Finding> named;
    named.reserve(result_.findings.size() + comments.size());
    auto comment = comments.begin();
    const auto nameUpTo = [&](int pair) {
        for (; comment != comments.end() && pairOf(*comment) <= pair; ++comment) {
            named.push_back({Finding::List,
                             pairOf(*comment),
                             comment->line,
                             {},
                             commentReason(*comment),
                             Concern::ListMangled});
        }
    };
    for (Finding &finding : result_.findings) {
        nameUpTo(std::min(finding.pair, count));
        named.push_back(std::move(finding));
    }
    nameUpTo(count + 1);
    result_.findings = std::move(named);
}

namespace {

// A path where the host finds it in the form study_names reads: '/'
// between its folders, and no ../ in it. The whole path, not the listed
// one, is what tells whose a PRT file is: a list of one subject's runs, in
// that subject's folder, names the subject in none of its relative paths.
std::string readableByStudyNames(std::string path) {
    path = withSlashesOfAnySystem(std::move(path));
    if (path.find("/.") == std::string::npos) {
        return path; // no ../ to take away
    }
    return fs::u8path(path).lexically_normal().generic_u8string();
}

} // namespace

void Checker::checkWhoseProtocols(const ListTemplates &templates) {
    // Paths swapped, shifted or joined already say what is wrong with a pair.
    std::vector<bool> mangled(result_.hasProblem.size(), false);
    for (const Finding &finding : result_.findings) {
        if (finding.kind == Finding::Pair && finding.concern == Concern::ListMangled) {
            mangled[static_cast<std::size_t>(finding.pair)] = true;
        }
    }
    const std::vector<ReadPair> &pairs = result_.readPairs;
    const std::size_t stretches = (pairs.size() + kPairsAStretch - 1) / kPairsAStretch;
    const auto asked = [&](const ReadPair &pair) {
        return !mangled[static_cast<std::size_t>(pair.number)] && !isMergedIntoOne(pair.number);
    };
    // The user's templates, where they stand beside the list, say whose a
    // protocol is: each pair judged on the threads, the findings added in
    // the list's order.
    if (templates.usable()) {
        std::vector<std::string> outside(pairs.size());
        std::vector<char> isOutside(pairs.size(), 0);
        pool_.each(stretches, [&](std::size_t stretch) {
            const std::size_t end = std::min(pairs.size(), (stretch + 1) * kPairsAStretch);
            for (std::size_t i = stretch * kPairsAStretch; i < end; ++i) {
                std::string fields;
                isOutside[i] = static_cast<char>(
                    asked(pairs[i]) &&
                    !templates.judge(pairs[i].prtShown, pairs[i].vtcShown, fields, outside[i]));
            }
        });
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (isOutside[i] != 0) {
                add(pairs[i].number, pairs[i].line, pairs[i].prtShown, outside[i],
                    Concern::OutsideTemplates);
                result_.hasProblem[static_cast<std::size_t>(pairs[i].number)] = true;
            }
        }
        return;
    }
    FolderOwners owners;
    for (const ReadPair &pair : pairs) {
        const std::string vtc = readableByStudyNames(pair.vtcTarget);
        owners.addVtcPath(vtc);
    }
    owners.settle();
    // Each pair is asked on the threads, a reader for each stretch of pairs
    // (a reader keeps what it read of the last paths, which the next pairs
    // mostly share); the findings are added in the list's order.
    std::vector<std::string> whys(pairs.size());
    pool_.each(stretches, [&](std::size_t stretch) {
        AnotherRunsReader reader(owners);
        const std::size_t end = std::min(pairs.size(), (stretch + 1) * kPairsAStretch);
        for (std::size_t i = stretch * kPairsAStretch; i < end; ++i) {
            if (asked(pairs[i])) {
                whys[i] = reader.of(readableByStudyNames(pairs[i].prtTarget),
                                    readableByStudyNames(pairs[i].vtcTarget));
            }
        }
    });
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!whys[i].empty()) {
            add(pairs[i].number, pairs[i].line, pairs[i].prtShown, std::move(whys[i]),
                Concern::AnotherRunsProtocol);
            result_.hasProblem[static_cast<std::size_t>(pairs[i].number)] = true;
        }
    }
}

// "pairs 1 and 3", or where a list names one file in many pairs (a
// spreadsheet's column filled down), only the first few and the last, so
// that each of them is told in a line of its own.
std::string pairsNamed(const std::vector<const ReadPair *> &pairs) {
    constexpr std::size_t kMostNamed = 5;
    const bool all = pairs.size() <= kMostNamed;
    std::string named = all ? "pairs " : std::to_string(pairs.size()) + " pairs (";
    const std::size_t shown = all ? pairs.size() - 1 : kMostNamed - 2;
    for (std::size_t i = 0; i < shown; ++i) {
        named += (i == 0 ? "" : ", ") + std::to_string(pairs[i]->number);
    }
    named += (all ? " and " : ", ... and ") + std::to_string(pairs.back()->number);
    return all ? named : named + ")";
}

void Checker::checkDuplicates() {
    // Each pair by its VTC file's comparable form, sorted: a file's pairs come
    // together, in their order.
    const std::vector<ReadPair> &read = result_.readPairs;
    std::vector<std::pair<std::string, const ReadPair *>> byFile(read.size());
    const std::size_t stretches = (read.size() + kPairsAStretch - 1) / kPairsAStretch;
    pool_.each(stretches, [&](std::size_t stretch) {
        const std::size_t end = std::min(read.size(), (stretch + 1) * kPairsAStretch);
        for (std::size_t i = stretch * kPairsAStretch; i < end; ++i) {
            byFile[i] = {comparable(read[i].vtcTarget), &read[i]};
        }
    });
    std::stable_sort(byFile.begin(), byFile.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Finding> duplicates;
    for (std::size_t first = 0, end = 0; first < byFile.size(); first = end) {
        for (end = first + 1; end < byFile.size() && byFile[end].first == byFile[first].first;) {
            ++end;
        }
        if (end - first < 2) {
            continue;
        }
        std::vector<const ReadPair *> pairs;
        for (std::size_t i = first; i < end; ++i) {
            pairs.push_back(byFile[i].second);
        }
        for (const ReadPair *pair : pairs) {
            duplicates.push_back({Finding::Pair, pair->number, pair->line, pair->vtcShown,
                                  "the same VTC file is in " + pairsNamed(pairs) +
                                      ": the protocol of the last, pair " +
                                      std::to_string(pairs.back()->number) + ", would win",
                                  Concern::SameVtcTwice});
            result_.hasProblem[static_cast<std::size_t>(pair->number)] = true;
        }
    }
    // A pair that looked ready may turn out to share its VTC file.
    auto &findings = result_.findings;
    findings.erase(
        std::remove_if(findings.begin(), findings.end(),
                       [this](const Finding &finding) {
                           return finding.kind == Finding::Ready &&
                                  result_.hasProblem[static_cast<std::size_t>(finding.pair)];
                       }),
        findings.end());
    findings.insert(findings.end(), duplicates.begin(), duplicates.end());
    // A pair's findings come in the order found; the duplicates, found last, join them.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.pair < b.pair; });
}

} // namespace

std::string whatFollowsTheCount(int pairs, bool onePathMore, const char *after) {
    if (pairs == 0) {
        return std::string("one more path follows") + after;
    }
    return std::to_string(pairs) + (pairs == 1 ? " more pair follows" : " more pairs follow") +
           after + (onePathMore ? ", and one more path" : "");
}

bool linksDespite(Concern concern) {
    return concern == Concern::PrtMissing || concern == Concern::SameVtcTwice ||
           concern == Concern::ListMangled || concern == Concern::AnotherRunsProtocol ||
           concern == Concern::PrtUnreadable || concern == Concern::OutsideTemplates;
}

long long ListCheck::problemPairs() const {
    return std::count(hasProblem.begin(), hasProblem.end(), true) + unread;
}

bool ListCheck::isReady(int pair) const {
    const auto number = static_cast<std::size_t>(pair);
    return pair > 0 && number < hasProblem.size() && !hasProblem[number];
}

bool ListCheck::hasListFinding() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding &finding) { return finding.kind == Finding::List; });
}

namespace {

ListCheck notAList(std::string why) {
    ListCheck result;
    result.notAList = std::move(why);
    return result;
}

// Of a study's file that was given in the list's place: what it is, and
// what to give instead.
std::string whatItIsInstead(NotAListKind kind, const std::string &given) {
    if (kind == NotAListKind::Page) {
        const std::string list = fs::u8path(given).replace_extension(".txt").u8string();
        return given +
               " is a list's report page, not a PRT-VTC list: give the list it "
               "was written of (" +
               list + ", the page's name with .txt)";
    }
    return given + " is " + (kind == NotAListKind::Prt ? "a PRT file" : "a VTC file") +
           ", not a PRT-VTC list: give the list that names it (prtvtcfilelist.txt in "
           "the study's folder), or make one with: prtvtc-list make FOLDER";
}

// Reads and checks the list's pairs and what follows them into result, on
// pool's threads; the reason, when reading the list failed, that it cannot
// be vouched for as a list.
std::string checkPairsOf(PairReader &pairs, CommentWatcher &comments, ThreadPool &pool,
                         const std::string &hostListPath, const std::string &listShown,
                         bool verbose, ListCheck &result) {
    const int count = result.count;
    Checker check(result, hostListPath, verbose, comments, pool);
    // The pairs' buffers are reused: a pair's paths are long arrays.
    std::vector<PairAsRead> batch(
        std::min(kPairsReadAtOnce, static_cast<std::size_t>(std::max(count, 0))));
    std::size_t filled = 0;
    bool readWhole = true;
    for (int number = 1; number <= count && readWhole; ++number) {
        if (filled == batch.size()) {
            check.checkPairs(batch, filled);
            filled = 0;
        }
        PairAsRead &next = batch[filled];
        next.number = number;
        next.read = pairs.next(next.pair);
        if (next.read == PairRead::Skipped || next.read == PairRead::Complete) {
            ++filled;
            continue;
        }
        const ListedPair &pair = next.pair;
        switch (next.read) {
        case PairRead::Failed:
            return ("reading the list failed after " + std::to_string(number - 1) + " of " +
                    std::to_string(count) + " pairs (" + listShown + ")");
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
            break; // read above
        }
    }
    // The last pairs read; a pair's findings are put in the list's order at the end.
    check.checkPairs(batch, filled);
    if (readWhole) {
        const PairReader::Rest rest = pairs.readRest(false);
        // What follows the count could not be read: whether the plugin
        // leaves pairs out cannot be told.
        if (rest.failed) {
            return ("reading the list failed after its " + std::to_string(count) +
                    (count == 1 ? " counted pair" : " counted pairs") + " (" + listShown + ")");
        }
        check.checkRest(count, rest);
    }
    // Before the findings of whose protocols, which do not say a path is mangled.
    result.missingExplained = check.missingExplained();
    ListTemplates templates(listShown);
    if (templates.usable()) {
        std::vector<std::string> vtcs;
        for (const ReadPair &pair : result.readPairs) {
            vtcs.push_back(pair.vtcShown);
        }
        templates.learnRuns(vtcs);
    }
    if (!templates.unreadable().empty()) {
        result.findings.push_back(
            {Finding::List, 0, 0, {}, templates.unreadable(), Concern::OutsideTemplates});
    }
    check.checkWhoseProtocols(templates);
    check.checkDuplicates();
    check.nameComments(count);
    return {};
}

} // namespace

ListCheck checkListed(ByteSource &source, const std::string &hostListPath,
                      const std::string &listShown, bool verbose, unsigned threads) {
    ListCheck result;
    PairReader pairs(source, hostListPath.c_str());
    CommentWatcher comments;
    pairs.watchTokens(comments);
    switch (pairs.readCount(result.count)) {
    case CountRead::Read:
        break;
    case CountRead::NotACount: {
        const NotAListKind kind = notAListKindOf(listShown, pairs.firstToken());
        if (kind != NotAListKind::Unknown && kind != NotAListKind::SpreadsheetHeader) {
            return notAList(whatItIsInstead(kind, listShown));
        }
        ListCheck notCounted = notAList(std::string(kListHasNoCount) + " (" + listShown + ")");
        if (kind == NotAListKind::SpreadsheetHeader) {
            notCounted.notAListHint =
                "its first line names columns, as the header row of a spreadsheet saved as CSV "
                "does: a list has no header; it holds the number of pairs alone on its first "
                "line, then a PRT path and a VTC path a line, separated by a space";
        } else if (!comments.comments().empty()) {
            notCounted.notAListHint = "its first line begins with #, as a comment does, but a "
                                      "list has no comments: the number of pairs comes first, "
                                      "alone on its line";
        } else if (startsAsCsv(pairs.firstToken())) {
            notCounted.notAListHint =
                "its first line (" + std::string(pairs.firstToken()) +
                ") is a row of a spreadsheet saved as CSV: a list holds the number of pairs "
                "alone on its first line, then a PRT path and a VTC path a line, separated by a "
                "space";
        }
        return notCounted;
    }
    case CountRead::Failed:
        return notAList(std::string(kListCannotBeRead) + " (" + listShown + ")");
    }
    // One pool of threads for the whole list, started only for a list long
    // enough to gain from it.
    const bool pooled =
        static_cast<std::size_t>(std::max(result.count, 0)) >= kPairsLookedAtOnThreads;
    std::string failed;
    withThreadPool(pooled ? threads : 1U, [&](ThreadPool &pool) {
        failed = checkPairsOf(pairs, comments, pool, hostListPath, listShown, verbose, result);
    });
    if (!failed.empty()) {
        return notAList(std::move(failed));
    }
    return result;
}
