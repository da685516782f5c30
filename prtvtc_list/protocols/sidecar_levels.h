#pragma once

#include "events_format/events_sidecar.h"
#include "study_names/file_name.h"

#include <string>
#include <vector>

// The JSON sidecars of a study's events files, and BIDS's inheritance: a
// sidecar applies to the events files at and below its folder whose names
// hold all its entities, and for each column the nearest one that describes
// it wins (the deeper folder; in one folder the one with more entities).
struct Sidecar {
    std::string path; // relative to the study, with '/'
    std::vector<BidsEntity> entities;
    EventsSidecar content;
    std::string error; // when it could not be read as a sidecar
};

// What the sidecars say of one column for one events file.
struct ColumnLevels {
    const Sidecar *from = nullptr; // the sidecar that describes the column; null if none
    bool hasLevels = false;
    std::vector<std::string> levels;
    const Sidecar *broken = nullptr; // a sidecar that applies but could not be read
};

ColumnLevels levelsFor(const std::vector<Sidecar> &sidecars, const std::string &eventsPath,
                       const std::vector<BidsEntity> &entities, const std::string &column);
