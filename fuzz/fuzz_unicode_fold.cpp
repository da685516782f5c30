// Properties of folding names over arbitrary bytes.
#include "fuzz/check.h"
#include "study_names/unicode_fold.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Well-formed UTF-8 sequence length at text[at], 0 for a byte that starts
// none: written apart from the folding's own decoder, as the oracle.
std::size_t sequenceLength(const std::string &text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned secondLow = 0x80;
    unsigned secondHigh = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < secondLow || byte(at + 1) > secondHigh) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The bytes of text that are no part of well-formed UTF-8, in their order.
std::string strayBytes(const std::string &text) {
    std::string stray;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            stray += text[at];
            ++at;
        } else {
            at += length;
        }
    }
    return stray;
}

std::string asciiCaseFlipped(std::string text) {
    for (char &c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            c = static_cast<char>(c ^ 0x20);
        }
    }
    return text;
}

std::string asciiLowered(std::string text) {
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string name(reinterpret_cast<const char *>(data), size);
    const std::string folded = foldedName(name);

    check(foldedName(folded) == folded, "a folded name folds to itself");
    check(strayBytes(folded) == strayBytes(name), "bytes that are no UTF-8 are kept, in order");
    check(foldedName(asciiCaseFlipped(name)) == folded, "the case of ASCII letters is no matter");
    std::string appended = "prefix";
    appendFoldedName(name, appended);
    check(appended == "prefix" + folded, "appending appends the folded name alone");
    if (isAsciiOnly(name)) {
        check(folded == asciiLowered(name), "an ASCII name has its letters lowered, no more");
    }
    // 0xFF is never part of UTF-8: marks do not reach across it, nor does it
    // change how what stands around it is read.
    const std::size_t stop = name.find('\xff');
    if (stop != std::string::npos) {
        check(folded ==
                  foldedName(name.substr(0, stop)) + '\xff' + foldedName(name.substr(stop + 1)),
              "a stray byte splits a name in two parts folded alone");
    }
    return 0;
}
