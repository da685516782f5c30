#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// Which PRT file belongs to a VTC file of a study: the one whose name without
// extension is a prefix of the VTC's, ending there or at '_', '-' or '.'
// (run1.prt for run1_SCCAI_3DMCTS.vtc, not for run10_SCCAI.vtc), without
// regard to the case of ASCII letters. Of several, the nearest wins: the one
// whose folder shares the most leading folders with the VTC's; then the
// longest name. Paths are relative to the study's folder.

struct ProtocolMatch {
    enum Outcome { Found, None, Tie } outcome = None;
    std::filesystem::path prt;   // when Found
    std::filesystem::path rival; // when Tie: another as good as prt
};

ProtocolMatch matchProtocol(const std::filesystem::path &vtc,
                            const std::vector<std::filesystem::path> &prts);

// True when the extension of path is extension ('.vtc', say) in any case.
bool hasExtension(const std::filesystem::path &path, const char *extension);
