// The linking run over generated lists of realistic Windows paths, against a
// host whose functions return at once, side by side with the bare way to
// read such a list: a loop of fscanf with "%260s" that does nothing else.
// Each measurement runs in a child process of its own, so that its peak
// memory can be read apart from the others.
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

void writeList(const std::string &path, long pairs) {
    std::FILE *list = std::fopen(path.c_str(), "wb");
    std::fprintf(list, "%ld\r\n", pairs);
    for (long i = 0; i < pairs; ++i) {
        const long subject = i / 40 + 1;
        const long run = i % 40 + 1;
        std::fprintf(list,
                     "C:\\Users\\researcher\\Studies\\FaceLocalizer\\sub-%04ld\\func\\"
                     "sub-%04ld_task-faces_run-%02ld.prt "
                     "D:\\fMRI\\FaceLocalizer\\derivatives\\sub-%04ld\\func\\"
                     "sub-%04ld_task-faces_run-%02ld_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL.vtc\r\n",
                     subject, subject, run, subject, subject, run);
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
    double secondsPerPair;
    long peakKiB;
};

// Best of kRepetitions, in a child process; its peak resident memory with it.
Measurement measure(void (*work)(), long pairs) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::abort();
    }
    const pid_t child = fork();
    if (child == 0) {
        double best = 1e300;
        for (int i = 0; i < kRepetitions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            work();
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const ssize_t written = write(channel[1], &best, sizeof best);
        _exit(written == sizeof best ? 0 : 1);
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
    return {seconds / static_cast<double>(pairs), usage.ru_maxrss};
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
    listPath = std::string(folder) + "/prtvtcfilelist.txt";
    std::printf("%10s %14s %14s %7s %14s %14s\n", "pairs", "run ns/pair", "fscanf ns/pair", "ratio",
                "run peak KiB", "fscanf KiB");
    for (const long pairs : sizes) {
        writeList(listPath, pairs);
        const Measurement run = measure(linkingRun, pairs);
        const Measurement bare = measure(fscanfLoop, pairs);
        std::printf("%10ld %14.1f %14.1f %7.2f %14ld %14ld\n", pairs, run.secondsPerPair * 1e9,
                    bare.secondsPerPair * 1e9, run.secondsPerPair / bare.secondsPerPair,
                    run.peakKiB, bare.peakKiB);
        std::fflush(stdout);
    }
    std::remove(listPath.c_str());
    rmdir(folder);
    return 0;
}
