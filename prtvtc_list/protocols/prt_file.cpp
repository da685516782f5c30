#include "prtvtc_list/protocols/prt_file.h"

#include "prtvtc_list/messages.h"
#include "prtvtc_list/whole_file.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// A PRT file starts with its version, after spaces and line breaks.
bool startsAsPrt(const std::string &start, std::string &why) {
    std::size_t at = start.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    at = std::min(start.find_first_not_of(" \t\r\n", at), start.size());
    if (start.compare(at, 12, "FileVersion:") != 0) {
        why = "is not a PRT file";
        return false;
    }
    return true;
}

const FileKind kPrtKind{"PRT file", "PRT file", ".prt", startsAsPrt};

} // namespace

bool writePrtFile(const fs::path &path, const std::string &text, bool replace, PrtWrite &outcome,
                  std::string &why) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        why = path.u8string() + " is a folder; it is left as it is";
        return false;
    }
    if (fs::is_regular_file(path, error)) {
        std::string bytes;
        if (readStart(path, text.size() + 1, bytes) && bytes == text) {
            outcome = PrtWrite::Unchanged;
            return true;
        }
        if (startsAsPrt(bytes, why) && !replace) {
            why = path.u8string() + " exists and differs; --replace replaces it";
            return false;
        }
    }
    fs::create_directories(path.parent_path(), error);
    if (error) {
        why = "cannot write " + path.u8string() + ": " + error.message();
        return false;
    }
    WholeFile file(kPrtKind);
    WholeFile::Outcome written = WholeFile::Outcome::Written;
    if (!file.prepare(path, why) || !file.commit(text, written, why)) {
        return false;
    }
    outcome = written == WholeFile::Outcome::Replaced ? PrtWrite::Replaced : PrtWrite::Written;
    return true;
}
