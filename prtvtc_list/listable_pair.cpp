/*
 * Writes a one-pair list in memory and reads it back, so the reader itself gives the verdict.
 */
#include "prtvtc_list/listable_pair.h"

#include "list_format/byte_source.h"
#include "list_format/list_writer.h"
#include "list_format/listed_pairs.h"

std::string whyNotListable(const std::string &prt, const std::string &vtc,
                           const std::string &hostListPath) {
    // Comes first, so listText never gets a path with these characters.
    if (!canBeListed(prt) || !canBeListed(vtc)) {
        return "a path holds a quote or a control character";
    }
    const std::string text = listText({{prt, vtc}});
    MemoryByteSource source(text.data(), text.size());
    PairReader reader(source, hostListPath.c_str());
    int count = 0;
    ListedPair pair;
    if (reader.readCount(count) != CountRead::Read || reader.next(pair) == PairRead::Failed) {
        return "the list cannot be read back"; // no list of ours reads so
    }
    // A path problem hides a name problem when the pair has both.
    const PairProblem problem =
        pair.pathProblem != PairProblem::None ? pair.pathProblem : pair.nameProblem;
    return problem == PairProblem::None ? std::string() : std::string(problemReason(problem));
}
