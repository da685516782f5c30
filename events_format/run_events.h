#pragma once

#include "events_format/events_table.h"
#include "prt_format/prt_text.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The events of one run as a PRT file models them: each condition's
// intervals, from the rows of an events table.
struct RunEvents {
    bool hasConditionColumn = false;
    // By condition name, as the file writes it (trimmed of spaces at its ends).
    std::map<std::string, std::vector<PrtInterval>> intervals;
    std::map<std::string, std::size_t> firstLine; // where each condition is first named
    std::vector<EventsProblem> problems;          // each keeps the PRT file from being written
    std::vector<EventsProblem> leftOut;           // events that began before the run's first volume
    // Events that begin before another of their condition ends: written, but
    // most likely a mistake in the file.
    std::vector<EventsProblem> overlaps;
    std::size_t notModelled = 0; // rows whose condition is n/a or empty
    // Without the condition column: the text columns with few values, which
    // could name the conditions instead.
    std::vector<std::string> conditionCandidates;
};

// The run's events from its table. Without the condition column every event
// is of the one condition soleCondition (the task's name).
RunEvents runEventsOf(const EventsTable &table, const std::string &conditionColumn,
                      const std::string &soleCondition);
