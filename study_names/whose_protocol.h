#pragma once

#include "study_names/file_name.h"
#include "study_names/name_task.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Whose a PRT file is, as the paths of a study's VTC files (or of a list's)
// tell it. Names are read as words (name_words.h). A folder on the PRT
// file's path, or a word of its name, says whose the file is when some VTC
// file's path holds it (as a folder, a word of a folder's or of the file's
// name, or an entity's value: baseline in ses-baseline), compared as
// name_label.h compares names (S1 is S01, Mueller is MUELLER), or when it
// carries a label of a kind that some VTC path's folders carry too (S01,
// where S02 and S03 hold runs and S01's are not there yet; P03 beside
// P04_scan1), or a subject's or session's label where the folders carry
// such labels of another kind (S01 where the runs are in sub01/ and sub02/). The PRT file then
// serves only VTC files whose path holds it, wherever it stands: PRT/Mueller/ serves VTC/Mueller/,
// PRT/P03/ serves VTC/P03_scan1/, patients/S01/ needs both. Folders whose names no VTC path holds
// (PRT, protocols) say nothing. Where the VTC paths write one label in two ways (sub-1 and
// sub-001), they are two names.
class FolderOwners {
public:
    FolderOwners() = default;
    // Its sets view texts of its own store, which a move keeps in place and a
    // copy would not.
    FolderOwners(const FolderOwners &) = delete;
    FolderOwners &operator=(const FolderOwners &) = delete;
    FolderOwners(FolderOwners &&) = default;
    FolderOwners &operator=(FolderOwners &&) = default;

    // A VTC file's path; or its folders alone, each followed by '/'.
    void addVtcPath(std::string_view path);
    // The paths other took, as though they had been added here, before
    // either is settled: the paths of a study can be taken in parts at once.
    void take(FolderOwners &&other);
    // Once every VTC file's path is in.
    void settle();

    // The form in which this study compares a name or a word.
    std::string keyOf(std::string_view name) const;
    // Whether a folder (or a word of one) of this name on a PRT file's path
    // says whose it is.
    bool saysWhose(std::string_view name) const;
    // The keys of what a path holds: each folder's name, each word of a
    // folder's and of the file's name, each entity's value. A path of folders
    // alone ends in '/'.
    std::vector<std::string> keysOf(std::string_view path) const;
    // Whether the VTC paths' folders write this label in two ways (sub-1 and
    // sub-001): there, it is compared as written.
    bool writesTwoWays(std::string_view label) const;
    // Which pieces of the VTC files' names are processing steps.
    const ProcessingSteps &steps() const { return steps_; }

private:
    void addText(std::string_view text, bool ofFolder);

    std::deque<std::string> store_;                // what the views below show
    std::unordered_set<std::string_view> folders_; // VTC folders' names and words, as written
    std::unordered_set<std::string_view> words_;   // the words of VTC files' names, as written
    std::string lastFolders_;                      // of the last path added
    std::unordered_set<std::string> names_;        // all of them, as this study compares names
    std::unordered_set<std::string> kinds_;        // the kinds of the folders' labelled ones
    std::unordered_set<std::string> twoWays_;      // labels that VTC paths write in two ways
    ProcessingSteps steps_;
};

// A folder on a PRT file's path that says whose it is: its name, and its key.
struct OwnerFolder {
    std::string_view name;
    std::string key;
    bool whole = true; // the folder's whole name, not a word of it
};

// The folders of a PRT file's folder part that say whose it is, in order.
std::vector<OwnerFolder> ownerFoldersOf(const FolderOwners &owners, std::string_view prtFolders);

// Whose the PRT files of one folder are, as a study's pairing compares it.
struct ProtocolOwners {
    std::vector<std::string> keys; // of the folders (or words of them) that say whose
    // Those of whole folders: a key that stands for two folders (PRT/1/1/)
    // must be held twice.
    std::vector<std::string> wholeFolderKeys;
    std::string shown; // those folders as shown: "Mueller/", "patients/S01/"
    // The keys of each folder's name and words, folder by folder: a tie is
    // broken by those below the folders a VTC file shares.
    std::vector<std::vector<std::string>> folderKeys;
};

ProtocolOwners protocolOwnersOf(const FolderOwners &owners, std::string_view prtFolders);

// What a VTC file's path holds, as FolderOwners::keysOf reads it, for paths
// that come folder by folder: the keys of the folders are read once for each
// folder, those of the name only when asked for (most PRT files say no
// owner).
class RunPathKeys {
public:
    explicit RunPathKeys(const FolderOwners &owners) : owners_(owners) {}
    // The next path; it must outlive the questions about it.
    void read(std::string_view vtcPath);
    bool holds(const std::string &key) const;
    // Whether it holds key at least as often as a PRT file's path names it in
    // whole folders (times): PRT/1/1/ wants a 1 twice, which VTC/2/1/ lacks.
    bool holdsAsOften(const std::string &key, std::size_t times) const;
    // Whether the path holds every owner's key: the PRT files may serve it.
    bool holdsOwners(const ProtocolOwners &owners) const;
    // How many keys of the owners' folders from this one on (below those the
    // VTC file shares) the path holds.
    std::size_t folderWordsHeld(const ProtocolOwners &owners, std::size_t fromFolder) const;

private:
    void readName() const;
    // How many times the path holds key, in its folders and its name.
    std::size_t count(const std::string &key) const;

    const FolderOwners &owners_;
    std::string_view path_;
    std::string folders_;
    bool known_ = false;
    std::vector<std::string> folderKeys_;
    mutable bool nameRead_ = false;
    mutable std::vector<std::string> nameKeys_;
};

// A labelled piece of the PRT file's name (an entity, run1) that says it is
// another run's: the VTC file's name holds pieces of the same kind but none
// with the same label (as written, where owners say the study writes the
// label two ways: sub-1 is not sub-001 there). Null when none does; vtcPiece
// then names the VTC's first piece of that kind.
const NamePiece *clashingPiece(const FileName &prt, const FileName &vtc, const NamePiece *&vtcPiece,
                               const FolderOwners *owners = nullptr);

// Whether the VTC file's name holds a label of a kind of the PRT name's
// labels with another value (as written, where owners say the study writes
// the label two ways): where a PRT name's words are looked for anywhere in
// the run's name, run1 is no proof for a name of run2 and run1.
bool saysAnotherLabel(const FileName &prt, const FileName &vtc,
                      const FolderOwners *owners = nullptr);

// Whether a PRT file's path holds a word of a run's task (folded, as FileName
// folds a name's pieces): as a word of its name but a last events, an
// entity's value there (faces of task-faces), or a word of its folders. make
// and check ask it the same way: motor_run1.prt holds no imagery of
// motor_imagery_run1_SCCAI.vtc.
bool prtPathHolds(const FileName &prt, std::string_view prtPath, std::string_view word);

// The other way: the first word of the run's task (its name's task as
// nameTaskOf read it: a task entity by its value, or a lab name's words)
// that the PRT file's path lacks; null where it holds them all. So
// motor_run1.prt is not motor_imagery_run1_SCCAI.vtc's, and
// sub-01_run-1_events.prt no run's of a task.
const NamePiece *runTaskWordLacked(const FileName &prt, std::string_view prtPath,
                                   const FileName &vtc, const NameTask &task);

// Where a listed PRT file's name or folders say it is another run's than the
// VTC file's: "the PRT file's name says run-1, the VTC file's run-2". "" when
// nothing says so. A labelled piece of the PRT file's name (an entity, run1)
// clashes with the VTC file's name when that holds pieces of the same kind
// but none with the same label; a word before the first label of a lab's
// name (motor in motor_run1), when the VTC file's path does not hold it; an
// owning folder, when the VTC file's path does not hold it. Paths with '/'
// between folders.
std::string anotherRunsProtocol(const FolderOwners &owners, std::string_view prtPath,
                                std::string_view vtcPath);

// The same for the pairs of a list one after another, which come folder by
// folder: what the folders of the last pair's paths are is kept.
class AnotherRunsReader {
public:
    explicit AnotherRunsReader(const FolderOwners &owners) : owners_(owners), vtcKeys_(owners) {}
    AnotherRunsReader(const AnotherRunsReader &) = delete; // prtOwners_ views prtFolders_
    AnotherRunsReader &operator=(const AnotherRunsReader &) = delete;
    std::string of(std::string_view prtPath, std::string_view vtcPath);

private:
    std::string folderClash(std::string_view prtFolders, std::string_view vtcPath);

    const FolderOwners &owners_;
    bool prtKnown_ = false;
    std::string prtFolders_;
    std::vector<OwnerFolder> prtOwners_; // its names in prtFolders_
    RunPathKeys vtcKeys_;
};
