#include "prtvtc_list/given_alone.h"

#include "prtvtc_list/check/check_command.h"
#include "prtvtc_list/first_steps.h"
#include "prtvtc_list/make/make_command.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/report/report_command.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What follows the check of a dropped folder's list or of a dropped list:
// the next step, unless the list could not be read, and the status.
int saidStepAfterDrop(const std::string &list, int status, const std::string &given) {
    if (status < 2) {
        say("");
        say(stepAfterDrop(list, status, given));
    }
    return status;
}

int checkGiven(const std::string &list) {
    CheckOptions check;
    check.list = list;
    return runCheck(check);
}

int runFolderGiven(const std::string &folder) {
    MakeOptions make;
    make.folder = folder;
    std::string list;
    const int made = runMake(make, &list);
    if (list.empty()) {
        return made;
    }
    say("");
    const int checked = std::max(made, checkGiven(list));
    return saidStepAfterDrop(list, std::max(checked, reportDropped(list)), folder);
}

} // namespace

int runGivenAlone(const std::string &argument) {
    std::error_code error;
    const fs::path path = fs::u8path(argument);
    if (fs::is_directory(path, error)) {
        return runFolderGiven(argument);
    }
    const std::string notADrop = notADropMessage(path.filename().u8string());
    if (!notADrop.empty()) {
        complain(notADrop);
        return 2;
    }
    return saidStepAfterDrop(argument, checkGiven(argument), argument);
}

bool isUnquotedPath(const std::vector<std::string> &words) {
    if (words.size() < 2 || std::any_of(words.begin(), words.end(), [](const std::string &word) {
            return word.empty() || word[0] == '-';
        })) {
        return false;
    }
    std::string path;
    for (const std::string &word : words) {
        path += (path.empty() ? "" : " ") + word;
    }
    std::error_code error;
    return fs::exists(fs::u8path(path), error);
}
