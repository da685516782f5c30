#pragma once

// Why a listed pair cannot be linked, as far as the list alone tells. The
// plugin logs the line; the list tool reports the reason.
enum class PairProblem {
    None,
    // In the order in which they are reported when a pair has several.
    ControlCharacter,
    Malformed,
    OutsideCodePage,
    TooLong,
    NoProtocolName,
    ProtocolNameTooLong,
};

// The line the plugin logs for problem, or null for PairProblem::None.
const char *problemLogLine(PairProblem problem);
// A few words for the list tool, or null for PairProblem::None.
const char *problemReason(PairProblem problem);

// Lines about the list as a whole, logged as they stand.
constexpr char kListCannotBeOpened[] = "Not able to open the PRT-VTC file list.";
constexpr char kListCannotBeRead[] = "Not able to read the PRT-VTC file list.";
constexpr char kListHasNoCount[] = "The PRT-VTC file list does not start with the number of pairs.";
constexpr char kListGoesOn[] =
    "The PRT-VTC file list goes on after its last counted pair; the rest was not read.";
constexpr char kListHasUnterminatedQuote[] =
    "Unterminated quote in the PRT-VTC file list; reading stopped.";
