/*
 * Answers the path questions that differ on Windows: two separators, drives, and names compared
 * without case. The system's case mapping takes UTF-16, so inComparedCase goes through
 * wideFromUtf8, maps, and comes back by utf8FromWide.
 */
#include "prtvtc_list/tool_paths.h"

#include <windows.h>

#include <algorithm>

char systemSeparator() {
    return '\\';
}

bool isSystemSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string withSlashes(std::string systemPath) {
    return withSlashesOfAnySystem(std::move(systemPath));
}

std::string inSystemForm(std::string slashPath) {
    std::replace(slashPath.begin(), slashPath.end(), '/', '\\');
    return slashPath;
}

std::string inSystemFormFromAnySystem(std::string path) {
    return path;
}

std::size_t driveLength(const std::string &path) {
    // Only the colon is checked: "C:/a" gives 2, which leaves the '/' as the next character.
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

std::string inComparedCase(const std::string &utf8) {
    std::wstring wide = wideFromUtf8(utf8);
    // LCMapStringW refuses a length of zero, so empty text skips it. Upper case may be mapped in
    // place.
    if (!wide.empty()) {
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, wide.data(), static_cast<int>(wide.size()),
                     wide.data(), static_cast<int>(wide.size()));
    }
    return utf8FromWide(wide.data(), wide.size());
}

std::wstring wideFromUtf8(std::string_view utf8) {
    // The first call only measures. As the length is passed, no closing null is counted: "é", two
    // bytes, gives one unit.
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

std::string utf8FromWide(const wchar_t *wide, std::size_t units) {
    const int count = static_cast<int>(units);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, count, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, count, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::wstring joinedInSystemForm(const std::wstring &folder, const wchar_t *name) {
    const bool separated = !folder.empty() && (folder.back() == L'\\' || folder.back() == L'/');
    return folder + (separated ? L"" : L"\\") + name;
}
