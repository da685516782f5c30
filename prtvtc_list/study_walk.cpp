#include "prtvtc_list/study_walk.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/folder_listing.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/tool_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

class Progress {
public:
    Progress() : shows_(isTerminal(stderr)), next_(Clock::now() + kDelay) {}
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    ~Progress() {
        if (shown_) {
            writeText(stderr, "\r" + std::string(40, ' ') + "\r");
        }
    }

    void seen(std::size_t files) {
        // The clock is read once in a while only: the walk is the time that counts.
        if (!shows_ || files - checked_ < 256) {
            return;
        }
        checked_ = files;
        const Clock::time_point now = Clock::now();
        if (now >= next_) {
            writeText(stderr, "\rsearching: " + std::to_string(files) + " files seen");
            shown_ = true;
            next_ = now + std::chrono::milliseconds(200);
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kDelay{1};
    bool shows_;
    bool shown_ = false;
    std::size_t checked_ = 0;
    Clock::time_point next_;
};

// The files of a study, by the end of their names in lower case.
constexpr const char *kVtc = ".vtc";
constexpr const char *kPrt = ".prt";
constexpr const char *kEvents = "_events.tsv";
constexpr const char *kSidecar = "_events.json";
// A PRT file saved with a second extension, as a text editor saves one whose
// extension Windows hides: named, so that make can say how to rename it.
constexpr const char *kPrtAsText = ".prt.txt";
// An events file a spreadsheet saved as CSV: named, so that protocols can
// say how to save it.
constexpr const char *kEventsAsCsv = "_events.csv";
constexpr const char *kStudySuffixes[] = {kVtc,       kPrt,         kEvents, kSidecar,
                                          kPrtAsText, kEventsAsCsv, nullptr};

bool hasSuffix(const std::string &name, const char *suffix) {
    return name.size() > std::strlen(suffix) && endsWithFolded(name, suffix);
}

bool isSourceData(const std::string &name) {
    return name.size() == std::strlen("sourcedata") && endsWithFolded(name, "sourcedata");
}

// A folder as the exploring threads reached it: by whichever path came first
// in their time. Which path counts as the folder's first reach is decided
// after, in the order of names, so that it does not depend on the threads.
struct Node {
    Node(Node *parentNode, const FolderEntry &parentsEntry, std::string path)
        : parent(parentNode), entry(parentsEntry), relative(std::move(path)) {}

    Node *parent;
    FolderEntry entry;    // as the parent's listing names it
    std::string relative; // by this path: "" for the study's folder, else ending in '/'
    enum State : std::uint8_t {
        Unexplored, // not opened: where the tool writes, by this path
        Unreadable,
        Again, // the same folder as one that another path reached first
        Listed,
    } state = Unexplored;
    bool opened = false;
    bool identityKnown = false;
    OpenFolder open;
    std::string reason; // why it cannot be read, or why its listing broke off
    FolderListing listing;
    std::vector<std::unique_ptr<Node>> subfolders; // in the order of their names
    std::vector<std::string> hidden;               // names of folders not searched
    std::vector<std::string> sourceData;
    std::vector<VtcOnDisk> looks;         // by the listing's entries, where asked for
    std::vector<char> lookKnown;          // the same
    std::atomic<std::size_t> unopened{0}; // subfolders yet to open on its descriptor
};

std::string nameOf(const Node &node) {
    return node.parent->listing.nameOf(node.entry);
}

// Subfolders are searched in the order of their paths, a folder's name and its '/'.
bool beforeAsFolder(const std::string &a, const std::string &b) {
    return (a + '/') < (b + '/');
}

// A parent's descriptor stays open until each of its subfolders is opened on it.
void openedOn(Node &parent) {
    if (parent.unopened.fetch_sub(1) == 1) {
        closeFolder(parent.open);
    }
}

// What make would ask of each VTC file, asked here, on the folder's thread
// and its descriptor; the folder's writability once.
void lookAtVtcsOf(Node &node) {
    node.looks.resize(node.listing.entries.size());
    node.lookKnown.resize(node.listing.entries.size(), 0);
    int folderWritable = -1; // not asked yet
    for (std::size_t i = 0; i < node.listing.entries.size(); ++i) {
        const FolderEntry &entry = node.listing.entries[i];
        if (entry.kind != FolderEntry::File || !hasSuffix(node.listing.nameOf(entry), kVtc)) {
            continue;
        }
        const QuickLook quick = lookAtListedFile(node.open, node.listing, entry);
        if (!quick.known) {
            continue; // make asks again, the slow way, for the reason
        }
        if (quick.writable && folderWritable < 0) {
            folderWritable = mayWriteIntoFolder(node.open) ? 1 : 0;
        }
        node.looks[i] = onDiskOf(quick, folderWritable != 0);
        node.lookKnown[i] = 1;
    }
}

// Lists the folders of a study on threads: each folder opened on its
// parent's descriptor, its identity claimed by the first path to reach it,
// and only that one listed, so that a loop ends and no folder is read twice.
class Explorer {
public:
    Explorer(fs::path top, const std::string &skipped, bool lookAtVtcs)
        : top_(std::move(top)), skipped_(skipped), lookAtVtcs_(lookAtVtcs) {}

    // Lists start, already open, and every folder under it.
    void explore(Node &start, unsigned threads);
    // Opens by its path, and lists, a folder that the threads did not open.
    void exploreLate(Node &node);
    // The node that listed the folder of this identity.
    const Node &listedAs(const FolderIdentity &identity) const { return *claims_.at(identity); }

private:
    static void work(void *explorer, unsigned /*index*/) {
        static_cast<Explorer *>(explorer)->work();
    }
    void work();
    void process(Node &node);
    void takeListing(Node &node);

    const fs::path top_;
    const std::string &skipped_;
    const bool lookAtVtcs_;
    ToolMutex mutex_; // over what follows
    ToolCondition changed_;
    std::vector<Node *> pending_; // the last is taken next
    unsigned busy_ = 0;
    std::unordered_map<FolderIdentity, Node *> claims_;
    std::size_t seen_ = 0;
    Progress progress_;
};

void Explorer::explore(Node &start, unsigned threads) {
    pending_.push_back(&start);
    if (threads <= 1) {
        work();
    } else {
        runOnThreads(threads, work, this);
    }
}

void Explorer::exploreLate(Node &node) {
    std::error_code failure;
    node.opened = openFolderAt(top_ / fs::u8path(node.relative), node.open, failure);
    node.identityKnown = node.opened;
    if (!node.opened) {
        node.state = Node::Unreadable;
        node.reason = failure.message();
        return;
    }
    explore(node, 1);
}

void Explorer::work() {
    mutex_.lock();
    for (;;) {
        while (pending_.empty() && busy_ > 0) {
            changed_.wait(mutex_);
        }
        if (pending_.empty()) {
            break;
        }
        Node *node = pending_.back();
        pending_.pop_back();
        ++busy_;
        mutex_.unlock();
        process(*node);
        mutex_.lock();
        --busy_;
        if (busy_ == 0 && pending_.empty()) {
            changed_.notifyAll();
        }
    }
    mutex_.unlock();
}

void Explorer::process(Node &node) {
    if (!node.opened) {
        std::error_code failure;
        node.opened = openSubfolder(node.parent->open, node.parent->listing, node.entry, node.open,
                                    node.identityKnown, failure);
        openedOn(*node.parent);
        if (!node.opened) {
            node.state = Node::Unreadable;
            node.reason = failure.message();
            return;
        }
    }
    bool first = false;
    {
        ToolLock lock(mutex_);
        first = claims_.emplace(node.open.identity, &node).second;
    }
    if (!first) {
        node.state = Node::Again;
        closeFolder(node.open);
        return;
    }
    takeListing(node);
}

void Explorer::takeListing(Node &node) {
    std::error_code failure;
    if (!listFolder(node.open, kStudySuffixes, node.listing, failure)) {
        node.reason = failure.message(); // what was read before is kept
    }
    node.state = Node::Listed;
    if (lookAtVtcs_) {
        lookAtVtcsOf(node);
    }
    std::vector<Node *> next;
    for (const FolderEntry &entry : node.listing.entries) {
        if (entry.kind != FolderEntry::Folder && entry.kind != FolderEntry::LinkedFolder) {
            continue;
        }
        std::string name = node.listing.nameOf(entry);
        if (name[0] == '.' || entry.hidden) {
            node.hidden.push_back(std::move(name));
        } else if (isSourceData(name)) {
            node.sourceData.push_back(std::move(name));
        } else {
            node.subfolders.push_back(
                std::make_unique<Node>(&node, entry, node.relative + name + '/'));
        }
    }
    std::sort(node.hidden.begin(), node.hidden.end(), beforeAsFolder);
    std::sort(node.sourceData.begin(), node.sourceData.end(), beforeAsFolder);
    std::sort(node.subfolders.begin(), node.subfolders.end(),
              [](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
                  return a->relative < b->relative;
              });
    // Taken in the order of their names, as one thread would: the first last.
    for (auto subfolder = node.subfolders.rbegin(); subfolder != node.subfolders.rend();
         ++subfolder) {
        if ((*subfolder)->relative != skipped_) {
            next.push_back(subfolder->get());
        }
    }
    node.unopened = next.size();
    if (next.empty()) {
        closeFolder(node.open);
    }
    ToolLock lock(mutex_);
    pending_.insert(pending_.end(), next.begin(), next.end());
    seen_ += node.listing.seen;
    progress_.seen(seen_);
    if (!next.empty()) {
        changed_.notifyAll();
    }
}

// Gathers what the threads listed into the study's files, folder by folder in
// the order of their names, as one thread walking alone would find them: each
// folder by the first path that reaches it in that order.
class Gathering {
public:
    Gathering(StudyFiles &files, Explorer &explorer, const std::string &skipped)
        : files_(files), explorer_(explorer), skipped_(skipped) {}

    void gather(const Node &top);

private:
    void take(const Node &listed, const std::string &relative);

    StudyFiles &files_;
    Explorer &explorer_;
    const std::string &skipped_;
    std::unordered_map<FolderIdentity, std::string> searched_; // and the path it was searched by
};

void Gathering::take(const Node &listed, const std::string &relative) {
    for (std::size_t i = 0; i < listed.listing.entries.size(); ++i) {
        const FolderEntry &entry = listed.listing.entries[i];
        if (entry.kind == FolderEntry::Folder || entry.kind == FolderEntry::LinkedFolder) {
            continue;
        }
        std::string name = listed.listing.nameOf(entry);
        std::vector<std::string> *kind = hasSuffix(name, kVtc)           ? &files_.vtcs
                                         : hasSuffix(name, kPrt)         ? &files_.prts
                                         : hasSuffix(name, kEvents)      ? &files_.events
                                         : hasSuffix(name, kSidecar)     ? &files_.sidecars
                                         : hasSuffix(name, kPrtAsText)   ? &files_.prtsAsText
                                         : hasSuffix(name, kEventsAsCsv) ? &files_.eventsAsCsv
                                                                         : nullptr;
        if (entry.kind == FolderEntry::File && kind != nullptr) {
            kind->push_back(relative + name);
        } else if (entry.kind == FolderEntry::LinkToNothing && kind == &files_.vtcs) {
            // A dataset's file whose content has not been fetched.
            files_.vtcs.push_back(relative + name);
            files_.vtcLinksToNothing.push_back(files_.vtcs.back());
        } else {
            continue;
        }
        if (kind == &files_.vtcs && !listed.lookKnown.empty()) {
            files_.vtcsOnDisk.emplace_back();
            if (listed.lookKnown[i] != 0) {
                files_.vtcsOnDisk.back() = listed.looks[i];
            }
        }
    }
    for (const std::string &name : listed.hidden) {
        files_.hidden.push_back(relative + name + '/');
    }
    for (const std::string &name : listed.sourceData) {
        files_.sourceData.push_back(relative + name + '/');
    }
    if (!listed.reason.empty()) {
        files_.unreadable.push_back({relative, listed.reason});
    }
}

void Gathering::gather(const Node &top) {
    struct Visit {
        const Node *listed;
        std::string relative;
        std::size_t next;
    };
    searched_.emplace(top.open.identity, std::string());
    take(top, std::string());
    std::vector<Visit> visits = {{&top, std::string(), 0}};
    while (!visits.empty()) {
        Visit &visit = visits.back();
        if (visit.next == visit.listed->subfolders.size()) {
            visits.pop_back();
            continue;
        }
        Node &folder = *visit.listed->subfolders[visit.next++];
        std::string relative = visit.relative + nameOf(folder) + '/';
        if (relative == skipped_) {
            continue;
        }
        if (folder.state == Node::Unexplored) {
            explorer_.exploreLate(folder);
        }
        if (!folder.identityKnown) {
            // A link to a folder that is no longer there is no folder of the study.
            if (folder.entry.kind != FolderEntry::LinkedFolder) {
                files_.unreadable.push_back({relative, folder.reason});
            }
            continue;
        }
        const auto [first, isNew] = searched_.emplace(folder.open.identity, relative);
        if (!isNew) {
            files_.reachedAgain.push_back({relative, first->second});
            continue;
        }
        if (folder.state == Node::Unreadable) {
            files_.unreadable.push_back({relative, folder.reason});
            continue;
        }
        const Node &listed =
            folder.state == Node::Listed ? folder : explorer_.listedAs(folder.open.identity);
        take(listed, relative);
        visits.push_back({&listed, std::move(relative), 0});
    }
}

} // namespace

unsigned defaultWalkThreads() {
    return taskThreads();
}

bool walkStudy(const fs::path &folder, StudyFiles &files, std::string &error,
               const std::string &skipped, unsigned threads, bool lookAtVtcs) {
    std::error_code failure;
    const FolderEntry none{};
    Node top(nullptr, none, std::string());
    if (!openFolderAt(folder, top.open, failure)) {
        error = "cannot search " + folder.u8string() + ": " + failure.message();
        return false;
    }
    top.opened = true;
    top.identityKnown = true;
    Explorer explorer(folder, skipped, lookAtVtcs);
    explorer.explore(top, threads == 0 ? defaultWalkThreads() : threads);
    if (!top.reason.empty()) {
        error = "cannot search " + folder.u8string() + ": " + top.reason;
        return false;
    }
    Gathering(files, explorer, skipped).gather(top);
    return true;
}

void sayUnsearchedFolders(const StudyFiles &files, bool verbose) {
    for (const UnsearchedFolder &folder : files.unreadable) {
        complain("cannot read " + shown(folder.folder) + ": " + folder.reason);
    }
    constexpr const char *kSourceData = "raw files before their conversion; name the folder to "
                                        "search it";
    if (!verbose) {
        // A folder not searched is never passed over without a word.
        if (!files.hidden.empty()) {
            say("not searched: " + plural(files.hidden.size(), "hidden folder", "hidden folders") +
                " (--verbose names them)");
        }
        if (files.sourceData.size() == 1) {
            say("not searched: " + shown(files.sourceData.front()) + ": " + kSourceData);
        } else if (!files.sourceData.empty()) {
            say("not searched: " + std::to_string(files.sourceData.size()) +
                " sourcedata folders: " + kSourceData + " (--verbose names them)");
        }
        return;
    }
    for (const std::string &folder : files.hidden) {
        say("not searched: " + shown(folder) + ": a hidden folder");
    }
    for (const std::string &folder : files.sourceData) {
        say("not searched: " + shown(folder) + ": " + kSourceData);
    }
    for (const UnsearchedFolder &folder : files.reachedAgain) {
        say("not searched again: " + shown(folder.folder) + ": it is " +
            (folder.reason.empty() ? std::string("the study's folder") : shown(folder.reason)) +
            ", reached through a link");
    }
}
