#include "prtvtc_list/make/listable_pair.h"

#include "list_format/byte_source.h"
#include "list_format/listed_pairs.h"

std::vector<std::string> whyNotListable(const ListedPaths &pairs, const std::string &hostListPath,
                                        std::vector<std::string> *hostVtcPaths) {
    std::vector<std::string> reasons(pairs.size());
    if (hostVtcPaths != nullptr) {
        hostVtcPaths->assign(pairs.size(), std::string());
    }
    // What no list can hold is said at once; the rest is read back as one list,
    // in which each pair is read on its own: no path of it can hold a quote, a
    // line break or a Ctrl+Z, which alone could reach into the next pair.
    ListedPaths listable;
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!canBeListed(pairs[i].first) || !canBeListed(pairs[i].second)) {
            reasons[i] = "a path holds a quote or a control character";
        } else {
            numbers.push_back(i);
        }
    }
    // Nearly always every pair can be listed, and needs no copy.
    if (numbers.size() != pairs.size()) {
        for (const std::size_t number : numbers) {
            listable.push_back(pairs[number]);
        }
    }
    const std::string text = listText(numbers.size() == pairs.size() ? pairs : listable);
    MemoryByteSource source(text.data(), text.size());
    PairReader reader(source, hostListPath.c_str());
    int count = 0;
    const bool counted = reader.readCount(count) == CountRead::Read;
    ListedPair pair;
    for (const std::size_t number : numbers) {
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
    return reasons;
}
