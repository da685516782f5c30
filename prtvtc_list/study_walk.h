#pragma once

#include "prtvtc_list/folder_walk.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A folder of the study that the walk did not search, and why not.
struct UnsearchedFolder {
    std::string folder; // relative to the study's folder, with '/', ending in '/'
    std::string reason; // for one that cannot be read: the system's reason;
                        // for one reached again: the path it was searched by
};

// The VTC and PRT files of a study, found in one walk of its folder, and the
// folders it did not search. Paths are relative to the folder, with '/'
// between folders, in UTF-8. Links to folders are followed; a folder reached
// a second time (the same folder by the file system's identity, through a
// link) is not searched again, so that no file is found twice and no loop
// stops the walk. Hidden folders (a name beginning with '.', and on Windows
// the hidden attribute) are not searched: they hold a version control
// system's or a sync tool's copies; nor are folders named sourcedata, which
// hold a BIDS dataset's files before their conversion (copies of its events
// files, say), unless the walk starts in one.
struct StudyFiles {
    std::vector<std::string> vtcs; // links named *.vtc to nothing among them
    // The links named *.vtc that point to nothing (a dataset's file whose
    // content has not been fetched): no file the host can open.
    std::vector<std::string> vtcLinksToNothing;
    std::vector<std::string> prts;
    std::vector<std::string> events;      // BIDS events files: NAME_events.tsv
    std::vector<std::string> sidecars;    // and their JSON sidecars: NAME_events.json
    std::vector<std::string> prtsAsText;  // NAME.prt.txt: PRT files saved with a second extension
    std::vector<std::string> eventsAsCsv; // NAME_events.csv: events files saved by a spreadsheet
    std::vector<UnsearchedFolder> unreadable;
    std::vector<UnsearchedFolder> reachedAgain;
    std::vector<std::string> hidden;     // ending in '/'
    std::vector<std::string> sourceData; // ending in '/'
};

// What a command asks of each VTC and PRT file while the walk has its folder
// open (make: whether the host can open and save a VTC file, and whether a
// PRT file reads), on the walk's threads, asked there by name on the open
// folder.
class StudyLook {
public:
    StudyLook() = default;
    StudyLook(const StudyLook &) = delete;
    StudyLook &operator=(const StudyLook &) = delete;
    virtual ~StudyLook() = default;

    // A folder's VTC and PRT files, by their places in its listing's entries.
    struct FilesOfFolder {
        std::vector<std::size_t> vtcs;
        std::vector<std::size_t> prts;
    };
    // On the thread that read the folder: notes on those files. Called from
    // several threads at once, each for a folder of its own.
    virtual std::unique_ptr<FolderNotes> lookAt(const OpenFolder &folder,
                                                const FolderListing &listing,
                                                const FilesOfFolder &files) const = 0;
    // In the order of StudyFiles::vtcs, and of StudyFiles::prts, once for
    // each: its folder's notes (null where lookAt noted nothing), and its
    // place in that folder's listing.
    virtual void takeVtc(const FolderNotes *notes, std::size_t entry) = 0;
    virtual void takePrt(const FolderNotes *notes, std::size_t entry) = 0;
};

// False, with the system's reason in error, when the folder itself cannot be
// searched. skipped, when given, is a folder under it that is not searched
// (relative, with '/', ending in '/'): where the tool writes. The folders are
// read on threads (0: as many as defaultWalkThreads says); what the walk
// finds does not depend on them: subfolders are taken in the order of their
// names, so that which of two paths to one folder is searched depends neither
// on the system nor on the threads. look, where given, is asked of each VTC
// and PRT file on the walk's threads.
bool walkStudy(const std::filesystem::path &folder, StudyFiles &files, std::string &error,
               const std::string &skipped = {}, unsigned threads = 0, StudyLook *look = nullptr);
