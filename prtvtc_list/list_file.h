#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// The list that make writes: written whole or not at all, never over a file
// that is not a PRT-VTC list, with the list it replaces kept beside it as
// LIST.bak. The temporary file it is written to is made first, before the
// study is searched, so that a list that cannot be written is known at once.
class ListFile {
public:
    ListFile() = default;
    ListFile(const ListFile &) = delete;
    ListFile &operator=(const ListFile &) = delete;
    ~ListFile(); // removes the temporary file, unless it became the list

    // False, with what to tell the user in error, when path cannot take the list.
    bool prepare(const std::filesystem::path &path, std::string &error);

    enum class Outcome {
        Written,   // there was no list before
        Replaced,  // the previous list is now backup()
        Unchanged, // the list already held exactly these bytes
    };
    bool commit(const std::string &text, Outcome &outcome, std::string &error);

    const std::filesystem::path &backup() const { return backup_; }

    // For tests: writing fails, as on a full disk, once this many bytes are written.
    void failWritesAfter(std::size_t bytes) { writeLimit_ = bytes; }

private:
    struct FileCloser {
        void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
    };
    bool holdsExactly(const std::string &text) const;

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::filesystem::path backup_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::size_t writeLimit_ = static_cast<std::size_t>(-1);
    bool exists_ = false;
    bool committed_ = false;
};
