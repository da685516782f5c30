#include "prtvtc_list/make_command.h"

#include "host_interface/host_code_page.h"
#include "list_format/list_writer.h"
#include "prtvtc_list/protocol_matching.h"

#include <algorithm>
#include <fstream>
#include <iostream>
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

// A path from the command line, which is in the host's code page.
bool pathFromArgument(const std::string &argument, fs::path &path) {
    std::string utf8;
    if (!utf8FromHostText(argument, utf8)) {
        return false;
    }
    path = fs::absolute(fs::u8path(utf8)).lexically_normal();
    return true;
}

std::string shown(const fs::path &path) {
    return hostTextForDisplay(path.u8string());
}

struct StudyFiles {
    std::vector<fs::path> vtcs; // relative to the study's folder
    std::vector<fs::path> prts;
};

bool findStudyFiles(const fs::path &folder, StudyFiles &files) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        const fs::path relative = it->path().lexically_relative(folder);
        if (hasExtension(relative, ".vtc")) {
            files.vtcs.push_back(relative);
        } else if (hasExtension(relative, ".prt")) {
            files.prts.push_back(relative);
        }
    }
    if (error) {
        std::cerr << "prtvtc-list: cannot search " << shown(folder) << ": " << error.message()
                  << '\n';
        return false;
    }
    // A stable order, whatever order the file system lists them in.
    std::sort(files.vtcs.begin(), files.vtcs.end());
    std::sort(files.prts.begin(), files.prts.end());
    return true;
}

// How the list names path: relative to the list's folder, or absolute.
std::string listed(const fs::path &path, const fs::path &listFolder, bool absolute) {
    // A path on another drive than the list has no relative form.
    const fs::path relative = path.lexically_relative(listFolder);
    return (absolute || relative.empty() ? path : relative).u8string();
}

// Writes a temporary file beside list and renames it over list, so that an
// interrupted write never leaves half a list.
bool writeWhole(const fs::path &list, const std::string &text) {
    fs::path temporary = list;
    temporary += ".writing-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, list, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

int runMake(const MakeOptions &options) {
    fs::path folder;
    std::error_code error;
    if (!pathFromArgument(options.folder, folder) || !fs::is_directory(folder, error)) {
        std::cerr << "prtvtc-list: " << options.folder << " is not a folder\n";
        return 2;
    }
    fs::path onePrt;
    if (!options.prt.empty() &&
        (!pathFromArgument(options.prt, onePrt) || !fs::is_regular_file(onePrt, error))) {
        std::cerr << "prtvtc-list: no PRT file " << options.prt << '\n';
        return 2;
    }
    fs::path list = folder / "prtvtcfilelist.txt";
    if (!options.output.empty() && !pathFromArgument(options.output, list)) {
        std::cerr << "prtvtc-list: cannot use " << options.output << " as the list\n";
        return 2;
    }
    StudyFiles files;
    if (!findStudyFiles(folder, files)) {
        return 2;
    }
    if (files.vtcs.empty()) {
        std::cerr << "prtvtc-list: no VTC files under " << shown(folder) << '\n';
        return 2;
    }
    const fs::path listFolder = list.parent_path();
    ListedPaths pairs;
    int leftOut = 0;
    for (const fs::path &vtc : files.vtcs) {
        fs::path prt = onePrt;
        if (options.prt.empty()) {
            const ProtocolMatch match = matchProtocol(vtc, files.prts);
            if (match.outcome != ProtocolMatch::Found) {
                std::cout << "left out: " << shown(vtc) << ": "
                          << (match.outcome == ProtocolMatch::None
                                  ? "no PRT file matches its name"
                                  : "both " + shown(match.prt) + " and " + shown(match.rival) +
                                        " match it equally well")
                          << '\n';
                ++leftOut;
                continue;
            }
            prt = folder / match.prt;
        }
        const std::string prtListed = listed(prt, listFolder, options.absolute);
        const std::string vtcListed = listed(folder / vtc, listFolder, options.absolute);
        if (!canBeListed(prtListed) || !canBeListed(vtcListed)) {
            std::cout << "left out: " << shown(vtc)
                      << ": a path holds a quote or a control character\n";
            ++leftOut;
            continue;
        }
        std::cout << "paired: " << shown(vtc) << " with " << shown(prt.lexically_relative(folder))
                  << '\n';
        pairs.emplace_back(prtListed, vtcListed);
    }
    if (!writeWhole(list, listText(pairs))) {
        std::cerr << "prtvtc-list: cannot write " << shown(list) << '\n';
        return 2;
    }
    std::cout << "Wrote " << shown(list) << " with " << pairs.size()
              << (pairs.size() == 1 ? " pair" : " pairs") << "; " << leftOut
              << (leftOut == 1 ? " VTC file" : " VTC files") << " left out.\n";
    return leftOut == 0 ? 0 : 1;
}
