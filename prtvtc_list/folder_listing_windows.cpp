#include "prtvtc_list/folder_listing.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/tool_paths.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace {

// system_category reads the number as a Win32 error, which gives the system's own message for it.
void failWith(DWORD error, std::error_code &failure) {
    failure.assign(static_cast<int>(error), std::system_category());
}

// Names compare as the file system compares them: without regard to case.
void upperCase(std::wstring &text) {
    // LCMapStringW refuses a length of zero. Upper-casing here keeps the number of characters, so
    // the text can be its own target.
    if (!text.empty()) {
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()),
                     text.data(), static_cast<int>(text.size()));
    }
}

FolderIdentity identityFromPath(std::wstring path) {
    upperCase(path);
    return FolderIdentity(reinterpret_cast<const char *>(path.data()),
                          path.size() * sizeof(wchar_t));
}

// Gives back the upper-case path that identityFromPath packed. It serves to extend an identity
// with a child's name; opening goes by OpenFolder's path.
std::wstring pathOfIdentity(const FolderIdentity &identity) {
    return std::wstring(reinterpret_cast<const wchar_t *>(identity.data()),
                        identity.size() / sizeof(wchar_t));
}

// The final path of what path names, through every junction and link: the
// same for every path to one folder. No access is asked, so that a folder
// that cannot be read still has its identity.
bool finalPathOf(const std::wstring &path, FolderIdentity &identity, std::error_code &failure) {
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failWith(GetLastError(), failure);
        return false;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length =
        GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    // When the buffer is too small the call returns the size it needs, closing null included; on
    // success, the length without it. A path of 300 characters first returns 301, the buffer grows
    // from 260 to 301, and the second call returns 300.
    if (length >= final.size()) {
        final.resize(length);
        length =
            GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    // Read before CloseHandle, which may replace the last error.
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (length == 0 || length >= final.size()) {
        failWith(error, failure);
        return false;
    }
    final.resize(length);
    identity = identityFromPath(final);
    return true;
}

bool isDotOrDotDot(const wchar_t *name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

bool wanted(const wchar_t *name, std::size_t length, const char *const *suffixes) {
    for (; *suffixes != nullptr; ++suffixes) {
        const std::size_t size = std::strlen(*suffixes);
        // A name that is nothing but the suffix, such as ".vtc", does not count; the test also
        // keeps the subtraction below from wrapping.
        if (length <= size) {
            continue;
        }
        std::size_t i = 0;
        while (i < size &&
               foldedLetter(name[length - size + i]) == static_cast<wchar_t>((*suffixes)[i])) {
            ++i;
        }
        if (i == size) {
            return true;
        }
    }
    return false;
}

void appendUtf8(const wchar_t *name, std::size_t length, std::string &names) {
    const int units = static_cast<int>(length);
    // The length is passed, so no closing null is counted or written; the first call measures, the
    // second fills the grown string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, units, nullptr, 0, nullptr, nullptr);
    const std::size_t at = names.size();
    names.resize(at + static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, name, units, &names[at], bytes, nullptr, nullptr);
}

// A file reached through a reparse point (a link to a file) is what it points
// to: there, or not.
bool pointsToAFile(const std::wstring &path) {
    // No access is asked and the link is followed, so the open succeeds only when the target is
    // there. Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open.
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}

// The attribute is asked, not only the open: Wine running as root opens a
// read-only file for writing. A file that opens for both can be read and
// saved; one that does not is asked again the slow way, which tells why.
constexpr DWORD kShareToSave = FILE_SHARE_READ | FILE_SHARE_WRITE;

DWORD accessToSave(bool readOnly) {
    // Asking to write to a read-only file would fail the whole open and hide that it can be read.
    return GENERIC_READ | (readOnly ? 0 : FILE_WRITE_DATA);
}

QuickLook lookThrough(HANDLE opened, bool readOnly, bool empty) {
    QuickLook look;
    if (opened == INVALID_HANDLE_VALUE) {
        return look;
    }
    CloseHandle(opened);
    look.known = true;
    look.empty = empty;
    look.writable = !readOnly;
    return look;
}

} // namespace

bool openFolderAt(const std::filesystem::path &path, OpenFolder &folder, std::error_code &failure) {
    folder.path = path.native();
    return finalPathOf(folder.path, folder.identity, failure);
}

bool openSubfolder(const OpenFolder &parent, const FolderListing &listing, const FolderEntry &entry,
                   OpenFolder &folder, bool &identityKnown, std::error_code &failure) {
    const std::wstring name = wideFromUtf8(listing.nameOf(entry));
    folder.path = joinedInSystemForm(parent.path, name.c_str());
    if (entry.kind == FolderEntry::LinkedFolder) {
        identityKnown = finalPathOf(folder.path, folder.identity, failure);
        return identityKnown;
    }
    // A folder reached without a reparse point is where its parent says:
    // no folder has two parents.
    std::wstring identity = joinedInSystemForm(pathOfIdentity(parent.identity), name.c_str());
    folder.identity = identityFromPath(identity);
    identityKnown = true;
    return true;
}

bool listFolder(const OpenFolder &folder, const char *const *suffixes, FolderListing &listing,
                std::error_code &failure) {
    WIN32_FIND_DATAW found;
    HANDLE search =
        FindFirstFileExW(joinedInSystemForm(folder.path, L"*").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        failWith(GetLastError(), failure);
        return false;
    }
    const auto take = [&](const WIN32_FIND_DATAW &entry) {
        const wchar_t *name = entry.cFileName;
        if (isDotOrDotDot(name)) {
            return;
        }
        ++listing.seen;
        const std::size_t length = std::wcslen(name);
        const DWORD attributes = entry.dwFileAttributes;
        const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        FolderEntry::Kind kind = FolderEntry::File;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            kind = reparse ? FolderEntry::LinkedFolder : FolderEntry::Folder;
        } else if (!wanted(name, length, suffixes)) {
            return;
        } else if (reparse && !pointsToAFile(joinedInSystemForm(folder.path, name))) {
            kind = FolderEntry::LinkToNothing;
        }
        const std::size_t at = listing.names.size();
        appendUtf8(name, length, listing.names);
        const std::size_t bytes = listing.names.size() - at;
        listing.names.push_back('\0');
        listing.entries.push_back({static_cast<std::uint32_t>(at),
                                   static_cast<std::uint32_t>(bytes), kind,
                                   (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                                   entry.nFileSizeHigh == 0 && entry.nFileSizeLow == 0,
                                   (attributes & FILE_ATTRIBUTE_READONLY) != 0, reparse});
    };
    bool read = true;
    for (;;) {
        take(found);
        if (FindNextFileW(search, &found) == 0) {
            const DWORD error = GetLastError();
            read = error == ERROR_NO_MORE_FILES;
            if (!read) {
                failWith(error, failure);
            }
            break;
        }
    }
    FindClose(search);
    return read;
}

QuickLook quickLookAt(const char *hostPath) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExA(hostPath, GetFileExInfoStandard, &data) == 0 ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    const bool readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return lookThrough(CreateFileA(hostPath, accessToSave(readOnly), kShareToSave, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                       readOnly, data.nFileSizeHigh == 0 && data.nFileSizeLow == 0);
}

QuickLook lookAtListedFile(const OpenFolder &folder, const FolderListing &listing,
                           const FolderEntry &entry) {
    if (entry.link) {
        return {}; // the listing tells the link's attributes, not its file's
    }
    const std::wstring path =
        joinedInSystemForm(folder.path, wideFromUtf8(listing.nameOf(entry)).c_str());
    return lookThrough(CreateFileW(path.c_str(), accessToSave(entry.readOnly), kShareToSave,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                       entry.readOnly, entry.empty);
}

bool mayWriteIntoFolder(const OpenFolder &folder) {
    HANDLE handle = CreateFileW(folder.path.c_str(), FILE_ADD_FILE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Only a refusal of access counts as no; a folder that fails to open for another reason is
        // not reported as write-protected.
        return GetLastError() != ERROR_ACCESS_DENIED;
    }
    CloseHandle(handle);
    return true;
}

// An OpenFolder holds no handle on Windows, so there is nothing to release; the POSIX build closes
// its descriptor here.
void closeFolder(OpenFolder & /*folder*/) {}
