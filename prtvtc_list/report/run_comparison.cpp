// What differs between the runs of one task, found so that the page can say
// in words what the eye should catch in the drawings.
#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/natural_order.h"
#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/report/report_model.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/words_in_a_row.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

// A protocol lasts "far longer" than its siblings past this many times their median.
constexpr double kFarLonger = 1.5;

std::string unitWord(PrtTimeUnit unit) {
    return unit == PrtTimeUnit::Milliseconds ? " s" : " volumes";
}

// The sections, in the order their first run stands in the list. A run
// whose protocol cannot be read joins its task's most common unit.
void sortIntoSections(Report &report) {
    std::map<std::string, std::map<PrtTimeUnit, std::size_t>> unitsOfTask;
    for (const ReportRow &row : report.rows) {
        if (const PrtDocument *document = report.documentOf(row)) {
            ++unitsOfTask[foldedAscii(row.owner.task)][document->unit];
        }
    }
    std::map<std::pair<std::string, PrtTimeUnit>, std::size_t> sectionOf;
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        ReportRow &row = report.rows[i];
        const std::string task = foldedAscii(row.owner.task);
        PrtTimeUnit unit = PrtTimeUnit::Milliseconds;
        if (const PrtDocument *document = report.documentOf(row)) {
            unit = document->unit;
        } else if (const auto units = unitsOfTask.find(task); units != unitsOfTask.end()) {
            unit =
                std::max_element(units->second.begin(), units->second.end(),
                                 [](const auto &a, const auto &b) { return a.second < b.second; })
                    ->first;
        }
        const auto [known, added] =
            sectionOf.emplace(std::make_pair(task, unit), report.sections.size());
        if (added) {
            ReportSection section;
            section.task = row.owner.task;
            section.unit = unit;
            report.sections.push_back(std::move(section));
        }
        row.section = known->second;
        report.sections[known->second].rows.push_back(i);
    }
}

// The section's runs whose protocol was read, by content: what a content
// says is found once, however many runs have it. Contents in the order their
// first run stands in the section.
struct ContentRuns {
    int content;
    const PrtDocument *document;
    std::vector<std::size_t> rows;
};

std::vector<ContentRuns> runsByContent(const Report &report, const ReportSection &section) {
    std::vector<ContentRuns> groups;
    std::map<int, std::size_t> groupOf;
    for (const std::size_t i : section.rows) {
        const int content = report.contentOf(report.rows[i]);
        if (content < 0) {
            continue;
        }
        const auto [known, added] = groupOf.emplace(content, groups.size());
        if (added) {
            groups.push_back({content, report.documentOf(report.rows[i]), {}});
        }
        groups[known->second].rows.push_back(i);
    }
    return groups;
}

void addToEach(Report &report, const ContentRuns &group,
               const std::vector<std::string> &differences) {
    for (const std::size_t i : group.rows) {
        std::vector<std::string> &said = report.rows[i].differences;
        said.insert(said.end(), differences.begin(), differences.end());
    }
}

// The conditions most of the section's runs have: more than half of them.
// A run that lacks one of those, or has one that more than half of them do
// not, is told so; a condition as many runs have as do not marks none.
void compareConditions(Report &report, ReportSection &section,
                       const std::vector<ContentRuns> &groups) {
    std::map<std::string, std::size_t> withName;      // runs that have each condition
    std::map<std::string, std::size_t> withIntervals; // runs with intervals of each
    std::vector<std::string> firstSeen;               // the names in the order they first stand
    std::vector<std::set<std::string>> namesOfGroup;
    namesOfGroup.reserve(groups.size());
    std::size_t runs = 0;
    for (const ContentRuns &group : groups) {
        runs += group.rows.size();
        std::set<std::string> names;
        for (const PrtReadCondition &condition : group.document->conditions) {
            if (!names.insert(condition.name).second) {
                continue;
            }
            if (withName[condition.name] == 0) {
                firstSeen.push_back(condition.name);
            }
            withName[condition.name] += group.rows.size();
            if (!condition.intervals.empty()) {
                withIntervals[condition.name] += group.rows.size();
            }
        }
        namesOfGroup.push_back(std::move(names));
    }
    section.read = runs;
    const auto most = [runs](std::size_t count) { return 2 * count > runs; };
    const auto few = [runs](std::size_t count) { return 2 * count < runs; };
    for (const std::string &name : firstSeen) {
        if (most(withName[name])) {
            section.conditions.push_back(name);
        }
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ContentRuns &group = groups[g];
        const std::set<std::string> &names = namesOfGroup[g];
        std::vector<std::string> missing;
        for (const std::string &name : section.conditions) {
            if (names.count(name) == 0) {
                missing.push_back(name);
            }
        }
        std::vector<std::string> extra;
        std::vector<std::string> empty;
        std::set<std::string> said;
        for (const PrtReadCondition &condition : group.document->conditions) {
            if (!said.insert(condition.name).second) {
                continue;
            }
            if (few(withName[condition.name])) {
                extra.push_back(condition.name);
            }
            if (condition.intervals.empty() && most(withIntervals[condition.name])) {
                empty.push_back(condition.name);
            }
        }
        std::vector<std::string> differences;
        if (!empty.empty()) {
            differences.push_back(std::string("no intervals of ") +
                                  (empty.size() == 1 ? "condition " : "conditions ") +
                                  wordsInARow(empty) + ", where most of the task's runs have some");
        }
        if (!missing.empty()) {
            differences.push_back(std::string("lacks ") +
                                  (missing.size() == 1 ? "condition " : "conditions ") +
                                  wordsInARow(missing) + ", which most of the task's runs have");
        }
        if (!extra.empty()) {
            differences.push_back(std::string("has ") +
                                  (extra.size() == 1 ? "condition " : "conditions ") +
                                  wordsInARow(extra) + ", which most of the task's runs do not");
        }
        addToEach(report, group, differences);
    }
}

void findOverlaps(Report &report, const std::vector<ContentRuns> &groups) {
    std::vector<Span> spans; // of one condition
    for (const ContentRuns &group : groups) {
        const PrtDocument &document = *group.document;
        std::vector<std::string> differences;
        for (const PrtReadCondition &condition : document.conditions) {
            spans.clear();
            for (const PrtReadInterval &interval : condition.intervals) {
                spans.push_back(spanOf(interval, document.unit));
            }
            const auto earlier = [](const Span &a, const Span &b) { return a.from < b.from; };
            if (!std::is_sorted(spans.begin(), spans.end(), earlier)) {
                std::sort(spans.begin(), spans.end(), earlier);
            }
            std::size_t overlaps = 0;
            std::pair<Span, Span> first{};
            for (std::size_t j = 1; j < spans.size(); ++j) {
                if (spans[j].from < spans[j - 1].to) {
                    if (overlaps++ == 0) {
                        first = {spans[j - 1], spans[j]};
                    }
                }
            }
            if (overlaps > 0) {
                const std::string unit = unitWord(document.unit);
                differences.push_back(
                    "condition " + condition.name + ": intervals overlap (" +
                    decimal(first.first.from) + "–" + decimal(first.first.to) + " and " +
                    decimal(first.second.from) + "–" + decimal(first.second.to) + unit + ")" +
                    (overlaps > 1 ? ", and " + std::to_string(overlaps - 1) + " more" : ""));
            }
        }
        addToEach(report, group, differences);
    }
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void findFarLonger(Report &report, ReportSection &section, const std::vector<ContentRuns> &groups) {
    std::vector<double> ends;    // by group
    std::vector<double> lengths; // by run
    for (const ContentRuns &group : groups) {
        ends.push_back(protocolEnd(*group.document));
        section.scaleEnd = std::max(section.scaleEnd, ends.back());
        lengths.insert(lengths.end(), group.rows.size(), ends.back());
    }
    if (lengths.size() < 3) {
        return; // two runs that differ: neither is the odd one
    }
    // The median of all the task's runs: with three or more, one run far
    // longer moves it little. Found once, so that a task of thousands of runs
    // costs no more than sorting their lengths.
    const double usual = medianOf(std::move(lengths));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (usual > 0 && ends[g] > kFarLonger * usual) {
            addToEach(report, groups[g],
                      {"lasts " + decimal(ends[g]) + unitWord(section.unit) +
                       ", far longer than the task's other runs (" + decimal(usual) +
                       unitWord(section.unit) + ", the median)"});
        }
    }
}

std::string runText(const ReportRow &row) {
    return "pair " + std::to_string(row.run.pair) +
           (row.whose.empty() ? "" : " (" + row.whose + ")");
}

// Whose run a row is, folded: rows of one key are the same run.
std::string runKey(const RunOwner &owner) {
    return foldedAscii(owner.subject) + '\n' + foldedAscii(owner.session) + '\n' +
           foldedAscii(owner.task) + '\n' + foldedAscii(owner.run);
}

// " of runs 1 and 2" for the numbers of run entities; " of run1 and run2"
// for a lab's labels, which carry their word; "" for none.
std::string runLabelsText(std::vector<std::string> labels) {
    if (labels.empty()) {
        return {};
    }
    const auto isNumber = [](const std::string &label) {
        return label[0] >= '0' && label[0] <= '9';
    };
    if (std::all_of(labels.begin(), labels.end(), isNumber)) {
        return (labels.size() == 1 ? " of run " : " of runs ") + wordsInARow(labels);
    }
    for (std::string &label : labels) {
        if (isNumber(label)) {
            label.insert(0, "run ");
        }
    }
    return " of " + wordsInARow(labels);
}

// The runs of one section that show one content.
struct SharedInSection {
    std::vector<std::size_t> rows;
    std::set<std::string> runs;     // their keys
    std::set<std::string> subjects; // folded
    bool design = false;
};

// Runs that are not the same run of the same subject and session, yet got
// PRT files of the same content: a copy of another run's protocol, unless it
// is the task's design. Which it is, the task's runs say together: where more
// than half of them share their content with another of its runs, a content
// that runs of several subjects share is a design (one for every run, or one
// of several versions), said once; else every run of it is told the copy. A
// task whose runs are all one subject's (a list cut by subject) has nothing
// to tell a subject's design from, and is judged by its runs alone. A content
// shared across tasks is a copy in a task where it is not the design.
void findSameContent(Report &report) {
    // By content, then by section in the order their first run stands.
    std::map<int, std::map<std::size_t, SharedInSection>> byContent;
    std::vector<std::size_t> readRuns(report.sections.size());
    std::vector<std::set<std::string>> subjectsOf(report.sections.size());
    // A content that one run alone shows is neither shared nor a copy: only
    // those of several runs are gathered, of a study's thousands few.
    std::vector<std::size_t> runsShowing(report.library.contents().size());
    for (const ReportRow &row : report.rows) {
        if (const int content = report.contentOf(row); content >= 0) {
            ++runsShowing[static_cast<std::size_t>(content)];
        }
    }
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        const ReportRow &row = report.rows[i];
        const int content = report.contentOf(row);
        if (content < 0) {
            continue;
        }
        ++readRuns[row.section];
        subjectsOf[row.section].insert(foldedAscii(row.owner.subject));
        if (runsShowing[static_cast<std::size_t>(content)] < 2) {
            continue;
        }
        SharedInSection &shared = byContent[content][row.section];
        shared.rows.push_back(i);
        shared.runs.insert(runKey(row.owner));
        shared.subjects.insert(foldedAscii(row.owner.subject));
    }
    // How many of each section's runs share their content with another run of it.
    std::vector<std::size_t> sharing(report.sections.size());
    for (const auto &[content, sections] : byContent) {
        for (const auto &[section, shared] : sections) {
            if (shared.runs.size() > 1) {
                sharing[section] += shared.rows.size();
            }
        }
    }
    for (auto &[content, sections] : byContent) {
        // A content that one file holds, however many pairs name it, is no
        // copy: make's shared protocol, or check's concern.
        if (report.library.contents()[static_cast<std::size_t>(content)].files < 2) {
            continue;
        }
        std::vector<std::size_t> all; // every run of it, in the list's order
        for (auto &[section, shared] : sections) {
            shared.design = shared.runs.size() > 1 && 2 * sharing[section] > readRuns[section] &&
                            (shared.subjects.size() > 1 || subjectsOf[section].size() == 1);
            all.insert(all.end(), shared.rows.begin(), shared.rows.end());
        }
        std::sort(all.begin(), all.end());
        std::vector<std::string> keys;
        keys.reserve(all.size());
        for (const std::size_t i : all) {
            keys.push_back(runKey(report.rows[i].owner));
        }
        std::vector<std::size_t> order; // the sections, by their first run of it
        for (const std::size_t i : all) {
            if (std::find(order.begin(), order.end(), report.rows[i].section) == order.end()) {
                order.push_back(report.rows[i].section);
            }
        }
        for (const std::size_t s : order) {
            const SharedInSection &shared = sections[s];
            if (shared.design) {
                std::vector<std::string> labels;
                std::set<std::string> labelsSaid;
                for (const std::size_t i : shared.rows) {
                    const std::string &label = report.rows[i].owner.run;
                    if (!label.empty() && labelsSaid.insert(foldedAscii(label)).second) {
                        labels.push_back(label);
                    }
                }
                sortNaturally(labels);
                report.sections[s].notes.push_back(std::to_string(shared.rows.size()) + " runs" +
                                                   runLabelsText(labels) +
                                                   " have protocols of the same content: one "
                                                   "design for all");
                continue;
            }
            for (const std::size_t i : shared.rows) {
                ReportRow &row = report.rows[i];
                const std::string key = runKey(row.owner);
                const int file = report.fileOf(row);
                for (std::size_t k = 0; k < all.size(); ++k) {
                    const ReportRow &other = report.rows[all[k]];
                    if (report.fileOf(other) != file && keys[k] != key) {
                        row.differences.push_back("same content as " + other.run.prt +
                                                  ", the PRT file of " + runText(other));
                        break;
                    }
                }
            }
        }
    }
}

// A PRT file that cannot be read is unlike every other run's protocol.
void addUnreadable(Report &report) {
    for (ReportRow &row : report.rows) {
        if (row.file < 0) {
            continue;
        }
        const ProtocolFile &file = report.library.files()[static_cast<std::size_t>(row.file)];
        if (file.state == ProtocolFile::CannotRead) {
            row.differences.insert(row.differences.begin(),
                                   "its PRT file cannot be read (" + file.reason + ")");
        } else if (file.state == ProtocolFile::Read) {
            const PrtDocument &document =
                report.library.contents()[static_cast<std::size_t>(file.content)].document;
            if (!document.readable) {
                row.differences.insert(
                    row.differences.begin(),
                    "its PRT file cannot be read: " +
                        (document.errorLine > 0
                             ? "line " + std::to_string(document.errorLine) + ": "
                             : std::string()) +
                        document.error);
            }
        }
    }
}

} // namespace

void compareRuns(Report &report) {
    addUnreadable(report);
    sortIntoSections(report);
    // Each section on a thread of its own: its runs are its alone.
    eachOnThreads(report.sections.size(), [&report](std::size_t i) {
        ReportSection &section = report.sections[i];
        const std::vector<ContentRuns> groups = runsByContent(report, section);
        compareConditions(report, section, groups);
        findOverlaps(report, groups);
        findFarLonger(report, section, groups);
    });
    findSameContent(report);
    for (const ReportRow &row : report.rows) {
        if (!row.differences.empty()) {
            ++report.sections[row.section].odd;
        }
    }
}
