#pragma once

#include "prtvtc_list/folder_listing.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// The kind of file that the tool writes, and so may replace.
struct FileKind {
    const char *noun;      // "list", "PRT file"
    const char *name;      // "PRT-VTC list", "PRT file"
    const char *extension; // in lower case: ".txt", ".prt"
    // Whether a file that starts with these bytes is of this kind; if not, why.
    bool (*startsAsOne)(const std::string &start, std::string &why);
};

// Up to limit bytes of path into bytes; false, with errno set, when it cannot be read.
bool readStart(const std::filesystem::path &path, std::size_t limit, std::string &bytes);
bool readWhole(const std::filesystem::path &path, std::string &bytes);

// Reads a file whole into bytes, but no more than one read past limit (so
// that a file larger than limit can be told): path as the file system names
// it, hostPath opened as the host opens files, or a file of a folder that a
// walk has open, by its listed name, with the system's own calls
// (FileForReading). False, with errno set, when it cannot be opened or read
// (a folder opens on POSIX, and fails when read); bytes then hold what was
// read before.
bool readFileBytes(const std::filesystem::path &path, std::size_t limit, std::string &bytes);
bool readHostFileBytes(const char *hostPath, std::size_t limit, std::string &bytes);
bool readListedFileBytes(const OpenFolder &folder, const char *name, std::size_t limit,
                         std::string &bytes);

// A PRT-VTC list; its start is enough to tell one.
extern const FileKind kListKind;

// A file that the tool writes: written whole or not at all, never over a file
// of another kind, with the file it replaces kept beside it as NAME.bak. The
// temporary file it is written to is made by prepare, so that a file that
// cannot be written is known before the work (make's search) is done.
class WholeFile {
public:
    explicit WholeFile(const FileKind &kind) : kind_(kind) {}
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;
    ~WholeFile(); // removes the temporary file, unless it became the file

    // How prepare goes about it, where the caller knows more.
    struct Prepare {
        bool makeFolder = false; // the folders on the way are made where they are not there
        const std::filesystem::file_status *status = nullptr; // path's, as the caller found it
    };
    // False, with what to tell the user in error, when path cannot take the file.
    bool prepare(const std::filesystem::path &path, std::string &error);
    bool prepare(const std::filesystem::path &path, std::string &error, const Prepare &how);

    enum class Outcome {
        Written,   // there was no file before
        Replaced,  // the previous file is now backup()
        Unchanged, // the file already held exactly these bytes
    };
    bool commit(const std::string &text, Outcome &outcome, std::string &error);
    // The same for a text too large to hold whole (a report page): each piece
    // is appended to the temporary file, then commitAppended finishes it.
    // False, with why in error, where a piece cannot be written; the file
    // is then left as it was.
    bool append(const char *bytes, std::size_t size, std::string &error);
    bool commitAppended(Outcome &outcome, std::string &error);

    const std::filesystem::path &backup() const { return backup_; }

    // For tests: writing fails, as on a full disk, once this many bytes are written.
    void failWritesAfter(std::size_t bytes) { writeLimit_ = bytes; }

private:
    struct FileCloser {
        void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
    };
    bool holdsExactly(const std::string &text) const;
    // Whether the file holds what the temporary file does, read side by side.
    bool holdsTheTemporary() const;
    // Once the temporary file is written and closed: it becomes the file,
    // the previous one kept as the backup, unless the file held the same.
    bool finish(bool same, Outcome &outcome, std::string &error);
    std::string whyNotReplaceable(const std::filesystem::path &path, bool &exists,
                                  const std::filesystem::file_status *known = nullptr) const;

    const FileKind &kind_;
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::filesystem::path backup_;
    // The topmost folder that prepare made for the file, which goes again,
    // with those below it, when nothing is written.
    std::filesystem::path madeFrom_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::size_t writeLimit_ = static_cast<std::size_t>(-1);
    std::size_t appended_ = 0; // bytes written by append
    bool exists_ = false;
    bool committed_ = false;
};
