/*
 * Takes the host's strings to be UTF-8, so conversions are plain copies and only path separators
 * are ever rewritten.
 */
#include "host_interface/host_code_page.h"

#include <cstring>

unsigned hostCodePage() {
    return 65001;
}

bool hostCodePageHasLeadBytes() {
    return false;
}

bool isHostLeadByte(unsigned char /*c*/) {
    return false;
}

HostText hostTextFromUtf8(const char *utf8, std::size_t length, char *out, std::size_t capacity,
                          std::size_t *written) {
    // Equality is too long as well, because the terminator needs a byte: with a capacity of 256,
    // 255 bytes fit and 256 do not.
    if (length >= capacity) {
        return HostText::TooLong;
    }
    std::memcpy(out, utf8, length);
    out[length] = '\0';
    if (written != nullptr) {
        *written = length;
    }
    return HostText::Converted;
}

void toHostSeparators(char *path) {
    // UTF-8 has no byte 0x5C inside a character.
    for (char *c = path; *c != '\0'; ++c) {
        if (*c == '\\') {
            *c = '/';
        }
    }
}

bool utf8FromHostText(const std::string &text, std::string &utf8) {
    utf8 = text;
    return true;
}

std::string hostTextForDisplay(const std::string &utf8) {
    return utf8;
}
