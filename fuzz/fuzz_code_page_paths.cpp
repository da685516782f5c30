// Properties of the file-name utilities over arbitrary paths.
#include "fuzz/check.h"
#include "util/code_page_paths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The sizes are compared first because the subtraction would wrap around for a text shorter than
// end.
bool endsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the options and the rest is the path: a byte of 3 both strips the
    // extension and appends the dash.
    const unsigned flags = data[0];
    const std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
    // The functions take C strings, so the path is cut at the first NUL to compare their results
    // with the same text they saw.
    const std::string path = bytes.substr(0, bytes.find('\0'));
    const bool strip = (flags & 1U) != 0;
    const bool dash = (flags & 2U) != 0;

    const OwnedString whole = fileNameOf(path.c_str(), false, false);
    const OwnedString result = fileNameOf(path.c_str(), strip, dash);
    check(!whole == path.empty() && !result == path.empty(), "null exactly for an empty path");
    if (whole) {
        const std::string name = whole.get();
        check(name.find_first_of("/\\") == std::string::npos, "a file name has no separator");
        check(endsWith(path, name), "the file name ends the path");
        // For "dir/" the name is empty but not null, and the last separator is at 3 = 4 - 0 - 1.
        check(path.size() == name.size() ||
                  path.find_last_of("/\\") == path.size() - name.size() - 1,
              "the file name starts just after the last separator");
        std::string stem = result.get();
        if (dash) {
            check(endsWith(stem, "-"), "appendDash appends a dash");
            stem.pop_back();
        }
        check(name.compare(0, stem.size(), stem) == 0, "stripping keeps a prefix of the name");
        // With strip set, "a.b.vtc" may become "a.b" but not "a", and ".vtc" must stay whole
        // because its only dot is the first character.
        if (stem.size() != name.size()) {
            check(strip && stem.size() >= 1 && name[stem.size()] == '.' &&
                      name.find('.', stem.size() + 1) == std::string::npos,
                  "only the last dot, never the first character, starts the extension");
        }
    }

    const OwnedString without = withoutExtension(path.c_str());
    check(without != nullptr, "withoutExtension always answers");
    const std::string stem = without.get();
    if (path.empty()) {
        check(stem == "''", "an empty name gives two apostrophes");
    } else {
        check(path.compare(0, stem.size(), stem) == 0, "withoutExtension keeps a prefix");
        // For "a.b/run" nothing may go: cutting at the dot would remove ".b/run", which reaches
        // across a separator.
        const std::string removed = path.substr(stem.size());
        check(removed.empty() ||
                  (removed[0] == '.' && removed.find_first_of("/\\") == std::string::npos),
              "only an extension of the last component is removed");
    }
    // This holds for an empty path as well, where the result is the two apostrophes followed by
    // .vtc.
    const OwnedString with = withExtension(path.c_str(), ".vtc");
    check(with != nullptr && std::string(with.get()) == stem + ".vtc",
          "withExtension is withoutExtension followed by the suffix");
    return 0;
}
