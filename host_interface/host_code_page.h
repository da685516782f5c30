#pragma once

#include <cstddef>
#include <string>

// The host's 8-bit strings are in its code page: on Windows the process's ANSI
// code page, on POSIX UTF-8. With the module lookup, this is where the targets
// differ; the list's own encodings are decoded by the list reader.

// 65001 (UTF-8) on POSIX.
unsigned hostCodePage();

// True in Windows' double-byte code pages (932, 936, 949, 950), whose trail
// bytes may equal '\\' or '/' and must never be taken for separators.
bool hostCodePageHasLeadBytes();
// True when c begins a two-byte character in the host's code page.
bool isHostLeadByte(unsigned char c);

enum class HostText {
    Converted,
    // A character the code page lacks. It is never replaced by a similar one,
    // which would name another file.
    OutsideCodePage,
    TooLong,
};

// Valid UTF-8 of length bytes into out, NUL-terminated, in at most capacity
// bytes with the terminator; the bytes before it into written, when given.
HostText hostTextFromUtf8(const char *utf8, std::size_t length, char *out, std::size_t capacity,
                          std::size_t *written = nullptr);

// A listed path in the form the host opens: on POSIX, where no one names a
// file with a backslash, a '\\' of a list made on Windows separates folders
// as '/' does, and becomes one. Windows takes both as they are.
void toHostSeparators(char *path);

// For the list tool, which takes paths from its command line (host strings)
// and from the file system (UTF-8). False when text is not valid there.
bool utf8FromHostText(const std::string &text, std::string &utf8);
// For messages only: characters the code page lacks become '?'.
std::string hostTextForDisplay(const std::string &utf8);
