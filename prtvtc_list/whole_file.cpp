/*
 * Reads files up to a limit, and writes a file through a temporary one beside it, which is renamed
 * into place once it is complete. A WholeFile goes through prepare, which checks the target and
 * creates the temporary file, then through either one commit or a run of append calls ended by
 * commitAppended. Both endings close the temporary file, compare it with what the target holds and
 * leave the renames to finish. The destructor removes whatever did not become the file, going by
 * committed_ and temporary_.
 */
#include "prtvtc_list/whole_file.h"

#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/tool_platform.h"

#include <algorithm>
#include <cstdint>

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only the leading count is parsed, so a start cut off in the middle of a pair is judged like a
// whole list.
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

namespace {

// The limit is tested before each read of up to 64 KiB, so bytes can end well above it: with a
// limit of 10, one read may bring in all of a 100-byte file. The loop goes on at exactly limit,
// which is what lets a larger file be told from one that just fits.
bool readAll(const FileForReading &file, std::size_t limit, std::string &bytes) {
    bytes.clear();
    if (!file.isOpen()) {
        return false;
    }
    char buffer[64 * 1024];
    while (bytes.size() <= limit) {
        const long got = file.read(buffer, sizeof buffer);
        if (got <= 0) {
            return got == 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// Up to size bytes, as many as the file holds: -1 on an error.
long readUpTo(const FileForReading &file, char *buffer, std::size_t size) {
    std::size_t filled = 0;
    // One read may give fewer bytes than asked before the end of the file. Filling the buffer
    // makes a short result mean the end, which holdsTheTemporary relies on.
    while (filled < size) {
        const long got = file.read(buffer + filled, size - filled);
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<long>(filled);
}

} // namespace

bool readFileBytes(const fs::path &path, std::size_t limit, std::string &bytes) {
    const FileForReading file(path);
    return readAll(file, limit, bytes);
}

bool readHostFileBytes(const char *hostPath, std::size_t limit, std::string &bytes) {
    const FileForReading file(hostPath);
    return readAll(file, limit, bytes);
}

bool readListedFileBytes(const OpenFolder &folder, const char *name, std::size_t limit,
                         std::string &bytes) {
    const FileForReading file(folder, name);
    return readAll(file, limit, bytes);
}

bool readStart(const fs::path &path, std::size_t limit, std::string &bytes) {
    errno = 0;
    const bool read = readFileBytes(path, limit, bytes);
    // readAll may have read past limit; callers of readStart get no more than they asked for.
    bytes.resize(std::min(bytes.size(), limit));
    return read;
}

bool readWhole(const fs::path &path, std::string &bytes) {
    errno = 0;
    return readFileBytes(path, bytes.max_size() - 1, bytes);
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
    // Each failed check leaves its words in why for the shared message below. The type comes
    // first, so that a pipe or device is turned away without being opened.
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
    // prepare empties temporary_ when it could not create the file, so a file of that name made by
    // another is not removed here.
    if (!committed_ && !temporary_.empty()) {
        // Closed before the removal, since Windows may refuse to remove a file that is still open.
        file_.reset();
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        // The folders made for it go too, each if nothing else came into it.
        for (fs::path folder = temporary_.parent_path(); !madeFrom_.empty();
             folder = folder.parent_path()) {
            // With madeFrom_ a/b and the file a/b/c/x.txt, c goes first, then a/b, and the climb
            // stops there. fs::remove fails on a folder that is not empty, which ends it sooner.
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
    // finish removes an old backup, so that must be of this kind too. With no file to replace, the
    // backup is not touched and needs no check.
    if (exists_) {
        error = whyNotReplaceable(backup_, backupExists);
        if (!error.empty()) {
            error += std::string(" (where the previous ") + kind_.noun + " would be kept)";
            return false;
        }
    }
    // The process number keeps two runs apart: process 4711 writes list.txt as
    // list.txt.writing-4711. Lying in the same folder, it can be renamed into place without a
    // copy.
    static const std::string suffix = ".writing-" + std::to_string(processId());
    temporary_ = path;
    temporary_ += suffix;
    errno = 0;
    file_.reset(createNewFile(temporary_));
    if (!file_ && errno == ENOENT && how.makeFolder && !exists_) {
        // Its folder is made only when it is not there: most are, or were
        // made for a file before.
        std::error_code failure;
        // Must run before create_directories, while the missing folders can still be told. For
        // a/b/c/x.txt where only a exists, madeFrom_ is first a/b/c, then a/b, where the climb
        // ends.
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
    // Only a limit set by failWritesAfter makes allowed smaller than the text; the cut write is
    // then reported as a full disk.
    if (written && allowed < text.size()) {
        written = false;
        errno = ENOSPC;
    }
    // Kept because fclose may change errno, and the first failure is the one to tell.
    const int writeError = errno;
    // release gives up ownership first: the stream is gone after fclose even when that fails, and
    // FileCloser must not close it again.
    const bool closed = std::fclose(file_.release()) == 0;
    if (!written || !closed) {
        error = "cannot write " + shown(path_) + ": " + systemReason(written ? errno : writeError);
        return false; // the temporary file goes; the old list stays as it was
    }
    return finish(holdsExactly(text), outcome, error);
}

bool WholeFile::append(const char *bytes, std::size_t size, std::string &error) {
    errno = 0;
    // With a limit of 100 and 80 bytes appended, 20 are left, so a piece of 30 is cut to 20 and
    // fails. The comparison keeps the unsigned subtraction from wrapping.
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
    // Appended bytes may still be in the stream's buffer, so a full disk can show only here or at
    // the close.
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
    // error is tested twice because the second file_size call overwrites the result of the first.
    if (error || size != fs::file_size(temporary_, error) || error) {
        return false;
    }
    const FileForReading file(path_);
    const FileForReading written(temporary_);
    if (!file.isOpen() || !written.isOpen()) {
        return false;
    }
    constexpr std::size_t kStep = std::size_t{64} * 1024;
    std::vector<char> ours(kStep);
    std::vector<char> theirs(kStep);
    for (;;) {
        const long got = readUpTo(file, theirs.data(), kStep);
        // got is tested for an error first: two failed reads would both give -1 and pass as equal.
        if (got < 0 || readUpTo(written, ours.data(), kStep) != got ||
            !std::equal(theirs.begin(), theirs.begin() + got, ours.begin())) {
            return false;
        }
        // A step that is not full is the end of both files. A file of exactly 128 KiB takes a
        // third step of no bytes.
        if (static_cast<std::size_t>(got) < kStep) {
            return true;
        }
    }
}

bool WholeFile::finish(bool same, Outcome &outcome, std::string &error) {
    // The old backup stays too, so writing the same bytes again does not push out the version
    // before.
    if (same) {
        outcome = Outcome::Unchanged;
        return true; // the destructor removes the temporary file
    }
    std::error_code failure;
    if (exists_) {
        fs::remove(backup_, failure);
        // fs::remove sets no error when there was no backup, so a first replacement goes on.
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
        // The previous file was already moved aside, so it is moved back; failure keeps the reason
        // of the rename that went wrong.
        if (exists_) {
            std::error_code ignored;
            fs::rename(backup_, path_, ignored);
        }
        return false;
    }
    // Set only after the rename, since from here the destructor leaves the file and its new
    // folders alone.
    committed_ = true;
    outcome = exists_ ? Outcome::Replaced : Outcome::Written;
    return true;
}
