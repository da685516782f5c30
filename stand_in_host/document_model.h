#pragma once

#include "stand_in_host/vtc_file.h"

#include <optional>
#include <string>

// What the stand-in host holds while a plugin runs: whether a VMR document is
// current, how its open-file dialog answers, and the VTC linked to the VMR.
struct DocumentModel {
    bool vmrOpen = false;
    std::optional<std::string> openFileAnswer; // cancelled when empty
    std::optional<VtcFile> linkedVtc;
};

DocumentModel &documentModel();
