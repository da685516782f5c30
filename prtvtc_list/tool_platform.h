#pragma once

#include "prtvtc_list/folder_listing.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Where the list tool meets the system: the console, the command line, the
// browser, and what it asks of files by their paths. One of the platform
// pairs (with tool_paths_, folder_listing_ and tool_threads_), where alone
// the Windows and POSIX builds differ. Text inside the tool is UTF-8; paths
// that the host would open are in the host's code page, and are opened the
// way it opens them.

// The arguments after the program's name, in UTF-8. On Windows they come from
// the wide command line, so that a name outside the code page arrives whole.
std::vector<std::string> commandLineArguments(int argc, char **argv);

// Writes UTF-8 text: on a Windows console as wide characters, so that every
// name shows as it is, never as a look-alike; to a file or pipe as UTF-8.
void writeText(std::FILE *stream, const std::string &utf8);

bool isTerminal(std::FILE *stream);

// This process's number, which no other running process has: for names of
// files that only this run writes.
unsigned long processId();

// Hands the system back the memory that the tool has freed but its heaps
// keep: a study's walk and sorts free much of theirs on the threads, each
// into a heap of its own, where what the pairing and the lists ask for
// next, on other threads, would not reuse it. On POSIX malloc_trim; on
// Windows nothing, whose heap returns what it frees.
void releaseFreedMemory();

// True when the program has a console window of its own, which closes when it
// ends: it was started by a drop or a double-click, not from a prompt, and
// reads its input from that console. Never on POSIX.
bool hasConsoleOfItsOwn();

// Opens a page in the user's own browser, without waiting for it: on Windows
// by the shell's association (ShellExecute), on Linux by xdg-open where it is
// installed. False, with why, when it cannot. Only for a program in a window
// of its own: never in a test or a pipe.
bool openInBrowser(const std::filesystem::path &page, std::string &why);

// The study folder that help and examples name, as this system writes paths:
// the user guide's own.
const char *exampleStudyFolder();

// Whether this system's file manager hands a folder or a file to a program
// by a drop onto it, as Explorer does; elsewhere the program is run with the
// path typed after its name.
bool takesDroppedFiles();

// Whether this user may replace the file, or create files in the folder, as
// the host does when it saves; found without changing either, by asking the
// system (root, access lists and the read-only attribute all count).
bool fileIsWritable(const char *hostPath);
bool folderIsWritable(const char *hostPath);

// True when a file, or a folder, is surely there, asked with one call; false
// when that call cannot tell (the slow way must be asked).
bool isSurelyThere(const char *hostPath);

// True when hostPath names a folder, as one call to the system tells: a
// folder listed as a file opens on POSIX and fails only when read, where on
// Windows it does not open at all, refused.
bool isFolder(const char *hostPath);

// Which file an open stream reads, as the file system knows it: the same for
// every path of one file (another spelling, "./", a link), whatever their
// text. Empty where the system cannot tell.
std::string fileIdentity(std::FILE *file);

// Whether a listed path is absolute on Windows (C:\..., \\server\...) on a
// system that cannot open it: never on Windows.
bool isForeignWindowsPath(const std::string &listed);

// Creates path, which must not exist yet, for writing bytes; null, with errno
// set, when it cannot.
std::FILE *createNewFile(const std::filesystem::path &path);

// Opens path, named as the file system names it, for reading bytes; null,
// with errno set, when it cannot.
std::FILE *openForReading(const std::filesystem::path &path);

// A file open for reading bytes by the system's own calls, not the C
// library's streams, whose list of open streams is one lock that every thread
// reading files meets; closed with it, errno left as it was.
class FileForReading {
public:
    // path as the file system names it.
    explicit FileForReading(const std::filesystem::path &path);
    // hostPath opened as the host opens files, in its code page.
    explicit FileForReading(const char *hostPath);
    // A file of a folder that a walk has open, by its name there in UTF-8:
    // on POSIX opened on the folder's descriptor, which spares the system
    // the lookup of every folder above it.
    FileForReading(const OpenFolder &folder, const char *name);
    ~FileForReading();
    FileForReading(const FileForReading &) = delete;
    FileForReading &operator=(const FileForReading &) = delete;

    // False, with errno set, when it did not open.
    bool isOpen() const { return descriptor_ >= 0; }
    // Bytes read into buffer: 0 at the end, below 0 (errno set) on failure.
    long read(char *buffer, std::size_t size) const;
    // As fileIdentity says of a stream: two paths of one file give one.
    std::string identity() const;

private:
    int descriptor_;
};
