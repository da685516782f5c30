#include "prtvtc_list/make/listable_pair.h"

#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/task_threads.h"

std::vector<std::string> whyNotListable(const ListedPaths &pairs, const std::string &hostListPath,
                                        std::vector<std::string> *hostVtcPaths) {
    std::vector<std::string> reasons(pairs.size());
    if (hostVtcPaths != nullptr) {
        hostVtcPaths->assign(pairs.size(), std::string());
    }
    // What no list can hold is said at once; the rest is read back as lists,
    // in which each pair is read on its own: no path of it can hold a quote, a
    // line break or a Ctrl+Z, which alone could reach into the next pair.
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!canBeListed(pairs[i].first) || !canBeListed(pairs[i].second)) {
            reasons[i] = "a path holds a quote or a control character";
        } else {
            numbers.push_back(i);
        }
    }
    // The pairs are read back a stretch at a time, a stretch on each thread:
    // as each pair is read on its own, a stretch reads as it would in the
    // whole list (a stretch with a byte that is not ASCII starts with the
    // UTF-8 mark, as the whole list would; one without reads the same in
    // every encoding), and a study's list is not held whole once more.
    constexpr std::size_t kPairsAStretch = 4096;
    const Stretches stretches = stretchesOf(numbers.size(), kPairsAStretch);
    eachStretchOnThreads(stretches, [&](std::size_t stretch) {
        const std::size_t start = stretches.start(stretch);
        const std::size_t end = stretches.end(stretch);
        ListedPaths listable;
        listable.reserve(end - start);
        for (std::size_t i = start; i < end; ++i) {
            listable.push_back(pairs[numbers[i]]);
        }
        const std::string text = listText(listable);
        MemoryByteSource source(text.data(), text.size());
        PairReader reader(source, hostListPath.c_str());
        int count = 0;
        const bool counted = reader.readCount(count) == CountRead::Read;
        ListedPair pair;
        for (std::size_t i = start; i < end; ++i) {
            const std::size_t number = numbers[i];
            const PairRead read = counted ? reader.next(pair) : PairRead::Failed;
            if (read != PairRead::Complete && read != PairRead::Skipped) {
                reasons[number] = "the list cannot be read back"; // no list of ours reads so
                continue;
            }
            const PairProblem problem =
                pair.pathProblem != PairProblem::None ? pair.pathProblem : pair.nameProblem;
            if (problem != PairProblem::None) {
                reasons[number] = problemReason(problem);
            } else if (hostVtcPaths != nullptr) {
                (*hostVtcPaths)[number] = pair.vtcTarget;
            }
        }
    });
    return reasons;
}
