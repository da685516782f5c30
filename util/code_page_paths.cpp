#include "util/code_page_paths.h"

#include "host_interface/host_code_page.h"

#include <cstring>
#include <new>

namespace {

// Start of the last path component: just after the last separator. In a
// double-byte code page the trail byte of a character may equal '\\' (the
// last byte of 表 in code page 932 does), and is never a separator.
const char *lastComponent(const char *path, const char *end) {
    const bool hasLeadBytes = hostCodePageHasLeadBytes();
    if (!hasLeadBytes) {
        for (const char *p = end; p != path; --p) {
            if (isPathSeparator(p[-1])) {
                return p;
            }
        }
        return path;
    }
    const char *start = path;
    for (const char *p = path; p != end; ++p) {
        if (isHostLeadByte(static_cast<unsigned char>(*p)) && p + 1 != end) {
            ++p;
        } else if (isPathSeparator(*p)) {
            start = p + 1;
        }
    }
    return start;
}

// End of the component without its extension. A leading dot names the file
// (".prt") rather than starting an extension, so only a later one counts.
const char *extensionStart(const char *component, const char *end) {
    for (const char *p = end; p > component + 1;) {
        --p;
        if (*p == '.') {
            return p;
        }
    }
    return end;
}

OwnedString joined(const char *first, std::size_t firstLength, const char *second,
                   std::size_t secondLength) {
    OwnedString result(new (std::nothrow) char[firstLength + secondLength + 1]);
    if (result) {
        std::memcpy(result.get(), first, firstLength);
        std::memcpy(result.get() + firstLength, second, secondLength);
        result[firstLength + secondLength] = '\0';
    }
    return result;
}

} // namespace

OwnedString fileNameOf(const char *path, bool stripExtension, bool appendDash) {
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    const char *end = path + std::strlen(path);
    const char *name = lastComponent(path, end);
    const char *nameEnd = stripExtension ? extensionStart(name, end) : end;
    const char *dash = appendDash ? "-" : "";
    return joined(name, static_cast<std::size_t>(nameEnd - name), dash, std::strlen(dash));
}

std::size_t fileNameOffset(const char *path, std::size_t length) {
    return static_cast<std::size_t>(lastComponent(path, path + length) - path);
}

OwnedString withoutExtension(const char *name) {
    if (name == nullptr || *name == '\0') {
        static const char kNoName[] = "''";
        return joined(kNoName, sizeof kNoName - 1, "", 0);
    }
    const char *end = name + std::strlen(name);
    const char *stemEnd = extensionStart(lastComponent(name, end), end);
    return joined(name, static_cast<std::size_t>(stemEnd - name), "", 0);
}

OwnedString withExtension(const char *name, const char *suffix) {
    const OwnedString stem = withoutExtension(name);
    if (!stem) {
        return nullptr;
    }
    return joined(stem.get(), std::strlen(stem.get()), suffix, std::strlen(suffix));
}
