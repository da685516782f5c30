#include "bench/floors_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The kernel's own directory entry, as getdents64 fills its buffer.
struct KernelEntry {
    // The fields keep the kernel's order and widths, since entries are read in place from the raw
    // buffer. length spans the whole record, padding included, and name is only the first byte of
    // a null-terminated name that runs on past the struct.
    ino64_t inode;
    off64_t next;
    unsigned short length;
    unsigned char type;
    char name[1];
};

// Prints errno's message after what and exits, so callers have no path for going on after it.
void fail(const std::string &what) {
    std::perror(what.c_str());
    std::exit(1);
}

// The name must be strictly longer than the suffix: a bare "_events.tsv" does not match.
bool endsWith(const char *name, std::size_t length, const char *suffix) {
    const std::size_t size = std::strlen(suffix);
    return length > size && std::memcmp(name + length - size, suffix, size) == 0;
}

// Calls onFile(folder's descriptor, relative folder, name, name's length) for
// every file of the folder open as descriptor, and onFolder(relative folder)
// for every folder, the folder's own first.
// Calls visit(name, type) for each entry of the folder open as descriptor
// but "." and "..", each entry's type from its directory entry (a stat only
// where the file system does not say).
template <typename Visit> void forEachEntry(int descriptor, const std::string &what, Visit visit) {
    alignas(8) char buffer[32 * 1024];
    for (;;) {
        const long got = syscall(SYS_getdents64, descriptor, buffer, sizeof buffer);
        if (got < 0) {
            fail("getdents64 " + what);
        }
        if (got == 0) {
            return;
        }
        for (long at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const KernelEntry *>(buffer + at);
            at += entry->length;
            const char *name = entry->name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
                continue;
            }
            unsigned char type = entry->type;
            if (type == DT_UNKNOWN) {
                struct stat status {};
                if (fstatat(descriptor, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                    fail("fstatat " + what + name);
                }
                type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : 0;
            }
            visit(name, type);
        }
    }
}

// Calls onFile(folder's descriptor, relative folder, name, name's length) for
// every file of the folder open as descriptor, and onFolder(relative folder)
// for every folder, the folder's own first.
template <typename OnFile, typename OnFolder>
void walkFolder(int descriptor, const std::string &relative, OnFile &onFile, OnFolder &onFolder) {
    onFolder(relative);
    std::vector<std::string> folders;
    forEachEntry(descriptor, relative, [&](const char *name, unsigned char type) {
        if (type == DT_DIR) {
            folders.emplace_back(name);
        } else if (type == DT_REG) {
            onFile(descriptor, relative, name, std::strlen(name));
        }
    });
    for (const std::string &folder : folders) {
        const int child = openat(descriptor, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (child < 0) {
            fail("openat " + relative + folder);
        }
        walkFolder(child, relative + folder + '/', onFile, onFolder);
        close(child);
    }
}

template <typename OnFile, typename OnFolder>
void walk(const fs::path &root, OnFile onFile, OnFolder onFolder) {
    const int descriptor = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        fail(root.string());
    }
    walkFolder(descriptor, std::string(), onFile, onFolder);
    close(descriptor);
}

std::string readWhole(int descriptor, const std::string &what) {
    std::string bytes;
    char buffer[8192];
    // A short read is simply appended; only 0, the end of the file, stops the loop. Closing the
    // descriptor is left to the caller.
    for (ssize_t got = 0; (got = read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            fail("read " + what);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// The folders of a tree shared out among threads, each opened on its
// parent's descriptor as the parent is read, the files of each handed to
// onFile on the thread that read it, with a flag of the folder's own.
template <typename OnFile> class SharedWalk {
public:
    SharedWalk(int top, OnFile &onFile) : onFile_(onFile) { pending_.push_back(top); }

    void run(unsigned threads) {
        std::vector<std::thread> workers;
        for (unsigned i = 1; i < threads; ++i) {
            workers.emplace_back([this] { work(); });
        }
        work();
        for (std::thread &worker : workers) {
            worker.join();
        }
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !pending_.empty() || busy_ == 0; });
            if (pending_.empty()) {
                changed_.notify_all();
                return;
            }
            const int folder = pending_.back();
            pending_.pop_back();
            ++busy_;
            lock.unlock();
            std::vector<int> found = list(folder);
            close(folder);
            lock.lock();
            --busy_;
            pending_.insert(pending_.end(), found.begin(), found.end());
            changed_.notify_all();
        }
    }

    std::vector<int> list(int descriptor) {
        std::vector<int> folders;
        bool folderAsked = false;
        forEachEntry(descriptor, std::string(), [&](const char *name, unsigned char type) {
            if (type == DT_DIR) {
                const int child = openat(descriptor, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (child < 0) {
                    fail(std::string("openat ") + name);
                }
                folders.push_back(child);
            } else if (type == DT_REG) {
                onFile_(descriptor, name, std::strlen(name), folderAsked);
            }
        });
        return folders;
    }

    OnFile &onFile_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> pending_;
    unsigned busy_ = 0;
};

} // namespace

std::size_t floorMakeOnThreads(const fs::path &root, unsigned threads) {
    const int top = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        fail(root.string());
    }
    std::atomic<std::size_t> vtcs{0};
    auto onFile = [&vtcs](int folder, const char *name, std::size_t length, bool &folderAsked) {
        if (endsWith(name, length, ".vtc")) {
            struct stat status {};
            if (fstatat(folder, name, &status, 0) != 0 ||
                faccessat(folder, name, R_OK | W_OK, AT_EACCESS) != 0) {
                fail(name);
            }
            ++vtcs;
            // make asks a folder once, at its first VTC file.
            if (!folderAsked && faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
                fail(name);
            }
            folderAsked = true;
        } else if (endsWith(name, length, ".prt")) {
            const int prt = openat(folder, name, O_RDONLY | O_CLOEXEC);
            if (prt < 0) {
                fail(name);
            }
            readWhole(prt, name);
            close(prt);
        }
    };
    SharedWalk<decltype(onFile)> walk(top, onFile);
    walk.run(std::max(threads, 1U));
    return vtcs;
}

std::size_t floorWalk(const fs::path &root) {
    std::size_t files = 0;
    walk(
        root, [&files](int, const std::string &, const char *, std::size_t) { ++files; },
        [](const std::string &) {});
    return files;
}

std::size_t floorCheck(const fs::path &listPath) {
    const int list = open(listPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (list < 0) {
        fail(listPath.string());
    }
    const std::string text = readWhole(list, listPath.string());
    close(list);
    const std::string folder = listPath.parent_path().string() + '/';
    std::set<std::string> folders;
    std::set<std::string> prts;
    std::size_t pairs = 0;
    // The count's line, then a pair a line: "PRT VTC", paths without spaces, CR LF.
    for (std::size_t at = text.find('\n') + 1; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::size_t space = text.find(' ', at);
        const std::string prt = folder + text.substr(at, space - at);
        std::size_t vtcEnd = end;
        while (vtcEnd > space && text[vtcEnd - 1] == '\r') {
            --vtcEnd;
        }
        const std::string vtc = folder + text.substr(space + 1, vtcEnd - space - 1);
        at = end + 1;
        const int file = open(vtc.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (file < 0 || fstat(file, &status) != 0) {
            fail(vtc);
        }
        close(file);
        if (faccessat(AT_FDCWD, vtc.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(vtc);
        }
        const std::string vtcFolder = vtc.substr(0, vtc.rfind('/'));
        if (folders.insert(vtcFolder).second &&
            faccessat(AT_FDCWD, vtcFolder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            fail(vtcFolder);
        }
        // Each PRT file is read whole once, to tell whether it reads as a
        // protocol; a pair that names it again asks only whether it is there.
        if (prts.insert(prt).second) {
            const int protocol = open(prt.c_str(), O_RDONLY | O_CLOEXEC);
            if (protocol < 0) {
                fail(prt);
            }
            readWhole(protocol, prt);
            close(protocol);
        } else if (faccessat(AT_FDCWD, prt.c_str(), F_OK, AT_EACCESS) != 0) {
            fail(prt);
        }
        ++pairs;
    }
    return pairs;
}

std::size_t floorProtocols(const fs::path &root, const fs::path &output,
                           const std::string &prtBytes) {
    const std::string out = output.string() + '/';
    std::size_t written = 0;
    walk(
        root,
        [&](int folder, const std::string &relative, const char *name, std::size_t length) {
            if (!endsWith(name, length, "_events.tsv")) {
                return;
            }
            const int events = openat(folder, name, O_RDONLY | O_CLOEXEC);
            if (events < 0) {
                fail(relative + name);
            }
            // Read for its cost alone; the bytes are dropped.
            readWhole(events, name);
            close(events);
            const std::string prt = out + relative + std::string(name, length - 4) + ".prt";
            // length - 4 cuts ".tsv", so sub-1_events.tsv becomes sub-1_events.prt. O_EXCL makes a
            // PRT file that is already there a failure, so the output must hold none of these from
            // an earlier run.
            const int file = open(prt.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (file < 0 ||
                write(file, prtBytes.data(), prtBytes.size()) !=
                    static_cast<ssize_t>(prtBytes.size()) ||
                close(file) != 0) {
                fail(prt);
            }
            ++written;
        },
        [&out](const std::string &relative) {
            // relative is empty for the root, so output itself is made first. mkdir makes one
            // level only, so output's parent must exist; a folder already there is accepted.
            if (mkdir((out + relative).c_str(), 0777) != 0 && errno != EEXIST) {
                fail(out + relative);
            }
        });
    return written;
}

namespace {

struct ListedPair {
    std::string prt;
    std::string vtc;
};

// The pairs of a list written as make writes it: the count's line, then a
// pair a line, "PRT VTC", paths without spaces, CR LF; each path made whole.
std::vector<ListedPair> pairsOf(const fs::path &listPath) {
    const int list = open(listPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (list < 0) {
        fail(listPath.string());
    }
    const std::string text = readWhole(list, listPath.string());
    close(list);
    const std::string folder = fs::absolute(listPath).parent_path().string() + '/';
    std::vector<ListedPair> pairs;
    for (std::size_t at = text.find('\n') + 1; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::size_t space = text.find(' ', at);
        std::size_t vtcEnd = end;
        while (vtcEnd > space && text[vtcEnd - 1] == '\r') {
            --vtcEnd;
        }
        pairs.push_back({folder + text.substr(at, space - at),
                         folder + text.substr(space + 1, vtcEnd - space - 1)});
        at = end + 1;
    }
    return pairs;
}

// check's questions of pairs [first, end), as floorCheck asks them; folders
// and prts: those this thread has asked of.
void askPairs(const std::vector<ListedPair> &pairs, std::size_t first, std::size_t end,
              std::set<std::string> &folders, std::set<std::string> &prts) {
    for (std::size_t i = first; i < end; ++i) {
        const ListedPair &pair = pairs[i];
        const int file = open(pair.vtc.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (file < 0 || fstat(file, &status) != 0) {
            fail(pair.vtc);
        }
        close(file);
        if (faccessat(AT_FDCWD, pair.vtc.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(pair.vtc);
        }
        const std::string vtcFolder = pair.vtc.substr(0, pair.vtc.rfind('/'));
        if (folders.insert(vtcFolder).second &&
            faccessat(AT_FDCWD, vtcFolder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            fail(vtcFolder);
        }
        if (prts.insert(pair.prt).second) {
            const int protocol = open(pair.prt.c_str(), O_RDONLY | O_CLOEXEC);
            if (protocol < 0) {
                fail(pair.prt);
            }
            readWhole(protocol, pair.prt);
            close(protocol);
        } else if (faccessat(AT_FDCWD, pair.prt.c_str(), F_OK, AT_EACCESS) != 0) {
            fail(pair.prt);
        }
    }
}

// pageBytes written to a new file at path in pieces of a megabyte, then removed.
void writePage(const std::string &path, std::size_t pageBytes) {
    const int page = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (page < 0) {
        fail(path);
    }
    const std::string piece(std::size_t{1} << 20, 'x');
    for (std::size_t left = pageBytes; left > 0;) {
        const std::size_t size = std::min(left, piece.size());
        if (write(page, piece.data(), size) != static_cast<ssize_t>(size)) {
            fail(path);
        }
        left -= size;
    }
    if (close(page) != 0 || unlink(path.c_str()) != 0) {
        fail(path);
    }
}

} // namespace

std::size_t floorReport(const fs::path &listPath, std::size_t pageBytes, unsigned threads) {
    const std::vector<ListedPair> pairs = pairsOf(listPath);
    threads = std::max(threads, 1U);
    // Runs of neighbours in the list, taken a few at a time, so that the
    // threads end together and a folder is seldom asked by two.
    constexpr std::size_t kTaken = 16;
    std::atomic<std::size_t> next{0};
    auto work = [&pairs, &next] {
        std::set<std::string> folders;
        std::set<std::string> prts;
        for (std::size_t first = next.fetch_add(kTaken); first < pairs.size();
             first = next.fetch_add(kTaken)) {
            askPairs(pairs, first, std::min(first + kTaken, pairs.size()), folders, prts);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread &worker : workers) {
        worker.join();
    }
    fs::path page = listPath;
    page.replace_extension(".floor-" + std::to_string(getpid()) + ".html");
    writePage(page.string(), pageBytes);
    return pairs.size();
}
