/*
 * Files wait in leftOut_ until sayAll groups them by reason, then walks them in the order added,
 * since the map keeps none. When verbose, add prints at once and stores nothing.
 */
#include "prtvtc_list/make/left_out_report.h"

#include "prtvtc_list/messages.h"

#include <unordered_map>

namespace {

// More files than this left out for one reason are said in one line.
constexpr std::size_t kMostSaidOneByOne = 3;
// Must not exceed kMostSaidOneByOne + 1, the smallest group that is summarised, since sayAll
// indexes this many files of it.
constexpr std::size_t kExamples = 2;

} // namespace

void LeftOutReport::add(const std::string &shownVtc, LeftOutReason reason) {
    ++count_;
    if (verbose_) {
        say("left out: " + shownVtc + ": " + reason.one);
        return;
    }
    leftOut_.push_back({shownVtc, std::move(reason)});
}

void LeftOutReport::sayAll() const {
    std::unordered_map<std::string, std::vector<const LeftOut *>> groups;
    for (const LeftOut &file : leftOut_) {
        groups[file.reason.group].push_back(&file);
    }
    for (const LeftOut &file : leftOut_) {
        const std::vector<const LeftOut *> &group = groups[file.reason.group];
        if (group.size() <= kMostSaidOneByOne) {
            say("left out: " + file.vtc + ": " + file.reason.one);
            continue;
        }
        // With five files in one group, the first prints the line for all five and the other four
        // are skipped here.
        if (group.front() != &file) {
            continue; // said with the first of its group
        }
        std::string examples;
        for (std::size_t i = 0; i < kExamples; ++i) {
            examples += (i == 0 ? "" : ", ") + group[i]->vtc;
        }
        say("left out: " + std::to_string(group.size()) + " VTC files" + file.reason.many +
            ", e.g. " + examples + " (--verbose names each)");
    }
}
