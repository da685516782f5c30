/*
 * Settles where a study's output goes and which list the study holds. isBidsDataset makes the
 * choice that the default folder, the default list and the earlier list all follow, and
 * folderForListMessage puts the result into words for a user who gave a folder. These functions
 * only query the file system; describeDerivative alone writes.
 */
#include "prtvtc_list/study_outputs.h"

#include "prtvtc_list/messages.h"
#include "prtvtc_list/tool_platform.h"
#include "version.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

const char *const kDerivativeFolderName = "prtvtc-list";
const char *const kDefaultListName = "prtvtcfilelist.txt";

namespace {

constexpr const char *kDescriptionName = "dataset_description.json";

// Serves the failing paths of describeDerivative, where the result of closing no longer matters.
struct FileCloser {
    void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
};

// Compares whole path parts: "derivatives-old" does not count.
bool underDerivatives(const fs::path &folder) {
    return std::any_of(folder.begin(), folder.end(),
                       [](const fs::path &part) { return part == "derivatives"; });
}

} // namespace

bool isBidsDataset(const fs::path &folder) {
    // With an error code the query does not throw; a file that cannot be queried counts as absent.
    std::error_code error;
    return !underDerivatives(folder) && fs::is_regular_file(folder / kDescriptionName, error);
}

fs::path defaultOutputFolder(const fs::path &study) {
    return isBidsDataset(study) ? study / "derivatives" / kDerivativeFolderName : study;
}

fs::path defaultListOf(const fs::path &study) {
    return defaultOutputFolder(study) / kDefaultListName;
}

fs::path earlierListOf(const fs::path &study) {
    std::error_code error;
    const fs::path atTheTop = study / kDefaultListName;
    // Outside a BIDS dataset the list at the top is the default one, so there is no earlier list
    // to tell apart.
    return isBidsDataset(study) && fs::is_regular_file(atTheTop, error) ? atTheTop : fs::path();
}

fs::path listHeldBy(const fs::path &study) {
    // The default list wins when both exist. When neither does, the path returned names no
    // existing file.
    fs::path list = defaultListOf(study);
    std::error_code error;
    if (fs::exists(list, error)) {
        return list;
    }
    const fs::path earlier = earlierListOf(study);
    return earlier.empty() ? list : earlier;
}

std::string folderForListMessage(const std::string &given) {
    std::error_code error;
    // Made absolute because a relative path such as "." would not show a derivatives folder above
    // it.
    const fs::path folder = fs::absolute(fs::u8path(given), error).lexically_normal();
    if (error || !fs::is_directory(folder, error)) {
        return {};
    }
    const std::string quoted =
        given.find_first_of(" \t") == std::string::npos ? given : "\"" + given + "\"";
    // The list as the folder was given: where the user would look for it.
    const fs::path list = fs::u8path(given) / listHeldBy(folder).lexically_relative(folder);
    return given + " is a folder: give the list in it (" + list.u8string() +
           "), or run `prtvtc-list " + quoted + "`";
}

bool describeDerivative(const fs::path &folder, std::string &error) {
    const fs::path description = folder / kDescriptionName;
    std::error_code ignored;
    if (!underDerivatives(folder) || fs::exists(description, ignored)) {
        return true;
    }
    const std::string text =
        std::string("{\n  \"Name\": \"PRT files and PRT-VTC lists\",\n"
                    "  \"BIDSVersion\": \"1.9.0\",\n  \"DatasetType\": \"derivative\",\n"
                    "  \"GeneratedBy\": [\n    {\n      \"Name\": \"prtvtc-list\",\n"
                    "      \"Version\": \"") +
        kProjectVersion +
        "\",\n      \"Description\": \"prtvtc-list protocols: a PRT file for every events "
        "file; prtvtc-list make: the lists of PRT-VTC pairs\"\n    }\n  ]\n}\n";
    // Cleared so that a value left by an earlier call is not mistaken for this one's.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(createNewFile(description));
    // Closing is part of the test, since buffered bytes may fail to reach the disk only then.
    // release() hands the file over, so it is not closed twice; after a short write it stays owned
    // and is closed on return, once the reason has been read.
    const bool written = file != nullptr &&
                         std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                         std::fclose(file.release()) == 0;
    if (!written) {
        error = "cannot write " + description.u8string() + ": " + systemReason();
    }
    return written;
}
