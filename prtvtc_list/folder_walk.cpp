#include "prtvtc_list/folder_walk.h"

#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_paths.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/tool_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A subfolder the sieve passed over, by its name.
struct PassedOver {
    std::string name;
    int reason;
};

// A folder as the exploring threads reached it: by whichever path came first
// in their time. Which path counts as the folder's first reach is decided
// after, in the order of names, so that it does not depend on the threads.
struct Node {
    Node(Node *parentNode, const FolderEntry &parentsEntry, std::string path)
        : parent(parentNode), entry(parentsEntry), relative(std::move(path)) {}

    Node *parent;
    FolderEntry entry;    // as the parent's listing names it
    std::string relative; // by this path: "" for the top, else ending in '/'
    enum State : std::uint8_t {
        Unexplored, // not opened: the folder skipped, by this path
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
    std::vector<PassedOver> passedOver;            // the same
    std::unique_ptr<FolderNotes> notes;            // the visitor's, on the walk's thread
    std::atomic<std::size_t> unopened{0};          // subfolders yet to open on its descriptor
};

std::string nameInParent(const Node &node) {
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

// Lists the folders of a tree on threads: each folder opened on its parent's
// descriptor, its identity claimed by the first path to reach it, and only
// that one listed, so that a loop ends and no folder is read twice.
class Explorer {
public:
    Explorer(fs::path top, const std::string &skipped, const WalkSieve &sieve,
             const WalkVisitor &visitor)
        : top_(std::move(top)), skipped_(skipped), sieve_(sieve), visitor_(visitor) {}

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
    const WalkSieve &sieve_;
    const WalkVisitor &visitor_;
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
    if (!listFolder(node.open, sieve_.fileSuffixes(), node.listing, failure)) {
        node.reason = failure.message(); // what was read before is kept
    }
    node.state = Node::Listed;
    node.notes = visitor_.noteOn(node.open, node.listing);
    for (const FolderEntry &entry : node.listing.entries) {
        if (entry.kind != FolderEntry::Folder && entry.kind != FolderEntry::LinkedFolder) {
            continue;
        }
        std::string name = node.listing.nameOf(entry);
        const int reason = sieve_.searches(name, entry);
        if (reason != WalkSieve::kSearch) {
            node.passedOver.push_back({std::move(name), reason});
        } else {
            node.subfolders.push_back(
                std::make_unique<Node>(&node, entry, subfolderOf(node.relative, name)));
        }
    }
    std::sort(
        node.passedOver.begin(), node.passedOver.end(),
        [](const PassedOver &a, const PassedOver &b) { return beforeAsFolder(a.name, b.name); });
    std::sort(node.subfolders.begin(), node.subfolders.end(),
              [](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
                  return a->relative < b->relative;
              });
    // Taken in the order of their names, as one thread would: the first last.
    std::vector<Node *> next;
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

// Hands what the threads listed to the visitor, folder by folder in the order
// of their paths, as one thread walking alone would find them: each folder by
// the first path that reaches it in that order.
class InOrderVisit {
public:
    InOrderVisit(WalkVisitor &visitor, Explorer &explorer, const std::string &skipped)
        : visitor_(visitor), explorer_(explorer), skipped_(skipped) {}

    void visitFrom(const Node &top);

private:
    void visit(const Node &listed, const std::string &relative);

    WalkVisitor &visitor_;
    Explorer &explorer_;
    const std::string &skipped_;
    std::unordered_map<FolderIdentity, std::string> searchedAs_; // each folder's first path
};

void InOrderVisit::visit(const Node &listed, const std::string &relative) {
    visitor_.visitFiles(relative, listed.listing, listed.notes.get());
    for (const PassedOver &folder : listed.passedOver) {
        visitor_.passedOver(subfolderOf(relative, folder.name), folder.reason);
    }
    if (!listed.reason.empty()) {
        visitor_.unreadable(relative, listed.reason);
    }
}

void InOrderVisit::visitFrom(const Node &top) {
    struct Visit {
        const Node *listed;
        std::string relative;
        std::size_t next;
    };
    searchedAs_.emplace(top.open.identity, std::string());
    visit(top, std::string());
    std::vector<Visit> visits = {{&top, std::string(), 0}};
    while (!visits.empty()) {
        Visit &current = visits.back();
        if (current.next == current.listed->subfolders.size()) {
            visits.pop_back();
            continue;
        }
        Node &folder = *current.listed->subfolders[current.next++];
        std::string relative = subfolderOf(current.relative, nameInParent(folder));
        if (relative == skipped_) {
            continue;
        }
        if (folder.state == Node::Unexplored) {
            explorer_.exploreLate(folder);
        }
        if (!folder.identityKnown) {
            // A link to a folder that is no longer there is no folder of the tree.
            if (folder.entry.kind != FolderEntry::LinkedFolder) {
                visitor_.unreadable(relative, folder.reason);
            }
            continue;
        }
        const auto [first, isNew] = searchedAs_.emplace(folder.open.identity, relative);
        if (!isNew) {
            visitor_.reachedAgain(relative, first->second);
            continue;
        }
        if (folder.state == Node::Unreadable) {
            visitor_.unreadable(relative, folder.reason);
            continue;
        }
        const Node &listed =
            folder.state == Node::Listed ? folder : explorer_.listedAs(folder.open.identity);
        visit(listed, relative);
        visits.push_back({&listed, std::move(relative), 0});
    }
}

} // namespace

unsigned defaultWalkThreads() {
    return taskThreads();
}

bool walkFolders(const fs::path &top, const WalkSieve &sieve, WalkVisitor &visitor,
                 std::string &error, const std::string &skipped, unsigned threads) {
    std::error_code failure;
    const FolderEntry none{};
    Node start(nullptr, none, std::string());
    if (!openFolderAt(top, start.open, failure)) {
        error = "cannot search " + top.u8string() + ": " + failure.message();
        return false;
    }
    start.opened = true;
    start.identityKnown = true;
    Explorer explorer(top, skipped, sieve, visitor);
    explorer.explore(start, threads == 0 ? defaultWalkThreads() : threads);
    if (!start.reason.empty()) {
        error = "cannot search " + top.u8string() + ": " + start.reason;
        return false;
    }
    InOrderVisit(visitor, explorer, skipped).visitFrom(start);
    return true;
}
