/*
 * Stores a VTC as four magic bytes, a version, the header record and then the voxel bytes, and
 * reads it back. Loading and saving walk the same order, so a change to one needs the same change
 * in the other. Version and header are copied as they lie in memory, which ties the files to this
 * byte order and record layout.
 */
#include "stand_in_host/vtc_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace {

constexpr char kMagic[4] = {'S', 'V', 'T', 'C'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kPreambleSize = sizeof kMagic + sizeof kVersion;

bool replaceFile(const std::string &from, const std::string &to) {
#if defined(_WIN32)
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

} // namespace

std::optional<VtcFile> VtcFile::load(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::uint32_t version = 0;
    // This size check covers both copies below; a file of exactly this size loads with empty data.
    if (bytes.size() < kPreambleSize + sizeof(VtcHeaderRecord) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    std::memcpy(&version, bytes.data() + sizeof kMagic, sizeof version);
    if (version != kVersion) {
        return std::nullopt;
    }
    VtcFile vtc;
    std::memcpy(&vtc.header, bytes.data() + kPreambleSize, sizeof vtc.header);
    vtc.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kPreambleSize + sizeof vtc.header),
                    bytes.end());
    return vtc;
}

bool VtcFile::save(const std::string &path) const {
    // The temporary stays in path's folder, so the rename need not cross file systems. The process
    // id keeps two processes apart, but saves of one path within a process share the name and must
    // not overlap.
    const std::string temporary = path + ".saving-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char *>(&kVersion), sizeof kVersion);
        out.write(reinterpret_cast<const char *>(&header), sizeof header);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so a write that fails only then still shows in the check
        // below.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (!replaceFile(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

VtcFile exampleVtc(std::size_t voxelBytes) {
    VtcFile vtc;
    auto *bytes = reinterpret_cast<unsigned char *>(&vtc.header);
    for (std::size_t i = 0; i < sizeof vtc.header; ++i) {
        // The cast keeps the low byte: i = 8 gives 255, i = 9 gives 286, stored as 30.
        bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    }
    std::memset(vtc.header.protocolName, 0, sizeof vtc.header.protocolName);
    vtc.data.resize(voxelBytes);
    for (std::size_t i = 0; i < voxelBytes; ++i) {
        vtc.data[i] = static_cast<char>(i * 13 + 5);
    }
    return vtc;
}
