#include "study_names/run_identity.h"

#include "study_names/path_parts.h"

std::uint64_t runIdentityOf(std::string_view path, const FileName &name,
                            const std::vector<Entity> &entities, const NameTask &task) {
    TextHash hash;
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
    if (task.runPiece < name.pieces().size()) {
        const NamePiece &run = name.pieces()[task.runPiece];
        return hash.add(stem.substr(0, std::size_t{run.text.start} + run.text.length)).value();
    }
    return hash.add(stem.substr(0, task.known ? task.end : stem.size())).value();
}
