/*
 * Walks a list with PairReader and turns each pair into a ListedRun, numbered from 1. A list whose
 * count cannot be read gives no runs, and reading that stops early keeps the runs before it.
 */
#include "prtvtc_list/report/listed_runs.h"

#include "host_interface/host_code_page.h"
#include "list_format/listed_pairs.h"

namespace {

// Text that does not convert is shown by its own bytes rather than dropped.
std::string shown(const char *hostText) {
    std::string utf8;
    return utf8FromHostText(hostText, utf8) ? utf8 : std::string(hostText);
}

} // namespace

std::vector<ListedRun> listedRuns(ByteSource &source, const std::string &hostListPath) {
    std::vector<ListedRun> runs;
    PairReader pairs(source, hostListPath.c_str());
    int count = 0;
    if (pairs.readCount(count) != CountRead::Read) {
        return runs;
    }
    ListedPair pair;
    for (int number = 1; number <= count; ++number) {
        const PairRead read = pairs.next(pair);
        if (read != PairRead::Complete && read != PairRead::Skipped) {
            break;
        }
        ListedRun run{number,
                      pair.line,
                      shown(pair.prtPath),
                      pair.hasVtcPath ? shown(pair.vtcPath) : std::string(),
                      {}};
        HostPath prt = {};
        // A skipped pair, one without a protocol name or one whose path does not resolve stays in
        // the result with prtHostPath empty, so the numbering has no gaps.
        if (read == PairRead::Complete && pair.nameProblem != PairProblem::NoProtocolName &&
            resolveListedPath(hostListPath.c_str(), pair.prtPath, prt)) {
            run.prtHostPath = prt;
        }
        runs.push_back(std::move(run));
    }
    return runs;
}
