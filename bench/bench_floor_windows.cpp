// The floors of prtvtc-list on Windows, for bench_list_make --wine: what the
// file system alone costs for make's search and for check, on one thread.
//
// usage: bench_floor walk FOLDER   every folder under FOLDER listed by
//                                  FindFirstFileExW, the basic information in
//                                  large fetches, each entry's type from it
//        bench_floor check LIST    for each pair of a list that make wrote:
//                                  its VTC file's attributes and size, an open
//                                  for reading and writing, once per folder an
//                                  open to add a file, and its PRT file's
//                                  attributes
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::wstring &what) {
    std::fwprintf(stderr, L"bench_floor: %ls: error %lu\n", what.c_str(), GetLastError());
    std::exit(1);
}

std::size_t walk(const std::wstring &folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        fail(folder);
    }
    std::size_t files = 0;
    std::vector<std::wstring> folders;
    do {
        const wchar_t *name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (std::wcscmp(name, L".") != 0 && std::wcscmp(name, L"..") != 0) {
                folders.emplace_back(name);
            }
        } else {
            ++files;
        }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
    for (const std::wstring &name : folders) {
        files += walk(folder + L"\\" + name);
    }
    return files;
}

std::wstring wide(const std::string &utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                            static_cast<int>(text.size()))));
    return text;
}

bool opens(const std::wstring &path, DWORD access, DWORD flags) {
    HANDLE file =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

std::size_t check(const std::wstring &listPath) {
    std::FILE *list = _wfopen(listPath.c_str(), L"rb");
    if (list == nullptr) {
        fail(listPath);
    }
    std::string text;
    char buffer[8192];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, list)) > 0;) {
        text.append(buffer, got);
    }
    std::fclose(list);
    const std::wstring folder = listPath.substr(0, listPath.rfind(L'\\') + 1);
    std::set<std::wstring> folders;
    std::size_t pairs = 0;
    // The count's line, then a pair a line: "PRT VTC", paths without spaces.
    for (std::size_t at = text.find('\n') + 1; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::size_t space = text.find(' ', at);
        const std::wstring prt = folder + wide(text.substr(at, space - at));
        std::size_t vtcEnd = end;
        while (vtcEnd > space && (text[vtcEnd - 1] == '\r' || text[vtcEnd - 1] == '\n')) {
            --vtcEnd;
        }
        const std::wstring vtc = folder + wide(text.substr(space + 1, vtcEnd - space - 1));
        at = end + 1;
        WIN32_FILE_ATTRIBUTE_DATA attributes;
        if (GetFileAttributesExW(vtc.c_str(), GetFileExInfoStandard, &attributes) == 0 ||
            !opens(vtc, GENERIC_READ | FILE_WRITE_DATA, 0)) {
            fail(vtc);
        }
        const std::wstring vtcFolder = vtc.substr(0, vtc.rfind(L'\\'));
        if (folders.insert(vtcFolder).second &&
            !opens(vtcFolder, FILE_ADD_FILE, FILE_FLAG_BACKUP_SEMANTICS)) {
            fail(vtcFolder);
        }
        if (GetFileAttributesW(prt.c_str()) == INVALID_FILE_ATTRIBUTES) {
            fail(prt);
        }
        ++pairs;
    }
    return pairs;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: bench_floor walk FOLDER | check LIST\n");
        return 2;
    }
    const std::wstring command = argv[1];
    const std::size_t counted = command == L"walk" ? walk(argv[2]) : check(argv[2]);
    std::printf("%zu\n", counted);
    return counted == 0 ? 1 : 0;
}
