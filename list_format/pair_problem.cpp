#include "list_format/pair_problem.h"

const char *problemLogLine(PairProblem problem) {
    switch (problem) {
    case PairProblem::None:
        return nullptr;
    case PairProblem::ControlCharacter:
        return "Control character in the PRT-VTC file list; pair skipped.";
    case PairProblem::Malformed:
        return "Malformed text in the PRT-VTC file list; pair skipped.";
    case PairProblem::OutsideCodePage:
        return "Path has characters outside the system code page; pair skipped.";
    case PairProblem::TooLong:
        return "Path too long in the PRT-VTC file list; pair skipped.";
    case PairProblem::NoProtocolName:
        return "No protocol file name in the PRT path; pair skipped.";
    case PairProblem::ProtocolNameTooLong:
        return "Protocol file name too long for the VTC header; pair skipped.";
    }
    return nullptr;
}

const char *problemReason(PairProblem problem) {
    switch (problem) {
    case PairProblem::None:
        return nullptr;
    case PairProblem::ControlCharacter:
        return "a path holds a control character";
    case PairProblem::Malformed:
        return "a path is not valid text in the list's encoding";
    case PairProblem::OutsideCodePage:
        return "a path has characters outside the system code page";
    case PairProblem::TooLong:
        return "a path is longer than 260 characters";
    case PairProblem::NoProtocolName:
        return "the PRT path has no file name";
    case PairProblem::ProtocolNameTooLong:
        return "the PRT file name is too long for the VTC header";
    }
    return nullptr;
}
