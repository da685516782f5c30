// The report's floor as a program of its own, so that bench_report.py runs it
// as it runs the report: a process each time.
//
// usage: bench_floor_report LIST PAGE_BYTES THREADS
#include "bench/floors_posix.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fputs("usage: bench_floor_report LIST PAGE_BYTES THREADS\n", stderr);
        return 2;
    }
    return floorReport(argv[1], std::strtoull(argv[2], nullptr, 10),
                       static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))) > 0
               ? 0
               : 1;
}
