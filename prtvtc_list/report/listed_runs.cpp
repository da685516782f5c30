/*
 * Reads a list's pairs in order into rows for the report, giving a host path only to those whose
 * PRT file can be looked for. A count that cannot be read gives no rows.
 */
#include "prtvtc_list/report/listed_runs.h"

#include "host_interface/host_code_page.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/tool_paths.h"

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
        // A skipped pair still gets its row, without a host path; any other result ends the
        // reading and keeps the rows so far.
        if (read != PairRead::Complete && read != PairRead::Skipped) {
            break;
        }
        ListedRun run{number,
                      pair.line,
                      shownHostPath(pair.prtPath),
                      pair.hasVtcPath ? shownHostPath(pair.vtcPath) : std::string(),
                      {}};
        HostPath prt = {};
        if (read == PairRead::Complete && pair.nameProblem != PairProblem::NoProtocolName &&
            resolveListedPath(hostListPath.c_str(), pair.prtPath, prt)) {
            run.prtHostPath = prt;
        }
        runs.push_back(std::move(run));
    }
    return runs;
}
