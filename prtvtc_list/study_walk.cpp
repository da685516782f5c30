#include "prtvtc_list/study_walk.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/tool_platform.h"

#include <chrono>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

class Progress {
public:
    Progress() : shows_(isTerminal(stderr)), next_(Clock::now() + kDelay) {}
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    ~Progress() {
        if (shown_) {
            writeText(stderr, "\r" + std::string(40, ' ') + "\r");
        }
    }

    void seen(std::size_t files) {
        // The clock is read once in a while only: the walk is the time that counts.
        if (!shows_ || (files & 0xFFU) != 0) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now >= next_) {
            writeText(stderr, "\rsearching: " + std::to_string(files) + " files seen");
            shown_ = true;
            next_ = now + std::chrono::milliseconds(200);
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kDelay{1};
    bool shows_;
    bool shown_ = false;
    Clock::time_point next_;
};

// Whether path ends in a name with extension, in any case; the name before
// the extension is not empty.
template <typename Char>
bool endsWithExtension(const std::basic_string<Char> &path, const char *extension) {
    const std::size_t length = std::strlen(extension);
    // The walk writes its paths with the system's own separator.
    return path.size() > length && endsWithFolded(path, extension) &&
           path[path.size() - length - 1] != static_cast<Char>(fs::path::preferred_separator);
}

} // namespace

bool walkStudy(const fs::path &folder, StudyFiles &files, std::string &error) {
    std::error_code failure;
    Progress progress;
    std::size_t seen = 0;
    const std::size_t prefix = (folder / "").generic_u8string().size();
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        failure);
    for (; !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
        progress.seen(++seen);
        std::error_code notAFile;
        if (!it->is_regular_file(notAFile)) {
            continue;
        }
        // Most files of a study are neither: they are told apart by the
        // system's own form of the path, with no conversion.
        const fs::path &path = it->path();
        const bool vtc = endsWithExtension(path.native(), ".vtc");
        if (!vtc && !endsWithExtension(path.native(), ".prt")) {
            continue;
        }
        // Every path of the walk begins with the folder's own.
        std::string relative = path.generic_u8string();
        relative.erase(0, prefix);
        (vtc ? files.vtcs : files.prts).push_back(std::move(relative));
    }
    if (failure) {
        error = "cannot search " + folder.u8string() + ": " + failure.message();
        return false;
    }
    return true;
}
