#include "prtvtc_list/whole_file.h"

#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/messages.h"

#include <algorithm>
#include <cstdint>

#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path &path) {
    return path.u8string();
}

struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

bool startsAsList(const std::string &start, std::string &why) {
    MemoryByteSource source(start.data(), start.size());
    PairReader reader(source, "");
    int count = 0;
    if (reader.readCount(count) != CountRead::Read) {
        why = "is not a PRT-VTC list: it does not start with the number of pairs";
        return false;
    }
    return true;
}

} // namespace

bool readStart(const fs::path &path, std::size_t limit, std::string &bytes) {
    errno = 0;
    const OpenFile file(openForReading(path));
    if (!file) {
        return false;
    }
    bytes.resize(limit);
    bytes.resize(std::fread(bytes.data(), 1, limit, file.get()));
    return std::ferror(file.get()) == 0;
}

bool readWhole(const fs::path &path, std::string &bytes) {
    errno = 0;
    const OpenFile file(openForReading(path));
    if (!file) {
        return false;
    }
    // Read straight into a buffer as large as most files that are read whole
    // (events files, sidecars): no buffer of the C library's to size with an
    // fstat and copy through.
    static_cast<void>(std::setvbuf(file.get(), nullptr, _IONBF, 0));
    bytes.clear();
    char buffer[64 * 1024];
    for (std::size_t got = sizeof buffer; got == sizeof buffer;) {
        got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
    }
    return std::ferror(file.get()) == 0;
}

const FileKind kListKind{"list", "PRT-VTC list", ".txt", startsAsList};

// Why path may not be replaced by a file of this kind, or empty when it may.
std::string WholeFile::whyNotReplaceable(const fs::path &path, bool &exists,
                                         const fs::file_status *known) const {
    std::error_code error;
    const fs::file_status status = known != nullptr ? *known : fs::status(path, error);
    exists = fs::exists(status);
    if (!exists) {
        return {};
    }
    if (fs::is_directory(status)) {
        return shown(path) + " is a folder; give the " + kind_.noun + " a file name";
    }
    std::string why;
    std::string start;
    if (!fs::is_regular_file(status)) {
        why = "is no ordinary file";
    } else if (!readStart(path, std::size_t{64} * 1024, start)) {
        why = "cannot be read (" + systemReason() + ")";
    } else if (kind_.startsAsOne(start, why)) {
        return {};
    }
    return shown(path) + " " + why + "; it is left as it is";
}

WholeFile::~WholeFile() {
    if (!committed_ && !temporary_.empty()) {
        file_.reset();
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        // The folders made for it go too, each if nothing else came into it.
        for (fs::path folder = temporary_.parent_path(); !madeFrom_.empty();
             folder = folder.parent_path()) {
            if (!fs::remove(folder, ignored) || folder == madeFrom_ ||
                !folder.has_relative_path()) {
                break;
            }
        }
    }
}

bool WholeFile::prepare(const fs::path &path, std::string &error) {
    return prepare(path, error, Prepare());
}

bool WholeFile::prepare(const fs::path &path, std::string &error, const Prepare &how) {
    path_ = path;
    if (foldedAscii(path.extension().u8string()) != kind_.extension) {
        error = shown(path) + ": a " + kind_.name + " is a " + kind_.extension + " file";
        return false;
    }
    error = whyNotReplaceable(path, exists_, how.status);
    if (!error.empty()) {
        return false;
    }
    backup_ = path;
    backup_ += ".bak";
    bool backupExists = false;
    if (exists_) {
        error = whyNotReplaceable(backup_, backupExists);
        if (!error.empty()) {
            error += std::string(" (where the previous ") + kind_.noun + " would be kept)";
            return false;
        }
    }
    static const std::string suffix = ".writing-" + std::to_string(getpid());
    temporary_ = path;
    temporary_ += suffix;
    errno = 0;
    file_.reset(createNewFile(temporary_));
    if (!file_ && errno == ENOENT && how.makeFolder && !exists_) {
        // Its folder is made only when it is not there: most are, or were
        // made for a file before.
        std::error_code failure;
        for (fs::path folder = path.parent_path();
             folder.has_relative_path() && !fs::exists(folder, failure);
             folder = folder.parent_path()) {
            madeFrom_ = folder;
        }
        fs::create_directories(path.parent_path(), failure);
        if (failure) {
            error = "cannot write " + shown(path) + ": " + failure.message();
            temporary_.clear();
            return false;
        }
        errno = 0;
        file_.reset(createNewFile(temporary_));
    }
    if (!file_) {
        error = "cannot write " + shown(path) + ": " + systemReason();
        temporary_.clear();
        return false;
    }
    return true;
}

bool WholeFile::holdsExactly(const std::string &text) const {
    if (!exists_) {
        return false;
    }
    // A file of another size differs, without a read: a page of many
    // megabytes is read only when it may be the same.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path_, error);
    if (!error && size != text.size()) {
        return false;
    }
    // One byte more than the text, so that a longer file differs too.
    std::string bytes;
    return readStart(path_, text.size() + 1, bytes) && bytes == text;
}

bool WholeFile::commit(const std::string &text, Outcome &outcome, std::string &error) {
    errno = 0;
    const std::size_t allowed = std::min(text.size(), writeLimit_);
    bool written = std::fwrite(text.data(), 1, allowed, file_.get()) == allowed &&
                   std::fflush(file_.get()) == 0;
    if (written && allowed < text.size()) {
        written = false;
        errno = ENOSPC;
    }
    const int writeError = errno;
    const bool closed = std::fclose(file_.release()) == 0;
    if (!written || !closed) {
        error = "cannot write " + shown(path_) + ": " + systemReason(written ? errno : writeError);
        return false; // the temporary file goes; the old list stays as it was
    }
    return finish(holdsExactly(text), outcome, error);
}

bool WholeFile::append(const char *bytes, std::size_t size, std::string &error) {
    errno = 0;
    const std::size_t room = writeLimit_ > appended_ ? writeLimit_ - appended_ : 0;
    const std::size_t allowed = std::min(size, room);
    bool written = std::fwrite(bytes, 1, allowed, file_.get()) == allowed;
    appended_ += allowed;
    if (written && allowed < size) {
        written = false;
        errno = ENOSPC;
    }
    if (!written) {
        error = "cannot write " + shown(path_) + ": " + systemReason();
    }
    return written;
}

bool WholeFile::commitAppended(Outcome &outcome, std::string &error) {
    errno = 0;
    const bool flushed = std::fflush(file_.get()) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file_.release()) == 0;
    if (!flushed || !closed) {
        error = "cannot write " + shown(path_) + ": " + systemReason(flushed ? errno : writeError);
        return false;
    }
    return finish(holdsTheTemporary(), outcome, error);
}

bool WholeFile::holdsTheTemporary() const {
    if (!exists_) {
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path_, error);
    if (error || size != fs::file_size(temporary_, error) || error) {
        return false;
    }
    const OpenFile file(openForReading(path_));
    const OpenFile written(openForReading(temporary_));
    if (!file || !written) {
        return false;
    }
    constexpr std::size_t kStep = std::size_t{64} * 1024;
    std::vector<char> ours(kStep);
    std::vector<char> theirs(kStep);
    for (;;) {
        const std::size_t got = std::fread(theirs.data(), 1, kStep, file.get());
        if (std::fread(ours.data(), 1, kStep, written.get()) != got ||
            !std::equal(theirs.begin(), theirs.begin() + static_cast<std::ptrdiff_t>(got),
                        ours.begin())) {
            return false;
        }
        if (got < kStep) {
            return std::ferror(file.get()) == 0 && std::ferror(written.get()) == 0;
        }
    }
}

bool WholeFile::finish(bool same, Outcome &outcome, std::string &error) {
    if (same) {
        outcome = Outcome::Unchanged;
        return true; // the destructor removes the temporary file
    }
    std::error_code failure;
    if (exists_) {
        fs::remove(backup_, failure);
        if (!failure) {
            fs::rename(path_, backup_, failure);
        }
        if (failure) {
            error = std::string("cannot keep the previous ") + kind_.noun + " as " +
                    shown(backup_) + ": " + failure.message();
            return false;
        }
    }
    fs::rename(temporary_, path_, failure);
    if (failure) {
        error = "cannot write " + shown(path_) + ": " + failure.message();
        if (exists_) {
            std::error_code ignored;
            fs::rename(backup_, path_, ignored);
        }
        return false;
    }
    committed_ = true;
    outcome = exists_ ? Outcome::Replaced : Outcome::Written;
    return true;
}
