// The linking run over generated lists of realistic Windows paths, against a
// host whose functions return at once, side by side with the bare way to
// read such a list: a loop of fscanf with "%260s" that does nothing else.
// Each size is run over an ASCII list, and over the same pairs with non-ASCII
// folder names as UTF-8 and as UTF-16, all against the fscanf loop on ASCII.
// Each measurement runs in a child process of its own, so that its peak
// memory can be read apart from the others. Each row says the goal it
// misses: an ASCII list in at most half the loop's time, a UTF-8 or UTF-16
// list in at most its time, and a peak that does not grow with the list.
//
// usage: bench_linking_run [PAIRS ...]   (default: 1000 100000 1000000)
#include "host_interface/host_function_table.h"
#include "protocol_linker/linking_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 5;
constexpr int kCallsPerChild = 3;
constexpr double kMostAsciiRatio = 0.5;
constexpr double kMostRatio = 1.0;
// A peak may differ by a page or two between runs; a list read whole would
// add megabytes.
constexpr long kMostPeakGrowthKiB = 64;
std::string listPath;

// The host, doing nothing and succeeding at once.
void ZR_CDECL noText(const char * /*text*/) {}
void ZR_CDECL noAction() {}
int ZR_CDECL vmrOpen(int * /*x*/, int * /*y*/, int * /*z*/) {
    return 1;
}
int ZR_CDECL chooseList(const char * /*caption*/, const char * /*initial*/, const char * /*filter*/,
                        char *path) {
    std::snprintf(path, kHostPathBufferSize, "%s", listPath.c_str());
    return 1;
}
int ZR_CDECL link(const char * /*vtc*/, int /*option*/) {
    return 1;
}
int ZR_CDECL header(VtcHeaderRecord * /*header*/) {
    return 1;
}
void ZR_CDECL setHeader(VtcHeaderRecord * /*header*/) {}
void ZR_CDECL save(const char * /*vtc*/) {}

void installInstantHost() {
    HostFunctionTable::zrShowLogTab = noAction;
    HostFunctionTable::zrLogText = noText;
    HostFunctionTable::zrMessageBox = noText;
    HostFunctionTable::zrGetCurrentVMR = vmrOpen;
    HostFunctionTable::zrGetOpenFileName = chooseList;
    HostFunctionTable::zrLinkVTCToCurrentVMR = link;
    HostFunctionTable::zrGetVTCOfCurrentVMR = header;
    HostFunctionTable::zrSetVTCParametersOfCurrentVMR = setHeader;
    HostFunctionTable::zrSaveVTCOfCurrentVMR = save;
}

enum class ListKind { Ascii, Utf8, Utf16 };

const char *nameOf(ListKind kind) {
    return kind == ListKind::Ascii ? "ASCII" : kind == ListKind::Utf8 ? "UTF-8" : "UTF-16";
}

double mostRatioOf(ListKind kind) {
    return kind == ListKind::Ascii ? kMostAsciiRatio : kMostRatio;
}

// The same line as UTF-16 LE, for the BMP characters the lists here hold.
std::string utf16Of(const std::string &utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        unsigned point = lead;
        std::size_t length = 1;
        if (lead >= 0xE0) {
            point = ((lead & 0x0FU) << 12U) |
                    ((static_cast<unsigned char>(utf8[i + 1]) & 0x3FU) << 6U) |
                    (static_cast<unsigned char>(utf8[i + 2]) & 0x3FU);
            length = 3;
        } else if (lead >= 0xC0) {
            point = ((lead & 0x1FU) << 6U) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3FU);
            length = 2;
        }
        bytes += static_cast<char>(point & 0xFFU);
        bytes += static_cast<char>(point >> 8U);
        i += length;
    }
    return bytes;
}

// A study of 40 runs a subject; the UTF-8 and UTF-16 lists name the same
// pairs in folders with German, Japanese and Russian names.
void writeList(const std::string &path, long pairs, ListKind kind) {
    std::FILE *list = std::fopen(path.c_str(), "wb");
    const char *study = kind == ListKind::Ascii ? "FaceLocalizer" : "Gesichter_Köln_研究";
    const char *derivatives = kind == ListKind::Ascii ? "derivatives" : "Ableitungen_Москва";
    std::string text = std::to_string(pairs) + "\r\n";
    if (kind == ListKind::Utf16) {
        std::fputs("\xFF\xFE", list);
    }
    char line[600];
    for (long i = 0; i <= pairs; ++i) {
        if (i > 0) {
            const long subject = (i - 1) / 40 + 1;
            const long run = (i - 1) % 40 + 1;
            std::snprintf(line, sizeof line,
                          "C:\\Users\\researcher\\Studies\\%s\\sub-%04ld\\func\\"
                          "sub-%04ld_task-faces_run-%02ld.prt "
                          "D:\\fMRI\\%s\\%s\\sub-%04ld\\func\\"
                          "sub-%04ld_task-faces_run-%02ld_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL.vtc\r\n",
                          study, subject, subject, run, study, derivatives, subject, subject, run);
            text = line;
        }
        const std::string bytes = kind == ListKind::Utf16 ? utf16Of(text) : text;
        std::fwrite(bytes.data(), 1, bytes.size(), list);
    }
    std::fclose(list);
}

void linkingRun() {
    installInstantHost();
    if (!runProtocolLinking()) {
        std::abort();
    }
}

void fscanfLoop() {
    std::FILE *list = std::fopen(listPath.c_str(), "r");
    int pairs = 0;
    if (list == nullptr || std::fscanf(list, "%d", &pairs) != 1) {
        std::abort();
    }
    char token[261];
    for (int i = 0; i < 2 * pairs && std::fscanf(list, "%260s", token) == 1; ++i) {
    }
    std::fclose(list);
}

struct Measurement {
    double secondsPerPair = 1e300;
    long peakKiB = 0;
};

// The fastest of kCallsPerChild calls of work in a child process, folded into
// best: the fastest time, and the largest peak resident memory.
void measureOnce(void (*work)(), const std::string &list, long pairs, Measurement &best) {
    listPath = list;
    int channel[2];
    if (pipe(channel) != 0) {
        std::abort();
    }
    const pid_t child = fork();
    if (child == 0) {
        // The first call also pays for the child's first touch of its memory.
        double seconds = 1e300;
        for (int call = 0; call < kCallsPerChild; ++call) {
            const auto start = std::chrono::steady_clock::now();
            work();
            seconds = std::min(
                seconds,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const ssize_t written = write(channel[1], &seconds, sizeof seconds);
        _exit(written == sizeof seconds ? 0 : 1);
    }
    double seconds = 0;
    const ssize_t got = read(channel[0], &seconds, sizeof seconds);
    rusage usage{};
    int status = 0;
    wait4(child, &status, 0, &usage);
    close(channel[0]);
    close(channel[1]);
    if (got != sizeof seconds || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measurement failed\n");
        std::exit(1);
    }
    best.secondsPerPair = std::min(best.secondsPerPair, seconds / static_cast<double>(pairs));
    best.peakKiB = std::max(best.peakKiB, usage.ru_maxrss);
}

} // namespace

int main(int argc, char **argv) {
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::strtol(argv[i], nullptr, 10));
    }
    if (sizes.empty()) {
        sizes = {1000, 100000, 1000000};
    }
    char folder[] = "/tmp/ptvl-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    const std::string folderPath = folder;
    const ListKind kinds[] = {ListKind::Ascii, ListKind::Utf8, ListKind::Utf16};
    std::printf("%10s %7s %14s %14s %7s %6s %14s %14s\n", "pairs", "list", "run ns/pair",
                "fscanf ns/pair", "ratio", "goal", "run peak KiB", "fscanf KiB");
    bool met = true;
    long firstPeakKiB[3] = {};
    for (const long pairs : sizes) {
        std::vector<std::string> lists;
        for (const ListKind kind : kinds) {
            lists.push_back(folderPath + "/" + nameOf(kind) + " prtvtcfilelist.txt");
            writeList(lists.back(), pairs, kind);
        }
        // Interleaved, so that a slow spell of a shared machine falls on all
        // of them alike; the bare loop reads the ASCII list.
        Measurement bare;
        Measurement runs[3];
        for (int repetition = 0; repetition < kRepetitions; ++repetition) {
            measureOnce(fscanfLoop, lists[0], pairs, bare);
            for (std::size_t k = 0; k < lists.size(); ++k) {
                measureOnce(linkingRun, lists[k], pairs, runs[k]);
            }
        }
        for (std::size_t k = 0; k < lists.size(); ++k) {
            if (pairs == sizes.front()) {
                firstPeakKiB[k] = runs[k].peakKiB;
            }
            const double ratio = runs[k].secondsPerPair / bare.secondsPerPair;
            const bool fast = ratio <= mostRatioOf(kinds[k]);
            const bool flat = runs[k].peakKiB <= firstPeakKiB[k] + kMostPeakGrowthKiB;
            met = met && fast && flat;
            std::printf("%10ld %7s %14.1f %14.1f %7.2f %6.2f %14ld %14ld%s%s\n", pairs,
                        nameOf(kinds[k]), runs[k].secondsPerPair * 1e9, bare.secondsPerPair * 1e9,
                        ratio, mostRatioOf(kinds[k]), runs[k].peakKiB, bare.peakKiB,
                        fast ? "" : "  missed", flat ? "" : "  peak grew");
        }
        std::fflush(stdout);
        for (const std::string &list : lists) {
            std::remove(list.c_str());
        }
    }
    std::printf("(goals: the run at most %.1fx the fscanf loop's time on the ASCII list and "
                "%.1fx on the UTF-8 and UTF-16 lists; its peak at most %ld KiB above that at "
                "%ld pairs)\n\ngoals: %s\n",
                kMostAsciiRatio, kMostRatio, kMostPeakGrowthKiB, sizes.front(),
                met ? "met" : "missed");
    rmdir(folder);
    return 0;
}
