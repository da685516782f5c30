#include "prtvtc_list/study_walk.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/tool_platform.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <system_error>
#include <type_traits>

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
        if (!shows_ || (files & 0xFFU) != 0) {
            return;
        }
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
    Clock::time_point next_;
};

// Whether name has extension, in any case, after a name of its own.
template <typename Char>
bool hasExtension(const std::basic_string<Char> &name, const char *extension) {
    return name.size() > std::strlen(extension) && endsWithFolded(name, extension);
}

// A name as the system writes it, in UTF-8: on POSIX it is already.
template <typename String> std::string utf8Of(const String &name) {
    if constexpr (std::is_same_v<typename String::value_type, char>) {
        return name;
    } else {
        return fs::path(name).u8string();
    }
}

// The last name of a path as the system writes it, after either separator
// that Windows takes.
template <typename String> String lastNameOf(const String &path) {
    using Char = typename String::value_type;
    const Char separators[] = {Char('/'), Char(fs::path::preferred_separator), Char()};
    return path.substr(path.find_last_of(separators) + 1);
}

template <typename String> bool isSourceData(const String &name) {
    return name.size() == std::strlen("sourcedata") && endsWithFolded(name, "sourcedata");
}

struct Folder {
    fs::path path;
    std::string relative; // "" for the study's folder, else ending in '/'
};

class StudyWalk {
public:
    StudyWalk(StudyFiles &files, const std::string &skipped) : files_(files), skipped_(skipped) {}

    // Searches folder and what is under it; false when folder itself cannot be.
    bool walk(const fs::path &folder, std::error_code &failure);

private:
    // Takes folder's files and adds its subfolders to pending_; failure says
    // when it cannot be read (what was read before that is kept).
    void read(const Folder &folder, std::error_code &failure);

    StudyFiles &files_;
    const std::string &skipped_;
    Progress progress_;
    std::size_t seen_ = 0;
    std::map<FolderIdentity, std::string> searched_; // and the path it was searched by
    std::vector<Folder> pending_;                    // the last is searched next
};

bool StudyWalk::walk(const fs::path &folder, std::error_code &failure) {
    pending_.push_back({folder, ""});
    while (!pending_.empty()) {
        const Folder current = std::move(pending_.back());
        pending_.pop_back();
        const bool top = current.relative.empty();
        FolderIdentity identity{};
        if (folderIdentityOf(current.path, identity, failure)) {
            const auto [first, isNew] = searched_.emplace(identity, current.relative);
            if (!isNew) {
                files_.reachedAgain.push_back({current.relative, first->second});
                continue;
            }
            read(current, failure);
        }
        if (failure) {
            if (top) {
                return false;
            }
            files_.unreadable.push_back({current.relative, failure.message()});
            failure.clear();
        }
    }
    return true;
}

void StudyWalk::read(const Folder &folder, std::error_code &failure) {
    const std::size_t firstSubfolder = pending_.size();
    fs::directory_iterator it(folder.path, failure);
    for (; !failure && it != fs::directory_iterator(); it.increment(failure)) {
        progress_.seen(++seen_);
        // The name alone, as the system writes it: most files of a study are
        // neither VTC nor PRT files, and are told apart with no conversion.
        const fs::path::string_type name = lastNameOf(it->path().native());
        std::error_code notThere; // a link to nothing is no file of the study
        if (it->is_directory(notThere)) {
            std::string relative = folder.relative + utf8Of(name) + '/';
            if (name[0] == '.' || isHiddenFolder(it->path())) {
                files_.hidden.push_back(std::move(relative));
            } else if (isSourceData(name)) {
                files_.sourceData.push_back(std::move(relative));
            } else if (relative != skipped_) {
                pending_.push_back({it->path(), std::move(relative)});
            }
            continue;
        }
        std::vector<std::string> *kind = hasExtension(name, ".vtc")           ? &files_.vtcs
                                         : hasExtension(name, ".prt")         ? &files_.prts
                                         : hasExtension(name, "_events.tsv")  ? &files_.events
                                         : hasExtension(name, "_events.json") ? &files_.sidecars
                                                                              : nullptr;
        if (kind == nullptr) {
            continue;
        }
        if (it->is_regular_file(notThere)) {
            kind->push_back(folder.relative + utf8Of(name));
        } else if (kind == &files_.vtcs && it->is_symlink(notThere) &&
                   !fs::exists(it->path(), notThere)) {
            files_.vtcs.push_back(folder.relative + utf8Of(name));
            files_.vtcLinksToNothing.push_back(files_.vtcs.back());
        }
    }
    // Searched in the order of their names: the first is taken last from pending_.
    std::sort(pending_.begin() + static_cast<std::ptrdiff_t>(firstSubfolder), pending_.end(),
              [](const Folder &a, const Folder &b) { return a.relative > b.relative; });
}

} // namespace

bool walkStudy(const fs::path &folder, StudyFiles &files, std::string &error,
               const std::string &skipped) {
    std::error_code failure;
    if (!StudyWalk(files, skipped).walk(folder, failure)) {
        error = "cannot search " + folder.u8string() + ": " + failure.message();
        return false;
    }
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
