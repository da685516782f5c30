/*
 * Keeps the tally of failed pairs during a run and writes it to the log at the end, with details
 * for the first failures and a bare count for the rest.
 */
#include "protocol_linker/run_account.h"

#include "protocol_linker/run_log.h"

#include <cstring>

void RunAccount::notLinked(int pairNumber, const char *vtcPath) {
    if (failures_ < kListedFailures) {
        Failure &failure = listed_[failures_];
        failure.pairNumber = pairNumber;
        failure.hasVtcPath = vtcPath != nullptr;
        if (vtcPath != nullptr) {
            std::strncpy(failure.vtcPath, vtcPath, sizeof failure.vtcPath - 1);
            failure.vtcPath[sizeof failure.vtcPath - 1] = '\0';
        }
    }
    // Counts past the array's size too, which log relies on: 25 failures give 20 lines and then
    // "...and 5 more pairs not linked."
    ++failures_;
}

void RunAccount::log(int pairCount) const {
    logFormatted("Linked %d of %d pairs.", linked_, pairCount);
    const int shown = failures_ < kListedFailures ? failures_ : kListedFailures;
    for (int i = 0; i < shown; ++i) {
        const Failure &failure = listed_[i];
        if (failure.hasVtcPath) {
            logFormatted("Not linked: pair %d, %s", failure.pairNumber, failure.vtcPath);
        } else {
            logFormatted("Not linked: pair %d", failure.pairNumber);
        }
    }
    if (failures_ > shown) {
        logFormatted("...and %d more pairs not linked.", failures_ - shown);
    }
}
