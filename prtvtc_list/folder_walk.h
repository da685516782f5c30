#pragma once

#include "prtvtc_list/folder_listing.h"

#include <filesystem>
#include <memory>
#include <string>

// A walk of a folder tree on threads that knows nothing of what it looks
// for: it is handed a sieve (which files to keep, which folders to pass over)
// and a visitor (what to do with them). It follows links to folders, searches
// a folder reached a second time (the same folder by the file system's
// identity) only once, so that no file is found twice and no loop stops it,
// says which folders it could not read, and shows its progress on a terminal.
// What the visitor is told does not depend on the threads: every folder in
// the order of its path, each by the first path that reaches it in that
// order, as one thread walking alone would find them.

// Which entries the walk keeps.
class WalkSieve {
public:
    // A folder the sieve passes over, by the reason it gives; kSearch searches it.
    static constexpr int kSearch = -1;

    WalkSieve() = default;
    WalkSieve(const WalkSieve &) = delete;
    WalkSieve &operator=(const WalkSieve &) = delete;
    virtual ~WalkSieve() = default;

    // The ends of the names of the files to keep, in lower case, compared
    // without regard to the case of ASCII letters; null-terminated. Every
    // other file is dropped as its folder is read.
    virtual const char *const *fileSuffixes() const = 0;
    // Whether the walk searches a subfolder of this name: kSearch, or a
    // reason of the sieve's own (0 and up) to pass it over.
    virtual int searches(const std::string &name, const FolderEntry &entry) const = 0;
};

// What a visitor notes of a folder on the walk's thread, while it is open.
class FolderNotes {
public:
    FolderNotes() = default;
    FolderNotes(const FolderNotes &) = delete;
    FolderNotes &operator=(const FolderNotes &) = delete;
    virtual ~FolderNotes() = default;
};

// What the walk does with what it keeps.
class WalkVisitor {
public:
    WalkVisitor() = default;
    WalkVisitor(const WalkVisitor &) = delete;
    WalkVisitor &operator=(const WalkVisitor &) = delete;
    virtual ~WalkVisitor() = default;

    // On the thread that read the folder, while it is open: what is worth
    // asking of its files there (null: nothing). Called from several threads
    // at once, each for a folder of its own.
    virtual std::unique_ptr<FolderNotes> noteOn(const OpenFolder & /*folder*/,
                                                const FolderListing & /*listing*/) const {
        return nullptr;
    }

    // On the walk's caller, folder by folder in the order of their paths.
    // relative is the folder's path from the top, with '/', "" for the top
    // and else ending in '/'. listing holds its kept files (and subfolders,
    // which the walk tells of by the calls that follow); notes, what noteOn
    // noted.
    virtual void visitFiles(const std::string &relative, const FolderListing &listing,
                            const FolderNotes *notes) = 0;
    // A subfolder the sieve passed over, by its reason (relative ends in '/').
    virtual void passedOver(const std::string &relative, int reason) = 0;
    // A folder that could not be read, or whose listing broke off after what
    // visitFiles was handed: the system's reason.
    virtual void unreadable(const std::string &relative, const std::string &reason) = 0;
    // A folder reached again through a link, and the path it was searched by
    // ("" for the top).
    virtual void reachedAgain(const std::string &relative, const std::string &searchedAs) = 0;
};

// Walks the folder top, skipping the subfolder skipped where given (relative,
// with '/', ending in '/'). The folders are read on threads (0: as many as
// defaultWalkThreads says), which hides the round trip of each folder on a
// network share. False, with the system's reason in error, when top itself
// cannot be searched. On a terminal, a walk that takes more than a second
// shows how many files it has seen, on one line of standard error that it
// rewrites.
bool walkFolders(const std::filesystem::path &top, const WalkSieve &sieve, WalkVisitor &visitor,
                 std::string &error, const std::string &skipped = {}, unsigned threads = 0);

// The processors the system offers, up to the most that a walk gains from.
unsigned defaultWalkThreads();
