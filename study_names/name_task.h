#pragma once

#include "study_names/file_name.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// What a study's lab names show of their pieces: one that stands after two
// different pieces (SCCAI in motor_SCCAI and motor_imagery_SCCAI, or after
// run1 and after run2) is a processing step's, not a task's. An owner's
// labels of one kind count as one piece, so that motor in S01_motor_SCCAI
// and S02_motor_SCCAI is a task and no step.
class ProcessingSteps {
public:
    // A VTC file's name; BIDS-style names show nothing.
    void read(const FileName &name);
    // Whether a folded piece is a processing step's.
    bool isStep(std::string_view piece) const { return steps_.count(std::string(piece)) != 0; }
    // What other read of names of its own, as though this had read them: a
    // step is a piece seen after two pieces, whichever read them.
    void take(ProcessingSteps &&other);

private:
    std::unordered_set<std::string> steps_;
    std::unordered_map<std::string, std::string> before_; // the piece seen before each one
};

// The task a file's name says, read one way by make, check and the report.
// Of a BIDS-style name, its task entity's value (of a name with two, both). Of a lab's name, its
// words that are not labels, before its run label (run1, Run01, r1, runA, or a bare number), or, in
// a name without one, before its first processing step, or without one either, before its first
// label: P01_nback_run1_SCCAI is nback, motor_imagery_run1_SCCAI_3DMCTS is motor_imagery,
// faces_block2 is faces. A name with none of them says no task.
struct NameTask {
    bool known = false;       // the name says where its task ends
    std::size_t first = 0;    // the task's first and last word, as pieces of the
    std::size_t last = 0;     // name; none where first > last
    std::size_t end = 0;      // where the task ends in the stem: what a PRT name must take in
    std::size_t runPiece = 0; // the run label's piece, or the number of pieces
    bool empty() const { return !known || first > last; }
};

NameTask nameTaskOf(const FileName &name, const ProcessingSteps &steps);

// The task as written in the name ("motor_imagery"), or "".
std::string writtenTask(const FileName &name, const NameTask &task);

// How a piece counts for the steps when another stands after it.
std::string stepPieceOf(const FileName &name, const NamePiece &piece);

// Whether a piece of a BIDS-style name is its task entity.
bool isTaskEntity(const FileName &name, const NamePiece &piece);

// Whether a labelled piece is a run's label: of kind run or r, or a number
// alone (faces_1).
bool isRunLabel(const FileName &name, const NamePiece &piece);

// How a run's name goes on after what a PRT name took of it: the next piece
// ("" where none follows), and whether that is a word that could be a
// task's (no label, no processing step): left in motor_left after motor,
// where run1 of motor_run1 or SCCAI of motor_SCCAI leave no doubt.
struct NameGoesOn {
    std::string_view next; // folded, into the name
    bool word = false;
};

// After the first prefix characters of its stem.
NameGoesOn goesOnAfterPrefix(const FileName &name, std::size_t prefix,
                             const ProcessingSteps &steps);

// Beside a PRT name whose words stand anywhere in it: its first unlabelled
// piece after the first of them that the PRT name lacks.
NameGoesOn goesOnBesideWords(const FileName &name, const FileName &prt,
                             const ProcessingSteps &steps);
