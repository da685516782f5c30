#include "study_names/run_owner.h"

#include "study_names/file_name.h"
#include "study_names/name_label.h"

namespace {

bool isSessionKind(const std::string &kind) {
    return kind == "ses" || kind == "sess" || kind == "session";
}

void readFolders(std::string_view path, RunOwner &owner) {
    bool subjectFound = false;
    bool sessionFound = false;
    for (std::size_t start = 0, slash = path.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = path.find('/', start)) {
        const std::string_view name = path.substr(start, slash - start);
        NameLabel label;
        if (!labelOf(name, label)) {
            continue;
        }
        const std::string folder(path.substr(0, slash + 1));
        if (!sessionFound && (isSessionKind(label.kind) ||
                              (subjectFound && label.kind != "sub" && label.kind != "run"))) {
            owner.session = std::string(name);
            owner.sessionFolder = folder;
            sessionFound = true;
        } else if (!subjectFound && !isSessionKind(label.kind) && label.kind != "run") {
            owner.subject = std::string(name);
            owner.subjectFolder = folder;
            subjectFound = true;
        }
    }
}

} // namespace

RunOwner runOwnerOf(std::string_view vtcPath, const ProcessingSteps &steps) {
    RunOwner owner;
    readFolders(vtcPath, owner);
    const FileName name(vtcPath);
    if (name.isBids()) {
        for (const NamePiece &piece : name.pieces()) {
            if (!piece.entity) {
                continue;
            }
            const std::string_view key = name.text(piece.kind);
            const std::string value(name.writtenOf(piece).substr(piece.kind.length + 1));
            if (key == "sub" && owner.subject.empty()) {
                owner.subject = "sub-" + value;
            } else if (key == "ses" && owner.session.empty()) {
                owner.session = "ses-" + value;
            } else if (key == "task") {
                owner.task = value;
            } else if (key == "run") {
                owner.run = value;
            }
        }
        return owner;
    }
    const NameTask task = nameTaskOf(name, steps);
    owner.task = writtenTask(name, task);
    if (task.runPiece < name.pieces().size()) {
        owner.run = std::string(name.writtenOf(name.pieces()[task.runPiece]));
    }
    return owner;
}
