#include "protocol_linker/linking_run.h"

#include "host_interface/host_function_table.h"
#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"
#include "protocol_linker/run_account.h"
#include "protocol_linker/run_log.h"

#include <cerrno>
#include <cstring>

namespace host = HostFunctionTable;

namespace {

struct LinkRun {
    bool cancelled = false;
    bool allLinked = true;
    int pairCount = 0;
    char listPath[kHostPathBufferSize] = {};
    ListedPair pair;
    VtcHeaderRecord header = {};
    RunAccount account;
};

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
// logged whenever a first token was read, with 0 when it is no number at all.
bool readPairCount(PairReader &pairs, LinkRun &run) {
    const CountRead count = pairs.readCount(run.pairCount);
    if (count == CountRead::Failed) {
        logText(kListCannotBeRead);
        return false;
    }
    logFormatted("Number of PRT-VTC pairs: %d", run.pairCount);
    if (count == CountRead::NotACount) {
        logText(kListHasNoCount);
        return false;
    }
    return true;
}

// True when the VTC was saved with the PRT's file name in its header.
bool linkPair(LinkRun &run) {
    const ListedPair &pair = run.pair;
    logJoined("\nLinking ", {pair.vtcPath, pair.vtcLength}, " to VMR...");
    if (host::zrLinkVTCToCurrentVMR(pair.vtcTarget, kLinkToCurrentVMROption) != kLinkSucceeded) {
        logText("Did not succeed in linking.");
        return false;
    }
    if (host::zrGetVTCOfCurrentVMR(&run.header) == 0) {
        logText("Not able to retrieve VTC header information.");
        return false;
    }
    PairProblem nameProblem = pair.nameProblem;
    if (nameProblem == PairProblem::None &&
        !storeProtocolName(run.header, {pair.protocolName(), pair.protocolNameLength()})) {
        nameProblem = PairProblem::ProtocolNameTooLong;
    }
    if (nameProblem != PairProblem::None) {
        logText(problemLogLine(nameProblem));
        return false;
    }
    logJoined("\nLinking ", {pair.protocolName(), pair.protocolNameLength()}, " to VTC...");
    host::zrSetVTCParametersOfCurrentVMR(&run.header);
    host::zrSaveVTCOfCurrentVMR(pair.vtcTarget);
    return true;
}

// False when reading the list stopped before its last pair.
bool linkEachPair(PairReader &pairs, LinkRun &run) {
    for (int number = 1; number <= run.pairCount; ++number) {
        switch (pairs.next(run.pair)) {
        case PairRead::ListEnded:
            logFormatted("The PRT-VTC file list ends after %d of %d pairs.", number - 1,
                         run.pairCount);
            return false;
        case PairRead::Failed:
            logFormatted("Reading the PRT-VTC file list failed after %d of %d pairs.", number - 1,
                         run.pairCount);
            return false;
        case PairRead::ReadingStopped:
            logText(kListHasUnterminatedQuote);
            return false;
        case PairRead::Skipped:
            logText(problemLogLine(run.pair.pathProblem));
            run.account.notLinked(number, run.pair.hasVtcPath ? run.pair.vtcPath : nullptr);
            break;
        case PairRead::Complete:
            if (linkPair(run)) {
                run.account.linked();
            } else {
                run.account.notLinked(number, run.pair.vtcPath);
            }
            break;
        }
    }
    return true;
}

void linkListedPairs(LinkRun &run, ByteSource &list) {
    PairReader pairs(list, run.listPath);
    if (!readPairCount(pairs, run)) {
        run.allLinked = false;
        return;
    }
    const bool readWhole = linkEachPair(pairs, run);
    // A pair added by hand without raising the count would be lost unseen.
    if (readWhole) {
        // A read failure while looking leaves tokens at 0: nothing more is said.
        if (pairs.readRest(true).tokens > 0) {
            logText(kListGoesOn);
        }
    }
    run.account.log(run.pairCount);
    run.allLinked = readWhole && run.account.allLinked();
}

// The run around its list: injected is the list's source when a test gives
// one, otherwise the run opens the file the user chose.
bool runWith(ByteSource *injected) {
    LinkRun run;
    host::zrShowLogTab();
    logText("\nProtocol linker> Started...");
    if (!isVMRAvailable()) {
        host::zrMessageBox("This plugin requires that a VMR document is available and selected in "
                           "Stellomir ZR.");
        logText("Protocol linker> No VMR present, action cancelled.");
        return false;
    }
    if (!chooseListFile(run)) {
        run.cancelled = true;
    } else if (injected != nullptr) {
        linkListedPairs(run, *injected);
    } else {
        errno = 0;
        FileByteSource file(run.listPath);
        if (file.isOpen()) {
            linkListedPairs(run, file);
        } else {
            const int error = errno;
            logText(kListCannotBeOpened);
            // Which file, and why: a path the user can look for, in the system's words.
            logFormatted("%s: %s", run.listPath,
                         error != 0 ? std::strerror(error) : "it cannot be opened");
            run.allLinked = false;
        }
    }
    if (run.cancelled) {
        logText("Cancelled further operations.");
    } else if (run.allLinked) {
        logText("Protocol files linked to VTCs.");
    }
    logText("Finished.\n");
    return true;
}

} // namespace

bool runProtocolLinking() {
    return runWith(nullptr);
}

bool runProtocolLinkingFrom(ByteSource &list) {
    return runWith(&list);
}
