#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Why make leaves a VTC file out, said of one file or of several.
struct LeftOutReason {
    std::string one;   // of one file: "no PRT file matches its name"
    std::string group; // the files left out for the same reason share it
    std::string many;  // after "N VTC files": " of task rest: no PRT file matches their names"
};

// What make says of the VTC files it leaves out: a line each, with --verbose
// at once; else, in the order of the files, a line each for a reason that few
// files share, and one line with a count and a few examples for a reason
// that many share.
class LeftOutReport {
public:
    explicit LeftOutReport(bool verbose) : verbose_(verbose) {}

    void add(const std::string &shownVtc, LeftOutReason reason);
    void sayAll() const; // the lines not said yet
    std::size_t count() const { return count_; }

private:
    struct LeftOut {
        std::string vtc;
        LeftOutReason reason;
    };
    bool verbose_;
    std::size_t count_ = 0;
    std::vector<LeftOut> leftOut_; // not said yet
};
