/*
 * Turns the rows of an events table into each condition's sorted intervals in milliseconds, and
 * reports separately the rows that cannot be used and the events that overlap. runEventsOf first
 * looks for the two columns of times and, if either is missing, returns at once with whyNoTimes's
 * explanation. It then reads row by row into a map from condition to TimedEvent, and last sorts
 * each condition's events and compares them. An event's line stays with its interval until then,
 * so that an overlap can name both lines. Fields are indexed by column place without a bounds
 * check, which relies on every row being as wide as the header.
 */
#include "events_format/run_events.h"

#include "events_format/event_time.h"

#include <algorithm>
#include <set>

namespace {

// Strips only the space character, not tabs or other white space. "  face " has its first other
// character at 2 and its last at 5, so 4 characters are kept; text of spaces alone gives "".
std::string trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The comparison is exact and expects trimmed text: "N/A" counts as a value like any other.
bool isNotAvailable(const std::string &value) {
    return value.empty() || value == "n/a";
}

// What is wrong with a time, after its column's name and its text.
std::string whyNoTime(TimeProblem problem, const std::string &text) {
    // Each text but the empty one starts with a space because the callers append it straight after
    // the closing quote. They pass the text trimmed, or " n/a " would miss its own message.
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
            // One value that is no plain number makes the whole column text, and NaN and infinite
            // values count as such too.
            text = text || readDecimal(value, number) != TimeProblem::None;
            values.insert(value);
        }
        // A column of numbers alone is not offered, nor one with a single value, which would tell
        // no conditions apart. Values go, stop and 1 qualify: three distinct ones, not all
        // numbers.
        if (text && values.size() >= 2 && values.size() <= kMostValues) {
            candidates.push_back(table.columns[column]);
        }
    }
    return candidates;
}

// An event's interval and the line it stands on.
struct TimedEvent {
    PrtInterval interval;
    std::size_t line;
};

// Earlier means earlier in time: its line may come after the later event's line in the file. The
// later event's own line is not in the text, since the EventsProblem carries it.
std::string overlapText(const std::string &condition, const TimedEvent &earlier,
                        const TimedEvent &later) {
    const auto span = [](const PrtInterval &interval) {
        return std::to_string(interval.start) + "-" + std::to_string(interval.end) + " ms";
    };
    return "this event of " + condition + " (" + span(later.interval) +
           ") overlaps the one on line " + std::to_string(earlier.line) + " (" +
           span(earlier.interval) + ")";
}

// Bytes outside A to Z stay as they are, so UTF-8 letters beyond ASCII pass through unfolded and
// unharmed.
std::string foldedAscii(const std::string &text) {
    std::string folded = text;
    for (char &c : folded) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

// The names of a header split at separators, as a spreadsheet or a person
// writes them, trimmed of spaces and quotes and folded.
std::vector<std::string> namesSplitAt(const std::string &header, const char *separators) {
    std::vector<std::string> names;
    // The last piece ends at header.size(), which puts start one past it and ends the loop. Pieces
    // of nothing but spaces and quotes are dropped, so "Onset";;"Duration" split at semicolons
    // gives onset and duration.
    for (std::size_t start = 0; start <= header.size();) {
        std::size_t end = header.find_first_of(separators, start);
        end = end == std::string::npos ? header.size() : end;
        std::string name = header.substr(start, end - start);
        const std::size_t first = name.find_first_not_of(" \"");
        if (first != std::string::npos) {
            names.push_back(
                foldedAscii(name.substr(first, name.find_last_not_of(" \"") - first + 1)));
        }
        start = end + 1;
    }
    return names;
}

bool holdsOnset(const std::vector<std::string> &names) {
    return std::find(names.begin(), names.end(), "onset") != names.end();
}

// Why the header lacks a column of times, in words that say what to mend:
// the file was saved as CSV or with spaces, or names the column as BIDS does
// not; else which column it lacks.
std::vector<EventsProblem> whyNoTimes(const EventsTable &table,
                                      const std::vector<const char *> &missing) {
    // Two or more columns mean that tabs did separate the header, so other separators are
    // considered only for a single one.
    if (table.columns.size() == 1) {
        const std::string &header = table.columns.front();
        // Where the comma is the decimal sign, a spreadsheet separates CSV's
        // cells with semicolons, and its times have decimal commas.
        if (holdsOnset(namesSplitAt(header, ";"))) {
            return {{1, "it is semicolon-separated, as a spreadsheet saves CSV where the comma "
                        "is the decimal sign: an events file separates its columns with tabs "
                        "and writes times with a decimal point (save it as tab-separated text, "
                        "with the point as the decimal sign)"}};
        }
        if (holdsOnset(namesSplitAt(header, ","))) {
            return {{1, "it is comma-separated, as a spreadsheet saves CSV: an events file "
                        "separates its columns with tabs (save it as tab-separated text)"}};
        }
        // Spaces must be tried after commas: "duration, onset" split at spaces also yields onset,
        // and would be reported as separated by spaces.
        if (holdsOnset(namesSplitAt(header, " "))) {
            return {{1, "its columns are separated by spaces: an events file separates them "
                        "with tabs"}};
        }
    }
    std::vector<EventsProblem> problems;
    for (const char *name : missing) {
        const auto alike =
            std::find_if(table.columns.begin(), table.columns.end(),
                         [name](const std::string &column) { return foldedAscii(column) == name; });
        problems.push_back({1, alike != table.columns.end()
                                   ? "its header has " + *alike + " where BIDS writes " + name
                                   : std::string("it has no ") + name + " column"});
    }
    return problems;
}

} // namespace

// A bad row does not stop the reading, so that one call reports the problems of the whole file.
// The intervals of the good rows are filled in even then, and a caller must look at problems
// before using them.
RunEvents runEventsOf(const EventsTable &table, const std::string &conditionColumn,
                      const std::string &soleCondition) {
    RunEvents run;
    const std::size_t onset = table.columnOf("onset");
    const std::size_t duration = table.columnOf("duration");
    std::vector<const char *> missing;
    for (const auto &[column, name] :
         {std::make_pair(onset, "onset"), std::make_pair(duration, "duration")}) {
        if (column == std::string::npos) {
            missing.push_back(name);
        }
    }
    if (!missing.empty()) {
        run.problems = whyNoTimes(table, missing);
        return run;
    }
    const std::size_t condition = table.columnOf(conditionColumn);
    run.hasConditionColumn = condition != std::string::npos;
    if (!run.hasConditionColumn) {
        run.conditionCandidates = candidatesOf(table, onset, duration);
    }
    std::map<std::string, std::vector<TimedEvent>> timed;
    for (const EventsRow &row : table.rows) {
        const std::string name =
            run.hasConditionColumn ? trimmed(row.fields[condition]) : soleCondition;
        // This comes before the times are read, so a row with no condition raises no problem even
        // when its onset is n/a too. soleCondition is not tested this way.
        if (run.hasConditionColumn && isNotAvailable(name)) {
            ++run.notModelled; // BIDS's way of saying that an event is not to be modelled
            continue;
        }
        DecimalNumber start;
        DecimalNumber length;
        const TimeProblem startProblem = readDecimal(row.fields[onset], start);
        const TimeProblem lengthProblem = readDecimal(row.fields[duration], length);
        // Comparing the count afterwards lets a row report both a bad onset and a bad duration
        // before it is skipped.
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
        // intervalOf takes no negative number, so this must come before it. The event is left out
        // whole: an onset of -1 with a duration of 3 is not cut to its last two seconds. An onset
        // of "-0" is kept, as zero is never marked negative.
        if (start.negative) {
            run.leftOut.push_back({row.line, "the onset \"" + trimmed(row.fields[onset]) +
                                                 "\" is before the run's first volume"});
            continue;
        }
        PrtInterval interval;
        const TimeProblem problem = intervalOf(start, length, interval.start, interval.end);
        // The end counts as well as the onset: 2147483 s with a duration of 1 s ends at 2147484000
        // ms, above the limit of 2147483647.
        if (problem != TimeProblem::None) {
            run.problems.push_back({row.line, "the event is later than a PRT file can hold"});
            continue;
        }
        timed[name].push_back({interval, row.line});
        // emplace keeps the line already there, so this is the condition's first row that gave an
        // interval, not a row skipped above.
        run.firstLine.emplace(name, row.line);
    }
    for (auto &[name, events] : timed) {
        std::sort(events.begin(), events.end(), [](const TimedEvent &a, const TimedEvent &b) {
            return a.interval.start != b.interval.start ? a.interval.start < b.interval.start
                                                        : a.interval.end < b.interval.end;
        });
        std::vector<PrtInterval> &intervals = run.intervals[name];
        const TimedEvent *latest = nullptr; // the one that ends last so far
        for (const TimedEvent &event : events) {
            // Events that only touch do not overlap: 0-1000 and 1000-2000 pass. The test needs the
            // order by start made above.
            if (latest != nullptr && event.interval.start < latest->interval.end) {
                run.overlaps.push_back({event.line, overlapText(name, *latest, event)});
            }
            // Comparing with the previous event alone would miss overlaps. After 0-10000 and
            // 2000-3000, the event 5000-6000 overlaps the first and not the second, so latest must
            // stay on the first. The pointer stays valid because events does not change after the
            // sort.
            if (latest == nullptr || event.interval.end > latest->interval.end) {
                latest = &event;
            }
            intervals.push_back(event.interval);
        }
    }
    // The overlaps were gathered condition by condition; this puts them in the file's order, which
    // the other lists have from the reading of the rows.
    std::sort(run.overlaps.begin(), run.overlaps.end(),
              [](const EventsProblem &a, const EventsProblem &b) { return a.line < b.line; });
    return run;
}
