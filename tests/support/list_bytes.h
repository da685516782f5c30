#pragma once

// How tests write lists as Windows tools do: from a text in UTF-8 with "\n"
// line ends to the bytes of an encoding and a kind of line end. Written apart
// from the plugin's reader, so that a test does not share its faults.
#include "list_format/byte_source.h"

#include <cstddef>
#include <string>

enum class ListBytes {
    Utf8,            // Notepad since 2019, Python, Qt 6, PowerShell 7
    Utf8WithMark,    // older Notepad "UTF-8", Excel
    Utf16LE,         // without a mark
    Utf16LEWithMark, // PowerShell 5's ">"
    Utf16BE,
    Utf16BEWithMark,
};

const char *nameOf(ListBytes encoding);

// text's "\n" replaced by lineEnd, then encoded.
std::string encodeList(const std::string &utf8, ListBytes encoding, const std::string &lineEnd);

// UTF-16 code units, as bytes in either order, for lists with broken units.
std::string utf16Units(const std::u16string &units, bool bigEndian);

// Hands out the bytes before failAt and then fails, on every pass over them,
// as a network share that drops at the same place does.
class FailingByteSource final : public ByteSource {
public:
    FailingByteSource(std::string bytes, std::size_t failAt);

    SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) override;
    bool rewind() override;

private:
    std::string bytes_;
    std::size_t failAt_;
    std::size_t position_ = 0;
};

// A relative path of a list as the host gets it: with '/' for '\\' on POSIX.
std::string hostSeparated(std::string relative);
