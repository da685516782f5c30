/*
 * Finds the two fixed texts of a pair problem, a log line and a short reason, in one table that
 * both public functions search through the same helper. The texts are string literals, so callers
 * may keep the pointers and must not free them.
 */
#include "list_format/pair_problem.h"

namespace {

struct ProblemTexts {
    PairProblem problem;
    const char *logLine;
    const char *reason;
};

// None has no row, which is what makes both functions return null for it; an enumerator added
// without a row would give null too. Rows are found by value, so their order is free.
constexpr ProblemTexts kTexts[] = {
    {PairProblem::ControlCharacter, "Control character in the PRT-VTC file list; pair skipped.",
     "a path holds a control character"},
    {PairProblem::Malformed, "Malformed text in the PRT-VTC file list; pair skipped.",
     "a path is not valid text in the list's encoding"},
    {PairProblem::OutsideCodePage,
     "Path has characters outside the system code page; pair skipped.",
     "a path has characters outside the system code page: rename its folder or file in "
     "characters the code page holds"},
    {PairProblem::TooLong, "Path too long in the PRT-VTC file list; pair skipped.",
     "a path is longer than 260 characters"},
    {PairProblem::NoProtocolName, "No protocol file name in the PRT path; pair skipped.",
     "the PRT path has no file name"},
    {PairProblem::ProtocolNameTooLong,
     "Protocol file name too long for the VTC header; pair skipped.",
     "the PRT file name is too long for the VTC header"},
};

const ProblemTexts *textsOf(PairProblem problem) {
    for (const ProblemTexts &texts : kTexts) {
        if (texts.problem == problem) {
            return &texts;
        }
    }
    return nullptr;
}

} // namespace

const char *problemLogLine(PairProblem problem) {
    const ProblemTexts *texts = textsOf(problem);
    return texts != nullptr ? texts->logLine : nullptr;
}

const char *problemReason(PairProblem problem) {
    const ProblemTexts *texts = textsOf(problem);
    return texts != nullptr ? texts->reason : nullptr;
}
