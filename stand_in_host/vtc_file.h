#pragma once

#include "host_interface/vtc_header_record.h"

#include <optional>
#include <string>
#include <vector>

// The stand-in host's own VTC form: a magic and a version, the 832-byte header
// record, then the voxel data, kept byte for byte.
struct VtcFile {
    VtcHeaderRecord header{};
    std::vector<char> data;

    // Empty for a file that is missing, short or not of this form.
    static std::optional<VtcFile> load(const std::string &path);

    // Writes a temporary file beside path and renames it over path, so that an
    // interrupted save never leaves a half-written VTC.
    bool save(const std::string &path) const;
};

// An example VTC with a patterned header, no protocol and voxelBytes of data.
VtcFile exampleVtc(std::size_t voxelBytes);
