#pragma once

#include "list_format/listed_path.h"

// The account at the end of a run: how many pairs were linked, and which were
// not. Only the first kListedFailures failures are kept, so that memory stays
// the same for a list of any length; the others are only counted.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): listed_ is written before it is read
class RunAccount {
public:
    static constexpr int kListedFailures = 20;

    void linked() { ++linked_; }
    // pairNumber counts from 1; vtcPath is null when it could not be read.
    void notLinked(int pairNumber, const char *vtcPath);

    bool allLinked() const { return failures_ == 0; }
    // "Linked %d of %d pairs." and a line for each pair not linked.
    void log(int pairCount) const;

private:
    struct Failure {
        int pairNumber;
        bool hasVtcPath;
        HostPath vtcPath;
    };

    int linked_ = 0;
    int failures_ = 0;
    // Written before it is read, and so not cleared: a run is made for every
    // list, most of which have no failures at all.
    Failure listed_[kListedFailures];
};
