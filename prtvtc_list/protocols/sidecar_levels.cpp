/*
 * Goes through the sidecars once, keeping the nearest match so far, and reads the levels only from
 * the final one. The result points into the caller's vector, which must outlive it unchanged.
 */
#include "prtvtc_list/protocols/sidecar_levels.h"

#include "prtvtc_list/tool_paths.h"

#include <algorithm>
#include <tuple>

ColumnLevels levelsFor(const std::vector<Sidecar> &sidecars, const std::string &eventsPath,
                       const std::vector<BidsEntity> &entities, const std::string &column) {
    const std::string folder(folderOf(eventsPath));
    ColumnLevels found;
    std::tuple<std::size_t, std::size_t> nearest{};
    for (const Sidecar &sidecar : sidecars) {
        const std::string own(folderOf(sidecar.path));
        // A sidecar at the study's root has an empty folder, which is a prefix of every other.
        if (folder.compare(0, own.size(), own) != 0 || !holdsAll(entities, sidecar.entities)) {
            continue;
        }
        if (!sidecar.error.empty()) {
            found.broken = &sidecar;
            continue;
        }
        // Folder length decides before entity count: (7, 1) beats (0, 3).
        const std::tuple<std::size_t, std::size_t> nearness{own.size(), sidecar.entities.size()};
        if (sidecar.content.describes(column) && (found.from == nullptr || nearness > nearest)) {
            found.from = &sidecar;
            nearest = nearness;
        }
    }
    if (found.from != nullptr) {
        found.hasLevels = found.from->content.levelsOf(column, found.levels);
    }
    return found;
}
