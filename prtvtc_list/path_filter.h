#pragma once

#include <string>
#include <vector>

// Which VTC files make chooses, by patterns on their paths relative to the
// study's folder, written with '/': '*' and '?' stand for any characters and
// any one character within a folder's name, '**' for any run of folders
// ("old/**", "**/run1.vtc"), without regard to the case of ASCII letters. A
// pattern without a '/' is matched against the file's name alone, at any
// depth ("*_THPGLMF2c.vtc"), as ignore files take it.
bool matchesPattern(const std::string &pattern, const std::string &path);

struct PathFilter {
    std::vector<std::string> include; // none: every path is included
    std::vector<std::string> exclude;

    // Taken when it matches some include pattern (or none is given) and no
    // exclude pattern.
    bool takes(const std::string &path) const;
    bool includes(const std::string &path) const; // by the include patterns alone

    // The patterns as typed, where on Windows '\' separates folders as '/' does.
    void takeSystemSeparators();
};

// Says of each pattern that chooses none of paths, or leaves none of them out,
// that it does (most likely it is mistyped), naming paths by noun ("VTC
// file"); returns how many did.
std::size_t sayIdlePatterns(const PathFilter &filter, const std::vector<std::string> &paths,
                            const char *noun);
