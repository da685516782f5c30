/*
 * Puts a PRT text on disk after one look at what its path holds. A folder is refused, a file of
 * the very same bytes ends as Unchanged, and a PRT file that differs is refused unless replace is
 * set. What remains goes to WholeFile, which gets the same status and, in kPrtKind, the check
 * startsAsPrt.
 */
#include "prtvtc_list/protocols/prt_file.h"

#include "prtvtc_list/messages.h"
#include "prtvtc_list/whole_file.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// A PRT file starts with its version, after spaces and line breaks.
bool startsAsPrt(const std::string &start, std::string &why) {
    std::size_t at = start.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // Blank text gives npos, cut to size() here because compare throws when it starts past the
    // end.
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
    // One look at what is there decides; the write asks no more of it.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        why = path.u8string() + " is a folder; it is left as it is";
        return false;
    }
    if (fs::is_regular_file(status)) {
        std::string bytes;
        // One byte beyond the text is asked for, so that a file that holds the text and then more
        // does not pass as equal.
        if (readStart(path, text.size() + 1, bytes) && bytes == text) {
            outcome = PrtWrite::Unchanged;
            return true;
        }
        if (startsAsPrt(bytes, why) && !replace) {
            why = path.u8string() + " exists and differs; --replace replaces it";
            return false;
        }
    }
    WholeFile file(kPrtKind);
    WholeFile::Outcome written = WholeFile::Outcome::Written;
    WholeFile::Prepare how;
    how.makeFolder = true;
    how.status = &status;
    if (!file.prepare(path, why, how) || !file.commit(text, written, why)) {
        return false;
    }
    outcome = written == WholeFile::Outcome::Replaced ? PrtWrite::Replaced : PrtWrite::Written;
    return true;
}
