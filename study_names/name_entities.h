#pragma once

#include "study_names/file_name.h"

#include <string_view>
#include <utility>
#include <vector>

// An entity of a BIDS-style name, by its folded key and value (digits
// without their leading zeros), as views into the FileName it was read from.
using Entity = std::pair<std::string_view, std::string_view>;

// The name's entities, sorted, each once.
std::vector<Entity> entitiesOf(const FileName &name);

// Whether an entity of this key says how a derivative was made (its space,
// resolution, density, description, label, hemisphere) rather than which
// run it is: sub-01_task-faces_space-MNI_bold.vtc is the run of
// sub-01_task-faces_bold.vtc.
bool isDerivativeKey(std::string_view key);
