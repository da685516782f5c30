#include "events_format/run_events.h"

#include "events_format/event_time.h"

#include <algorithm>
#include <set>

namespace {

std::string trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isNotAvailable(const std::string &value) {
    return value.empty() || value == "n/a";
}

// What is wrong with a time, after its column's name and its text.
std::string whyNoTime(TimeProblem problem, const std::string &text) {
    switch (problem) {
    case TimeProblem::NotANumber:
        return text == "n/a" ? " is n/a: such an event cannot be modelled" : " is not a number";
    case TimeProblem::NaN:
        return " is NaN";
    case TimeProblem::Infinite:
        return " is infinite";
    case TimeProblem::TooLarge:
        return " is too large for a PRT file";
    case TimeProblem::None:
        break;
    }
    return {};
}

// The text columns with a few values, which could name conditions.
std::vector<std::string> candidatesOf(const EventsTable &table, std::size_t onset,
                                      std::size_t duration) {
    constexpr std::size_t kMostValues = 20;
    std::vector<std::string> candidates;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        if (column == onset || column == duration) {
            continue;
        }
        std::set<std::string> values;
        bool text = false;
        for (const EventsRow &row : table.rows) {
            const std::string value = trimmed(row.fields[column]);
            if (isNotAvailable(value)) {
                continue;
            }
            DecimalNumber number;
            text = text || readDecimal(value, number) != TimeProblem::None;
            values.insert(value);
        }
        if (text && values.size() >= 2 && values.size() <= kMostValues) {
            candidates.push_back(table.columns[column]);
        }
    }
    return candidates;
}

} // namespace

RunEvents runEventsOf(const EventsTable &table, const std::string &conditionColumn,
                      const std::string &soleCondition) {
    RunEvents run;
    const std::size_t onset = table.columnOf("onset");
    const std::size_t duration = table.columnOf("duration");
    for (const auto &[column, name] :
         {std::make_pair(onset, "onset"), std::make_pair(duration, "duration")}) {
        if (column == std::string::npos) {
            run.problems.push_back({1, std::string("it has no ") + name + " column"});
        }
    }
    if (!run.problems.empty()) {
        return run;
    }
    const std::size_t condition = table.columnOf(conditionColumn);
    run.hasConditionColumn = condition != std::string::npos;
    if (!run.hasConditionColumn) {
        run.conditionCandidates = candidatesOf(table, onset, duration);
    }
    for (const EventsRow &row : table.rows) {
        const std::string name =
            run.hasConditionColumn ? trimmed(row.fields[condition]) : soleCondition;
        if (run.hasConditionColumn && isNotAvailable(name)) {
            ++run.notModelled; // BIDS's way of saying that an event is not to be modelled
            continue;
        }
        DecimalNumber start;
        DecimalNumber length;
        const TimeProblem startProblem = readDecimal(row.fields[onset], start);
        const TimeProblem lengthProblem = readDecimal(row.fields[duration], length);
        const std::size_t before = run.problems.size();
        if (startProblem != TimeProblem::None) {
            run.problems.push_back(
                {row.line, "the onset \"" + trimmed(row.fields[onset]) + "\"" +
                               whyNoTime(startProblem, trimmed(row.fields[onset]))});
        }
        if (lengthProblem != TimeProblem::None) {
            run.problems.push_back(
                {row.line, "the duration \"" + trimmed(row.fields[duration]) + "\"" +
                               whyNoTime(lengthProblem, trimmed(row.fields[duration]))});
        } else if (length.negative) {
            run.problems.push_back(
                {row.line, "the duration \"" + trimmed(row.fields[duration]) + "\" is negative"});
        }
        if (run.problems.size() != before) {
            continue;
        }
        if (start.negative) {
            run.leftOut.push_back({row.line, "the onset \"" + trimmed(row.fields[onset]) +
                                                 "\" is before the run's first volume"});
            continue;
        }
        PrtInterval interval;
        const TimeProblem problem = intervalOf(start, length, interval.start, interval.end);
        if (problem != TimeProblem::None) {
            run.problems.push_back({row.line, "the event is later than a PRT file can hold"});
            continue;
        }
        run.intervals[name].push_back(interval);
        run.firstLine.emplace(name, row.line);
    }
    for (auto &[name, intervals] : run.intervals) {
        std::sort(intervals.begin(), intervals.end(),
                  [](const PrtInterval &a, const PrtInterval &b) {
                      return a.start != b.start ? a.start < b.start : a.end < b.end;
                  });
    }
    return run;
}
