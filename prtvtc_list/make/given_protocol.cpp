#include "prtvtc_list/make/given_protocol.h"

#include "prt_format/prt_reader.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/whole_file.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// No PRT file is near this size, and a VTC file given in its place may be far
// larger: no more than this is read of it.
constexpr std::size_t kLargestPrtFile = std::size_t{16} * 1024 * 1024;

std::string readersReason(const PrtDocument &document) {
    return (document.errorLine > 0 ? "line " + std::to_string(document.errorLine) + ": "
                                   : std::string()) +
           document.error;
}

} // namespace

std::string whyNoGivenProtocol(const fs::path &path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        return "it is a folder";
    }
    if (error) {
        return error.message();
    }
    if (!fs::is_regular_file(status)) {
        return "it is not a file"; // a device or a pipe, which could be read for ever
    }
    std::string bytes;
    if (!readStart(path, kLargestPrtFile + 1, bytes)) {
        return systemReason();
    }
    const bool tooLarge = bytes.size() > kLargestPrtFile;
    if (tooLarge) {
        bytes.resize(kLargestPrtFile);
    }
    const PrtDocument document = readPrt(bytes);
    // Of a file too large, only a first line that is no PRT file's is the
    // reader's to tell: what fails further on may be where the reading stopped.
    if (!document.readable && (!tooLarge || document.errorLine == 1)) {
        return readersReason(document);
    }
    return tooLarge ? "larger than 16 MiB, far too large for a PRT file" : std::string();
}
