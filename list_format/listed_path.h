#pragma once

#include "list_format/list_reader.h"

// A path as the host gets it: in its code page, at most kMaxListedPathLength bytes.
using HostPath = char[kMaxListedPathLength + 1];

// The path under which the host opens a listed VTC. A relative path is taken
// relative to the list file's folder, so that a list travels with its study;
// a path that starts with a separator (UNC paths among them) or with a drive
// letter and a colon goes to the host as listed, in the host's separators.
// False when the result would exceed kMaxListedPathLength.
bool resolveListedPath(const char *listPath, const char *listed, HostPath &resolved);

// Whether the host takes a listed path relative to the list file's folder:
// it starts with neither a separator nor a drive letter and a colon.
bool isRelativeListedPath(const char *listed);

// The list file's folder: its path up to and including the last separator.
// A reader of many pairs finds it once.
struct ListFolder {
    const char *path;
    std::size_t length;
};
ListFolder listFolderOf(const char *listPath);
bool resolveListedPath(const ListFolder &folder, const char *listed, HostPath &resolved);
// The same for a listed path of length bytes, which a reader knows already.
bool resolveListedPath(const ListFolder &folder, const char *listed, std::size_t length,
                       HostPath &resolved);
