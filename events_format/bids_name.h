#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entities of a BIDS file name: its pieces "key-value" before the suffix,
// so sub-01_ses-02_task-faces_run-1_events.tsv holds sub 01, ses 02, task
// faces and run 1. Labels are compared as written, as BIDS compares them.
struct BidsEntity {
    std::string key;
    std::string value;
    bool operator==(const BidsEntity &other) const {
        return key == other.key && value == other.value;
    }
};

std::vector<BidsEntity> bidsEntitiesOf(std::string_view fileName);

// The value of key among entities, or "".
std::string bidsValueOf(const std::vector<BidsEntity> &entities, std::string_view key);

// Whether every one of part is among whole: a sidecar applies to the files
// whose names hold all its entities.
bool holdsAll(const std::vector<BidsEntity> &whole, const std::vector<BidsEntity> &part);
