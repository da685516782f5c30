#include "prtvtc_list/make/output_place.h"

namespace fs = std::filesystem;

fs::path outputPlace(const fs::path &studyFolder, const std::string &output) {
    // A path with a drive or a root of its own replaces the study's folder.
    return fs::absolute(studyFolder / fs::u8path(output)).lexically_normal();
}
