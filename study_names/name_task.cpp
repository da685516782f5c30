#include "study_names/name_task.h"

#include "study_names/name_label.h"

#include <algorithm>
#include <vector>

namespace {} // namespace

// How a piece counts for the steps: an owner's label by its kind alone, so
// that what follows S01 and S02 is one piece's follower; a run's label as
// itself, so that SCCAI after run1 and after run2 is a step.
std::string stepPieceOf(const FileName &name, const NamePiece &piece) {
    return piece.labelled && !isRunLabel(name, piece) ? '\1' + std::string(name.text(piece.kind))
                                                      : std::string(name.text(piece.text));
}

void ProcessingSteps::read(const FileName &name) {
    if (name.isBids()) {
        return;
    }
    const std::vector<NamePiece> &pieces = name.pieces();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].labelled) {
            continue; // a label is a run's or an owner's, never a step
        }
        const std::string text(name.text(pieces[i].text));
        std::string previous = stepPieceOf(name, pieces[i - 1]);
        const auto [seen, isNew] = before_.emplace(text, previous);
        if (!isNew && seen->second != previous) {
            steps_.insert(text);
        }
    }
}

void ProcessingSteps::take(ProcessingSteps &&other) {
    steps_.merge(other.steps_);
    for (auto &[text, previous] : other.before_) {
        const auto [seen, isNew] = before_.emplace(text, previous);
        if (!isNew && seen->second != previous) {
            steps_.insert(text);
        }
    }
}

bool isTaskEntity(const FileName &name, const NamePiece &piece) {
    return piece.entity && name.text(piece.kind) == "task";
}

bool isRunLabel(const FileName &name, const NamePiece &piece) {
    if (!piece.labelled) {
        return false;
    }
    const std::string_view kind = name.text(piece.kind);
    return kind == "run" || kind == "r" || kind.empty();
}

NameTask nameTaskOf(const FileName &name, const ProcessingSteps &steps) {
    const std::vector<NamePiece> &pieces = name.pieces();
    NameTask task;
    if (name.isBids()) {
        // A name of two task entities is of both: from the first to the last.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (isTaskEntity(name, pieces[i])) {
                task = {true, task.known ? task.first : i, i,
                        std::size_t{pieces[i].text.start} + pieces[i].text.length, pieces.size()};
            }
        }
        return task;
    }
    std::size_t stop = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (isRunLabel(name, pieces[i])) {
            stop = i;
            task.runPiece = i;
            task.known = true;
            break;
        }
    }
    if (!task.known) {
        task.runPiece = pieces.size();
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (!pieces[i].labelled && steps.isStep(name.text(pieces[i].text))) {
                stop = i;
                task.known = true;
                break;
            }
        }
    }
    if (!task.known) {
        // Another label after a word (block2 in S01_faces_block2_SCCAI) ends
        // the task where no step shows it sooner: a PRT name must take in at
        // least that much.
        bool word = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            word = word || !pieces[i].labelled;
            if (word && pieces[i].labelled) {
                stop = i;
                task.known = true;
                break;
            }
        }
    }
    if (!task.known) {
        return task;
    }
    task.first = stop;
    task.last = 0;
    for (std::size_t i = 0; i < stop; ++i) {
        if (!pieces[i].labelled) {
            task.first = std::min(task.first, i);
            task.last = i;
            task.end = std::size_t{pieces[i].text.start} + pieces[i].text.length;
        }
    }
    if (task.first == stop) {
        task.first = 1;
        task.last = 0; // no task words
    }
    return task;
}

std::string writtenTask(const FileName &name, const NameTask &task) {
    if (task.empty()) {
        return {};
    }
    const NamePiece &first = name.pieces()[task.first];
    const NamePiece &last = name.pieces()[task.last];
    if (name.isBids()) {
        // The value of its task entity: what follows task- as written.
        return std::string(name.writtenOf(first).substr(first.kind.length + 1));
    }
    return std::string(name.written().substr(first.written.start, std::size_t{last.written.start} +
                                                                      last.written.length -
                                                                      first.written.start));
}

NameGoesOn goesOnAfterPrefix(const FileName &name, std::size_t prefix,
                             const ProcessingSteps &steps) {
    for (const NamePiece &piece : name.pieces()) {
        if (piece.text.start >= prefix) {
            const std::string_view next = name.text(piece.text);
            return {next, !piece.labelled && !steps.isStep(next)};
        }
    }
    return {};
}

NameGoesOn goesOnBesideWords(const FileName &name, const FileName &prt,
                             const ProcessingSteps &steps) {
    std::vector<std::string> own;
    for (const NamePiece &piece : prt.pieces()) {
        own.push_back(comparableName(prt.writtenOf(piece)));
    }
    bool started = false;
    for (const NamePiece &piece : name.pieces()) {
        const bool held =
            std::find(own.begin(), own.end(), comparableName(name.writtenOf(piece))) != own.end();
        if (started && !held && !piece.labelled) {
            const std::string_view next = name.text(piece.text);
            return {next, !steps.isStep(next)};
        }
        started = started || held;
    }
    return {};
}
