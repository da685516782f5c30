#pragma once

#include "study_names/whose_protocol.h"

#include <cstddef>
#include <string>
#include <vector>

// Which PRT file a VTC file of a study gets. Paths are relative to the
// study's folder, with '/' between folders, in UTF-8. Names are read as
// study_names reads them: as words (name_words.h), compared in any alphabet
// without regard to case or Unicode form (unicode_fold.h), labels by kind and
// number (run-1 is run-01, S1 is S01, runA a run), a name's task one way
// (name_task.h).
//
// The principle: a PRT file may serve a VTC file only when everything that
// tells it apart from the study's other PRT files is found in the VTC file's
// path. So:
//
// Its folders. Each folder on the PRT file's path, or word of one, that says
// whose it is (study_names/whose_protocol.h: one that some VTC path holds, as
// a folder, a word of a folder or name, or an entity's value, or a label of a
// kind that VTC paths' folders carry) must be in the VTC file's path:
// PRT/Mueller/ serves VTC/Mueller/ only, PRT/P03/ serves VTC/P03_scan1/,
// patients/S01/ needs both. Besides, a PRT file serves only the VTC files
// under the nearest folder, at or above its own, that holds VTC files at any
// depth (its scope).
//
// Its name. When both names are BIDS-style, every word of the PRT file's
// name (each entity, and each other word; only a last "events" is none) must
// be in the VTC's name, and the run's task in the PRT file's path:
// sub-01_faces.prt is no motor run's, sub-01_task-faces_run1.prt no run2's,
// sub-01_run-1_events.prt no run's of a task; its specificity is the number
// of its words. Otherwise its name without extension must begin the VTC's
// and end there or between two words, and, for a lab's name, take in the
// whole of the run's task (name_task.h: motor_imagery in
// motor_imagery_run1_SCCAI.vtc, nback in P01_nback_run1_SCCAI.vtc). So
// motor.prt serves motor_run1_SCCAI.vtc, never motor_imagery_run1_SCCAI.vtc.
// Besides, a lab's name of up to four words serves it when the VTC's path
// holds each of them, in its name or folders and in any order, its name
// saying no other label of their kinds, and the PRT file's path holds the
// run's task: P01/nback_run1.prt for P01_nback_run1_SCCAI.vtc,
// JD_faces_run1.prt for JD/faces_run1_SCCAI.vtc, faces/run1.prt for
// faces_run1_SCCAI.vtc. A lab name's specificity is its number of words.
//
// Choice: of the matching PRT files that serve the VTC file, the nearest
// (the most leading folders shared with the VTC's folder), then one matched
// by words of a BIDS-style name before one matched by prefix, then the most
// specific, then the one whose own folders the VTC's path holds the most
// words of, then one whose name is the VTC's in every way. A tie on all of
// these leaves the VTC file out, and so does a nearest one that is less
// specific than another one farther away: nearness and names disagree, and
// neither can be trusted.
//
// Where the runs that get one PRT file by its start or words go on after it
// in different ways, the ones that go on with a word (no run's number, no
// processing step) are left out: which of them the PRT file is for cannot be
// told (motor_left.vtc and motor_imagery.vtc for motor.prt;
// run1_faces_SCCAI.vtc and run1_motor_SCCAI.vtc for run1.prt).
//
// Siblings: a PRT file that serves several runs (a task's for the study, a
// subject's, a session's) is not given to the runs it could serve when more
// of them have a protocol of their own (one that serves that run alone):
// their own protocol is most likely missing.
//
// A run that none serves is told the PRT file that came nearest
// (nearest_protocol.h).

struct Pairing {
    enum Outcome {
        Paired,
        NoMatch,            // no PRT file's name fits
        BelongsElsewhere,   // prt fits, but is owner's: another subject's, session's or folder's
        Tie,                // prt and rival fit equally well
        NearerLessSpecific, // prt is nearest, rival farther but more specific
        UnlikeSiblings,     // prt serves several runs, most of which have their own
        OtherTask,          // prt fits the start of the name, but is named for another task
        UnclearTask,        // prt fits the start of the name; otherVtc's goes on otherwise
    } outcome = NoMatch;
    std::size_t prt = 0;      // index into the PRT files; for all but NoMatch, and a near miss
    std::size_t rival = 0;    // for Tie and NearerLessSpecific
    std::size_t otherVtc = 0; // for UnclearTask: index into the VTC files
    // For BelongsElsewhere: whose prt is, as the folders that say it, each
    // ending in '/' ("Mueller/", "patients/S01/"), or its scope. For
    // OtherTask: the run's task, as written.
    std::string owner;
    // The run's task as its name says it (study_names/name_task.h), as
    // written; "" where its name says none.
    std::string task;
    // For NoMatch: prt came nearest (make/nearest_protocol.h), and the word
    // of its name that the VTC file's path lacks ("" where it holds them
    // all, and the name does not begin the run's).
    bool nearMiss = false;
    std::string lacking;
};

// Whose the PRT files are, as the study's VTC paths say it: what the
// pairing reads, and what --explain shows.
// The paths are read on the tool's threads, or on this one where threads is 1.
FolderOwners ownersOfStudy(const std::vector<std::string> &vtcs, unsigned threads = 0);

// One pairing for each VTC file, in their order. Time grows with the number
// of files, not with their product: the PRT files are indexed once. The runs
// are paired on the tool's threads (task_threads.h), or on this one where
// threads is 1; the pairings are the same.
std::vector<Pairing> pairProtocols(const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts, unsigned threads = 0);
// The same, with the owners read of those VTC files (ownersOfStudy).
std::vector<Pairing> pairProtocols(const FolderOwners &owners, const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts, unsigned threads = 0);
