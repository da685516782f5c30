#include "prtvtc_list/tool_platform.h"

#include "prtvtc_list/tool_paths.h"

// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

namespace {

HANDLE consoleOf(std::FILE *stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

// Opening for this access checks the read-only attribute and the access
// list, and changes nothing; only a refusal says no.
bool takesAccess(const char *hostPath, DWORD access, DWORD flags) {
    HANDLE handle =
        CreateFileA(hostPath, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() != ERROR_ACCESS_DENIED;
    }
    CloseHandle(handle);
    return true;
}

// cmd hands a command line over as it was typed, and "C:\My Study\" there
// ends in a backslash that, by the rules every Windows program splits its
// command line with, makes the closing quote a character of the path and
// lets the argument run on. No Windows name holds a quote: a quote that
// closes a quoted argument (space or the end after it) is taken as closing
// it, after the backslash.
std::wstring withFinalBackslashesKept(const wchar_t *line) {
    std::wstring kept;
    bool quoted = false;
    for (const wchar_t *p = line; *p != L'\0';) {
        std::size_t backslashes = 0;
        while (p[backslashes] == L'\\') {
            ++backslashes;
        }
        kept.append(backslashes, L'\\');
        p += backslashes;
        if (*p != L'"') {
            if (*p != L'\0') {
                kept += *p++;
            }
            continue;
        }
        const bool escaped = backslashes % 2 == 1;
        if (escaped && quoted && (p[1] == L'\0' || p[1] == L' ' || p[1] == L'\t')) {
            kept += L'\\'; // the backslash stays, and the quote closes
            quoted = false;
        } else if (!escaped) {
            quoted = !quoted;
        }
        kept += *p++;
    }
    return kept;
}

} // namespace

std::vector<std::string> commandLineArguments(int argc, char **argv) {
    int count = 0;
    const std::wstring line = withFinalBackslashesKept(GetCommandLineW());
    LPWSTR *wide = CommandLineToArgvW(line.c_str(), &count);
    if (wide == nullptr) {
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf8FromWide(wide[i], wcslen(wide[i])));
    }
    LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

void writeText(std::FILE *stream, const std::string &utf8) {
    HANDLE console = consoleOf(stream);
    if (console == nullptr) {
        static_cast<void>(std::fwrite(utf8.data(), 1, utf8.size(), stream));
        return;
    }
    static_cast<void>(std::fflush(stream));
    const std::wstring wide = wideFromUtf8(utf8);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

bool isTerminal(std::FILE *stream) {
    return consoleOf(stream) != nullptr;
}

void releaseFreedMemory() {}

unsigned long processId() {
    return GetCurrentProcessId();
}

bool hasConsoleOfItsOwn() {
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1 && consoleOf(stdin) != nullptr;
}

bool openInBrowser(const std::filesystem::path &page, std::string &why) {
    // ShellExecute answers a number above 32 for success, else an error code.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) {
        return true;
    }
    why = result == SE_ERR_NOASSOC ? "no program opens .html files"
                                   : "the shell refused (error " + std::to_string(result) + ")";
    return false;
}

const char *exampleStudyFolder() {
    return "D:\\Faces";
}

bool takesDroppedFiles() {
    return true;
}

bool fileIsWritable(const char *hostPath) {
    // The attribute is asked too: Wine running as root opens a read-only file for writing.
    const DWORD attributes = GetFileAttributesA(hostPath);
    return (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) &&
           takesAccess(hostPath, FILE_WRITE_DATA, 0);
}

bool folderIsWritable(const char *hostPath) {
    return takesAccess(hostPath, FILE_ADD_FILE, FILE_FLAG_BACKUP_SEMANTICS);
}

bool isSurelyThere(const char *hostPath) {
    return GetFileAttributesA(hostPath) != INVALID_FILE_ATTRIBUTES;
}

bool isFolder(const char *hostPath) {
    const DWORD attributes = GetFileAttributesA(hostPath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// Which file an open descriptor reads, as the file system knows it.
std::string identityOfDescriptor(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || GetFileInformationByHandle(handle, &information) == 0 ||
        (information.nFileIndexHigh == 0 && information.nFileIndexLow == 0)) {
        return {};
    }
    return std::to_string(information.dwVolumeSerialNumber) + ":" +
           std::to_string(information.nFileIndexHigh) + ":" +
           std::to_string(information.nFileIndexLow);
}

} // namespace

std::string fileIdentity(std::FILE *file) {
    return identityOfDescriptor(_fileno(file));
}

bool isForeignWindowsPath(const std::string & /*listed*/) {
    return false;
}

std::FILE *createNewFile(const std::filesystem::path &path) {
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE *file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        static_cast<void>(_close(descriptor));
    } else {
        // The tool writes a file in one go: a buffer would only copy it.
        static_cast<void>(std::setvbuf(file, nullptr, _IONBF, 0));
    }
    return file;
}

std::FILE *openForReading(const std::filesystem::path &path) {
    return _wfopen(path.c_str(), L"rb");
}

FileForReading::FileForReading(const std::filesystem::path &path)
    : descriptor_(_wopen(path.c_str(), _O_RDONLY | _O_BINARY)) {}

FileForReading::FileForReading(const char *hostPath)
    : descriptor_(_open(hostPath, _O_RDONLY | _O_BINARY)) {}

FileForReading::FileForReading(const OpenFolder &folder, const char *name)
    : descriptor_(_wopen(joinedInSystemForm(folder.path, wideFromUtf8(name).c_str()).c_str(),
                         _O_RDONLY | _O_BINARY)) {}

FileForReading::~FileForReading() {
    if (descriptor_ >= 0) {
        const int error = errno;
        static_cast<void>(_close(descriptor_));
        errno = error;
    }
}

long FileForReading::read(char *buffer, std::size_t size) const {
    // _read takes an unsigned int; files are read in steps far below it.
    constexpr std::size_t kLargestRead = std::size_t{1} << 30;
    return _read(descriptor_, buffer, static_cast<unsigned>(std::min(size, kLargestRead)));
}

std::string FileForReading::identity() const {
    return identityOfDescriptor(descriptor_);
}
