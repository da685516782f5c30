/*
 * Hashes the folder and the parts of a VTC name that tell runs apart, fed in a fixed order since
 * the hash depends on it.
 */
#include "study_names/run_identity.h"

#include "study_names/path_parts.h"

std::uint64_t runIdentityOf(std::string_view path, const FileName &name,
                            const std::vector<Entity> &entities, const NameTask &task) {
    TextHash hash;
    // The explicit length keeps the NUL, which a plain literal would lose; it ends the folder
    // part.
    hash.add(folderPartOf(path)).add(std::string_view("\0", 1));
    if (name.isBids()) {
        for (const Entity &entity : entities) {
            if (!isDerivativeKey(entity.first)) {
                hash.add(entity.first).add("-").add(entity.second).add("_");
            }
        }
        return hash.value();
    }
    const std::string_view stem(name.stem());
    std::size_t end = task.known ? task.end : stem.size();
    if (task.runPiece < name.pieces().size()) {
        const NamePiece &run = name.pieces()[task.runPiece];
        // A run label overrides the task's end: in motor_run1_SCCAI it starts at 6 with length 4,
        // so "motor_run1" is hashed.
        end = std::size_t{run.text.start} + run.text.length;
    }
    hash.add(stem.substr(0, end));
    // Each label after it tells runs apart too (faces_block1, faces_block2),
    // where the words after the task are processing steps (SCCAI).
    for (const NamePiece &piece : name.pieces()) {
        if (piece.labelled && piece.text.start >= end) {
            hash.add("\x1f").add(name.text(piece.kind)).add("-").add(name.text(piece.value));
        }
    }
    return hash.value();
}
