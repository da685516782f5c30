/*
 * Reduces a name to its set of entities, and tells the keys that describe a derivative, which must
 * be given folded, from the others.
 */
#include "study_names/name_entities.h"

#include <algorithm>
#include <array>

std::vector<Entity> entitiesOf(const FileName &name) {
    std::vector<Entity> entities;
    for (const NamePiece &piece : name.pieces()) {
        if (piece.entity) {
            entities.emplace_back(name.text(piece.kind), name.text(piece.value));
        }
    }
    // unique drops only neighbours, so it needs the sort, which also makes the order in the name
    // irrelevant.
    std::sort(entities.begin(), entities.end());
    entities.erase(std::unique(entities.begin(), entities.end()), entities.end());
    return entities;
}

bool isDerivativeKey(std::string_view key) {
    static constexpr std::array<std::string_view, 6> kDerivative = {"space", "res",   "den",
                                                                    "desc",  "label", "hemi"};
    return std::find(kDerivative.begin(), kDerivative.end(), key) != kDerivative.end();
}
