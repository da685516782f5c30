#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Where the list tool meets the system: the one place where its Windows and
// POSIX builds differ. Text inside the tool is UTF-8; paths that the host
// would open are in the host's code page, and are opened the way it opens
// them.

// The arguments after the program's name, in UTF-8. On Windows they come from
// the wide command line, so that a name outside the code page arrives whole.
std::vector<std::string> commandLineArguments(int argc, char **argv);

// Writes UTF-8 text: on a Windows console as wide characters, so that every
// name shows as it is, never as a look-alike; to a file or pipe as UTF-8.
void writeText(std::FILE *stream, const std::string &utf8);

bool isTerminal(std::FILE *stream);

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

// A file the host opens for reading and then saves, as the quickest calls
// tell it: on POSIX an open and an fstat of it, then whether this user may
// write it; on Windows its attributes and size in one call, then one open for
// reading and, unless it has the read-only attribute, for writing. Where they
// cannot tell (the file is missing, a folder, no ordinary file, or refused),
// known is false and the slow way must be asked, which gives the reason.
struct QuickLook {
    bool known = false;
    bool empty = false;
    bool writable = false;
};
QuickLook quickLookAt(const char *hostPath);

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

// A file opened for reading as the host opens it (hostPath in the host's
// code page) by the system's own calls, without the C library's streams:
// each of their opens and closes takes one lock of the whole process, which
// the threads that read a page's many PRT files would wait on.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const char *hostPath); // errno says why, where it does not open
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // Up to size bytes into buffer: how many, 0 at the file's end, -1 (errno
    // set) on an error.
    long long read(char *buffer, std::size_t size) const;
    // As fileIdentity says of a stream.
    std::string identity() const;

private:
    int descriptor_ = -1;
};

// Whether a listed path is absolute on Windows (C:\..., \\server\...) on a
// system that cannot open it: never on Windows.
bool isForeignWindowsPath(const std::string &listed);

// The form in which the file system compares names: on Windows without
// regard to case.
std::string pathForComparison(const std::string &utf8);

// Creates path, which must not exist yet, for writing bytes; null, with errno
// set, when it cannot.
std::FILE *createNewFile(const std::filesystem::path &path);

// Opens path, named as the file system names it, for reading bytes; null,
// with errno set, when it cannot.
std::FILE *openForReading(const std::filesystem::path &path);
