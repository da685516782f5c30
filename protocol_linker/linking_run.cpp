#include "protocol_linker/linking_run.h"

#include "host_interface/host_function_table.h"
#include "protocol_linker/list_file_reader.h"
#include "protocol_linker/listed_path.h"
#include "protocol_linker/run_log.h"
#include "util/file_names.h"

namespace host = HostFunctionTable;

namespace {

struct LinkRun {
    bool cancelled = false;
    bool allLinked = true;
    int pairCount = 0;
    char listPath[kHostPathBufferSize] = {};
    ListToken prtPath = {};
    ListToken vtcPath = {};   // as listed, for the log
    ListToken vtcTarget = {}; // as the host opens and saves it
    VtcHeaderRecord header = {};
};

enum class PairRead { Complete, Skipped, ListEnded, ReadingStopped };

bool isVMRAvailable() {
    int ignored[3] = {};
    return host::zrGetCurrentVMR(&ignored[0], &ignored[1], &ignored[2]) != 0;
}

bool chooseListFile(LinkRun &run) {
    const bool chosen =
        host::zrGetOpenFileName("Please select the file containing the list with PRT-VTC pairs", "",
                                "PRT-VTC file list (*.txt)", run.listPath) != 0;
    // The host may fill the buffer to its last byte without a terminator.
    run.listPath[kHostPathBufferSize - 1] = '\0';
    return chosen;
}

// False when the list does not start with a usable count; the count line is
// logged either way, with 0 when the first token is no number at all.
bool readPairCount(ListFileReader &list, LinkRun &run) {
    ListToken token = {};
    const bool isNumber =
        list.next(token) == TokenStatus::Read && parsePairCount(token, run.pairCount);
    if (!isNumber) {
        run.pairCount = 0;
    }
    logFormatted("Number of PRT-VTC pairs: %d", run.pairCount);
    if (!isNumber || run.pairCount < 0) {
        logText("The PRT-VTC file list does not start with the number of pairs.");
        return false;
    }
    return true;
}

bool endsReading(TokenStatus status) {
    return status == TokenStatus::EndOfList || status == TokenStatus::UnterminatedQuote;
}

// Both tokens of the next pair, read in step even when one of them is unusable.
PairRead readPair(ListFileReader &list, LinkRun &run) {
    const TokenStatus prt = list.next(run.prtPath);
    const TokenStatus vtc = endsReading(prt) ? prt : list.next(run.vtcPath);
    if (prt == TokenStatus::UnterminatedQuote || vtc == TokenStatus::UnterminatedQuote) {
        logText("Unterminated quote in the PRT-VTC file list; reading stopped.");
        return PairRead::ReadingStopped;
    }
    if (prt == TokenStatus::EndOfList || vtc == TokenStatus::EndOfList) {
        return PairRead::ListEnded;
    }
    if (prt == TokenStatus::InvalidCharacter || vtc == TokenStatus::InvalidCharacter) {
        logText("Control character in the PRT-VTC file list; pair skipped.");
        return PairRead::Skipped;
    }
    if (prt == TokenStatus::TooLong || vtc == TokenStatus::TooLong ||
        !resolveListedPath(run.listPath, run.vtcPath, run.vtcTarget)) {
        logText("Path too long in the PRT-VTC file list; pair skipped.");
        return PairRead::Skipped;
    }
    return PairRead::Complete;
}

// True when the VTC was saved with the PRT's file name in its header.
bool linkPair(LinkRun &run) {
    logJoined("\nLinking ", run.vtcPath, " to VMR...");
    if (host::zrLinkVTCToCurrentVMR(run.vtcTarget, kLinkToCurrentVMROption) != kLinkSucceeded) {
        logText("Did not succeed in linking.");
        return false;
    }
    if (host::zrGetVTCOfCurrentVMR(&run.header) == 0) {
        logText("Not able to retrieve VTC header information.");
        return false;
    }
    const OwnedString protocolName = fileNameOf(run.prtPath, false, false);
    // An empty name would wipe the VTC's existing protocol link.
    if (!protocolName || protocolName[0] == '\0') {
        logText("No protocol file name in the PRT path; pair skipped.");
        return false;
    }
    if (!storeProtocolName(run.header, protocolName.get())) {
        logText("Protocol file name too long for the VTC header; pair skipped.");
        return false;
    }
    logJoined("\nLinking ", protocolName.get(), " to VTC...");
    host::zrSetVTCParametersOfCurrentVMR(&run.header);
    host::zrSaveVTCOfCurrentVMR(run.vtcTarget);
    return true;
}

void linkListedPairs(LinkRun &run) {
    ListFileReader list(run.listPath);
    if (!list.isOpen()) {
        logText("Not able to open the PRT-VTC file list.");
        run.allLinked = false;
        return;
    }
    if (!readPairCount(list, run)) {
        run.allLinked = false;
        return;
    }
    for (int pair = 0; pair < run.pairCount; ++pair) {
        const PairRead read = readPair(list, run);
        if (read == PairRead::ListEnded) {
            logFormatted("The PRT-VTC file list ends after %d of %d pairs.", pair, run.pairCount);
        }
        if (read == PairRead::ListEnded || read == PairRead::ReadingStopped) {
            run.allLinked = false;
            return;
        }
        if (read != PairRead::Complete || !linkPair(run)) {
            run.allLinked = false;
        }
    }
}

} // namespace

bool runProtocolLinking() {
    LinkRun run;
    host::zrShowLogTab();
    logText("\nProtocol linker> Started...");
    if (!isVMRAvailable()) {
        host::zrMessageBox("This plugin requires that a VMR document is available and selected in "
                           "Stellomir ZR.");
        logText("Protocol linker> No VMR present, action cancelled.");
        return false;
    }
    if (chooseListFile(run)) {
        linkListedPairs(run);
    } else {
        run.cancelled = true;
    }
    if (run.cancelled) {
        logText("Cancelled further operations.");
    } else if (run.allLinked) {
        logText("Protocol files linked to VTCs.");
    }
    logText("Finished.\n");
    return true;
}
