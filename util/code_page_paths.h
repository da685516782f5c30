#pragma once

#include <cstddef>
#include <memory>

// Names derived from file paths in the host's code page, byte by byte. Both
// '/' and '\\' separate components: the host runs on Windows, where neither can
// be part of a name. Only the second byte of a double-byte character is never
// taken for a separator.

inline bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}

// A newly allocated, NUL-terminated string that its owner releases; null when
// the routine has no result or no memory was left.
using OwnedString = std::unique_ptr<char[]>;

// The last component of path, without its extension when stripExtension is
// set and followed by "-" when appendDash is set; null for a null or empty path.
OwnedString fileNameOf(const char *path, bool stripExtension, bool appendDash);

// Where the last component of the length bytes of path begins: just after
// its last separator, or 0.
std::size_t fileNameOffset(const char *path, std::size_t length);

// The path without the extension of its last component; "''" for a null or
// empty name.
OwnedString withoutExtension(const char *name);

// withoutExtension(name) followed by suffix, which must not be null.
OwnedString withExtension(const char *name, const char *suffix);
