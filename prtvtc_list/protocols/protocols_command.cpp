#include "prtvtc_list/protocols/protocols_command.h"

#include "events_format/events_table.h"
#include "events_format/run_events.h"
#include "host_interface/host_code_page.h"
#include "prt_format/prt_text.h"
#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/natural_order.h"
#include "prtvtc_list/protocols/condition_notes.h"
#include "prtvtc_list/protocols/prt_file.h"
#include "prtvtc_list/protocols/sidecar_levels.h"
#include "prtvtc_list/study_outputs.h"
#include "prtvtc_list/study_walk.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/unsearched_folders.h"
#include "prtvtc_list/whole_file.h"
#include "study_names/file_name.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char *kSuffix = "_events.tsv";
// More problems than this in one events file are counted, not each said.
constexpr std::size_t kMostProblemsSaid = 5;

// One events file, and what becomes of it.
struct EventsFile {
    std::string path; // relative to the study, with '/'
    std::vector<BidsEntity> entities;
    std::string task; // its task's label; "" for none
    RunEvents events;
    std::vector<EventsProblem> problems; // any of them keeps its PRT file from being written
    ColumnLevels levels;
};

// The events files of one task (or of none), which list the same conditions
// in the same order.
struct Task {
    std::vector<EventsFile *> files;
    std::vector<std::string> order;
    // Where each condition first stands: its file and line, so that a name
    // that cannot be written is named where it can be mended.
    std::map<std::string, std::pair<const EventsFile *, std::size_t>> firstNamed;
    std::string disagreement; // why the task's PRT files are not written
    std::size_t written = 0;  // written or found unchanged
};

// What the PRT file names its experiment: the task, else the events file's
// name without its suffix.
std::string experimentOf(const EventsFile &file) {
    const std::string name(nameOf(file.path));
    return file.task.empty() ? name.substr(0, name.size() - std::string(kSuffix).size())
                             : file.task;
}

std::string taskName(const std::string &task) {
    return task.empty() ? std::string("(no task)") : task;
}

void readEventsFile(const fs::path &folder, const std::vector<Sidecar> &sidecars,
                    const ProtocolsOptions &options, EventsFile &file) {
    const std::string name(nameOf(file.path));
    file.entities = bidsEntitiesOf(name);
    file.task = bidsValueOf(file.entities, "task");
    std::string bytes;
    if (!readWhole(folder / fs::u8path(shown(file.path)), bytes)) {
        file.problems.push_back({0, "it cannot be read: " + systemReason()});
        return;
    }
    EventsTable table;
    if (!readEventsTable(bytes, table, file.problems)) {
        return;
    }
    file.events = runEventsOf(table, options.condition, experimentOf(file));
    file.problems.insert(file.problems.end(), file.events.problems.begin(),
                         file.events.problems.end());
    file.levels = levelsFor(sidecars, file.path, file.entities, options.condition);
    if (file.levels.broken != nullptr) {
        file.problems.push_back({0, "its sidecar " + shown(file.levels.broken->path) + " " +
                                        file.levels.broken->error});
    }
}

// What to do with an events file a spreadsheet saved as NAME_events.csv,
// which BIDS does not read: read as an events file is, its columns tell
// whether renaming it is enough. Empty where NAME_events.tsv stands beside
// it: that one is the run's.
std::string csvEventsRemedy(const fs::path &folder, const std::string &path,
                            const std::vector<std::string> &eventsFiles,
                            const std::string &conditionColumn) {
    const std::string tsv = path.substr(0, path.size() - 4) + ".tsv";
    const std::string name(nameOf(tsv));
    for (const std::string &events : eventsFiles) {
        if (foldedAscii(events) == foldedAscii(tsv)) {
            return {};
        }
    }
    std::string bytes;
    if (!readWhole(folder / fs::u8path(shown(path)), bytes)) {
        return "it cannot be read: " + systemReason();
    }
    EventsTable table;
    std::vector<EventsProblem> problems;
    if (readEventsTable(bytes, table, problems)) {
        if (table.columnOf("onset") != std::string::npos) {
            return "its columns are separated by tabs, as an events file's are: rename it " + name;
        }
        problems = runEventsOf(table, conditionColumn, {}).problems;
    }
    return (problems.empty() ? std::string("save it as tab-separated text")
                             : problems.front().text) +
           "; then name it " + name;
}

std::vector<Sidecar> readSidecars(const fs::path &folder, const std::vector<std::string> &paths) {
    std::vector<Sidecar> sidecars;
    for (const std::string &path : paths) {
        Sidecar sidecar;
        sidecar.path = path;
        sidecar.entities = bidsEntitiesOf(std::string(nameOf(path)));
        std::string bytes;
        if (!readWhole(folder / fs::u8path(shown(path)), bytes)) {
            sidecar.error = "cannot be read: " + systemReason();
        } else if (!sidecar.content.read(bytes, sidecar.error)) {
            sidecar.error = "cannot be read: " + sidecar.error;
        }
        sidecars.push_back(std::move(sidecar));
    }
    return sidecars;
}

// The conditions of a task in their order: the Levels its sidecars give, then
// any other name in natural order. Sidecars that give other Levels for the
// same task leave it with a disagreement.
void orderConditions(const std::string &column, Task &task) {
    const Sidecar *first = nullptr;
    std::vector<std::string> levels;
    std::set<std::string> names;
    for (const EventsFile *file : task.files) {
        for (const auto &[name, intervals] : file->events.intervals) {
            names.insert(name);
            task.firstNamed.emplace(name, std::make_pair(file, file->events.firstLine.at(name)));
        }
        if (!file->levels.hasLevels) {
            continue;
        }
        if (first == nullptr) {
            first = file->levels.from;
            levels = file->levels.levels;
        } else if (file->levels.levels != levels && task.disagreement.empty()) {
            task.disagreement = "its sidecars " + shown(first->path) + " and " +
                                shown(file->levels.from->path) + " give different Levels of " +
                                column;
        }
    }
    std::vector<std::string> others;
    for (const std::string &name : names) {
        if (std::find(levels.begin(), levels.end(), name) == levels.end()) {
            others.push_back(name);
        }
    }
    sortNaturally(others);
    task.order = levels;
    task.order.insert(task.order.end(), others.begin(), others.end());
}

bool holdsControlCharacter(const std::string &text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// name in the bytes the PRT file holds: the host's code page. False, with the
// problem added, when it cannot be written so. what names it ("the
// condition \"famous\""), and where, when not on line, where it stands.
bool hostName(const std::string &name, const std::string &what, std::size_t line, std::string &host,
              std::vector<EventsProblem> &problems) {
    if (holdsControlCharacter(name)) {
        problems.push_back({line, what + " holds a control character"});
        return false;
    }
    std::vector<char> buffer(name.size() + 1);
    if (hostTextFromUtf8(name.data(), name.size(), buffer.data(), buffer.size()) !=
        HostText::Converted) {
        problems.push_back({line, what + " has characters outside the system code page"});
        return false;
    }
    host = buffer.data();
    return true;
}

// The PRT text of one events file, in the task's order; false, with the
// problems added, when a name cannot be written.
bool prtTextOf(EventsFile &file, const Task &task, std::string &text) {
    std::vector<PrtCondition> conditions;
    std::string hostExperiment;
    const std::string experiment = experimentOf(file);
    bool written = hostName(experiment, "the task name \"" + experiment + "\"", 0, hostExperiment,
                            file.problems);
    for (std::size_t place = 0; place < task.order.size(); ++place) {
        const std::string &name = task.order[place];
        PrtCondition condition;
        // A condition of another run of the task is named where it stands.
        const auto line = file.events.firstLine.find(name);
        const auto named = task.firstNamed.find(name);
        const bool here = line != file.events.firstLine.end();
        const std::string what = "the condition \"" + name + "\"" +
                                 (here || named == task.firstNamed.end()
                                      ? std::string()
                                      : " (on line " + std::to_string(named->second.second) +
                                            " of " + shown(named->second.first->path) + ")");
        written =
            hostName(name, what, here ? line->second : 0, condition.name, file.problems) && written;
        const auto intervals = file.events.intervals.find(name);
        if (intervals != file.events.intervals.end()) {
            condition.intervals = intervals->second;
        }
        condition.colour = conditionColour(place);
        conditions.push_back(std::move(condition));
    }
    text = prtText(hostExperiment, conditions);
    return written;
}

void sayProblems(const EventsFile &file) {
    for (std::size_t i = 0; i < file.problems.size() && i < kMostProblemsSaid; ++i) {
        const EventsProblem &problem = file.problems[i];
        say(shown(file.path) +
            (problem.line == 0 ? std::string() : ", line " + std::to_string(problem.line)) + ": " +
            problem.text);
    }
    if (file.problems.size() > kMostProblemsSaid) {
        say(shown(file.path) + ": " +
            plural(file.problems.size() - kMostProblemsSaid, "more problem", "more problems"));
    }
    say(shown(file.path) + ": no PRT file is written for it");
}

// The PRT file's path for an events file: the same name with .prt, under the
// output folder.
fs::path prtPathOf(const fs::path &outputFolder, const std::string &eventsPath) {
    return outputFolder / fs::u8path(shown(eventsPath.substr(0, eventsPath.size() - 4) + ".prt"));
}

// Once per task whose events files lack the condition column: they all get
// one condition, which lumps together what may be several. True when other
// columns could name them: a wrong analysis that looks right, unless mended.
bool saidOneCondition(const std::string &column, const std::string &task, const EventsFile &file) {
    say("task " + taskName(task) + ": " +
        oneConditionNote(column,
                         file.task.empty() ? std::string("named after the file") : file.task,
                         shown(file.path), file.events.conditionCandidates));
    return !file.events.conditionCandidates.empty();
}

// PRT files that an earlier version wrote beside a BIDS dataset's events
// files: make would take each before the one now written under the
// dataset's derivatives/, being nearer its run, so they must go.
void sayEarlierPrtFiles(const std::vector<std::string> &beside, const fs::path &output) {
    if (beside.empty()) {
        return;
    }
    say(plural(beside.size(), "PRT file", "PRT files") + " of an earlier version " +
        (beside.size() == 1 ? "lies" : "lie") + " beside " +
        (beside.size() == 1 ? "its events file" : "their events files") + " (" + beside.front() +
        (beside.size() == 1 ? std::string() : ", ...") +
        "), where BIDS allows none; make would take " + (beside.size() == 1 ? "it" : "them") +
        " before the " + (beside.size() == 1 ? "one" : "ones") + " now in " + output.u8string() +
        ": delete " + (beside.size() == 1 ? "it" : "them"));
}

struct Inputs {
    fs::path folder;
    fs::path output;
    std::string skipped; // the output folder under the study's, when it is there
};

bool resolveInputs(const ProtocolsOptions &options, Inputs &inputs) {
    std::error_code error;
    inputs.folder = fs::absolute(fs::u8path(options.folder)).lexically_normal();
    if (!fs::is_directory(inputs.folder, error)) {
        complain(options.folder + " is not a folder" +
                 (error ? " (" + error.message() + ")" : std::string()));
        return false;
    }
    // A BIDS dataset's PRT files go under its derivatives/, where the dataset allows them.
    inputs.output = options.output.empty()
                        ? defaultOutputFolder(inputs.folder)
                        : fs::absolute(fs::u8path(options.output)).lexically_normal();
    // "S/out/" names the folder "S/out": without its last, empty name, it is
    // the folder the walk must pass over.
    if (!inputs.output.has_filename() && inputs.output.has_relative_path()) {
        inputs.output = inputs.output.parent_path();
    }
    const fs::path relative = inputs.output.lexically_relative(inputs.folder);
    if (inputs.output != inputs.folder && !relative.empty() && *relative.begin() != "..") {
        inputs.skipped = relative.generic_u8string() + "/";
    }
    return true;
}

// What protocols wrote and counted, from which its summary and its exit
// status are made.
struct ProtocolsTally {
    std::size_t written = 0;
    std::size_t unchanged = 0;
    std::size_t withProblems = 0; // events files
    std::size_t leftOut = 0;      // events before the run's first volume
    std::size_t notModelled = 0;  // rows of condition n/a
    std::size_t overlaps = 0;
    std::set<std::string> lumpedTasks; // tasks whose events files lack the condition column
    std::size_t lumpedWrongly = 0;     // tasks of one condition where columns could name several
    std::vector<std::string> earlierBeside; // PRT files an earlier version wrote into the dataset
    std::size_t unreadableFolders = 0;
    std::size_t idlePatterns = 0; // --include and --exclude patterns that took nothing
    bool described = true;        // the folder of derivatives it filled
};

std::string protocolsSummary(const ProtocolsTally &tally,
                             const std::map<std::string, Task> &tasks) {
    std::string perTask;
    std::size_t taskCount = 0;
    for (const auto &[name, task] : tasks) {
        if (task.written > 0) {
            perTask += std::string(taskCount++ == 0 ? "" : "; ") + taskName(name) + ": " +
                       plural(task.order.size(), "condition", "conditions");
        }
    }
    const std::size_t overlaps = tally.overlaps;
    return "Wrote " + plural(tally.written, "PRT file", "PRT files") + " for " +
           plural(taskCount, "task", "tasks") + (perTask.empty() ? "" : " (" + perTask + ")") +
           "; " + plural(tally.withProblems, "events file", "events files") + " with problems; " +
           std::to_string(tally.unchanged) + " unchanged" +
           (tally.leftOut == 0 ? std::string()
                               : "; " + plural(tally.leftOut, "event", "events") +
                                     " before the run's first volume left out") +
           (overlaps == 0 ? std::string()
                          : "; " + plural(overlaps, "event overlaps", "events overlap") +
                                " another of " + (overlaps == 1 ? "its" : "their") + " condition") +
           (tally.notModelled == 0 ? std::string()
                                   : "; " + plural(tally.notModelled, "row", "rows") +
                                         " of condition n/a not "
                                         "modelled") +
           (tally.unreadableFolders == 0
                ? std::string()
                : "; " + plural(tally.unreadableFolders, "folder", "folders") +
                      " could not be read") +
           ".";
}

int protocolsExitStatus(const ProtocolsTally &tally) {
    return tally.withProblems == 0 && tally.leftOut == 0 && tally.unreadableFolders == 0 &&
                   tally.idlePatterns == 0 && tally.described && tally.lumpedWrongly == 0 &&
                   tally.earlierBeside.empty()
               ? 0
               : 1;
}

// The events files that --include and --exclude take.
std::vector<EventsFile> chosenEventsFiles(const ProtocolsOptions &options,
                                          const StudyFiles &files) {
    std::vector<EventsFile> events;
    for (const std::string &path : files.events) {
        if (options.filter.takes(path)) {
            events.push_back({path, {}, {}, {}, {}, {}});
        }
    }
    return events;
}

// An events file saved as .csv is read by no BIDS tool: each is named, with
// what to do, and counted as one with problems.
std::size_t sayEventsSavedAsCsv(const ProtocolsOptions &options, const Inputs &inputs,
                                const StudyFiles &files) {
    std::size_t withProblems = 0;
    for (const std::string &path : files.eventsAsCsv) {
        if (!options.filter.takes(path)) {
            continue;
        }
        const std::string remedy =
            csvEventsRemedy(inputs.folder, path, files.events, options.condition);
        if (remedy.empty()) {
            say(shown(path) +
                ": passed over: " + std::string(nameOf(path.substr(0, path.size() - 4))) +
                ".tsv beside it is the run's events file");
            continue;
        }
        say(shown(path) + ": not read: an events file is named NAME_events.tsv, not .csv; " +
            remedy);
        ++withProblems;
    }
    return withProblems;
}

std::string whyNoEventsFileChosen(const Inputs &inputs, const StudyFiles &files,
                                  std::size_t savedAsCsv) {
    if (!files.events.empty()) {
        return "none of the " + plural(files.events.size(), "events file", "events files") +
               " under " + inputs.folder.u8string() + " is chosen by --include and --exclude";
    }
    return "no events files (NAME_events.tsv) under " + inputs.folder.u8string() +
           (savedAsCsv == 0 ? std::string()
                            : ": the " + plural(savedAsCsv, "file", "files") + " named above " +
                                  (savedAsCsv == 1 ? "is" : "are") + " saved as .csv");
}

// Each events file read, into the tasks they are grouped by, each task's
// conditions in order.
std::map<std::string, Task> readEventsFiles(const ProtocolsOptions &options, const Inputs &inputs,
                                            const StudyFiles &files,
                                            std::vector<EventsFile> &events) {
    const std::vector<Sidecar> sidecars = readSidecars(inputs.folder, files.sidecars);
    // Each file is read on the threads, apart from the others; the tasks
    // gather them in their order.
    eachOnThreads(events.size(), [&](std::size_t i) {
        readEventsFile(inputs.folder, sidecars, options, events[i]);
    });
    std::map<std::string, Task> tasks;
    for (EventsFile &file : events) {
        tasks[file.task].files.push_back(&file);
    }
    for (auto &[name, task] : tasks) {
        orderConditions(options.condition, task);
    }
    return tasks;
}

// What is written as it stands but is most likely not what was meant is
// said; it needs no other status than the files' own.
void sayConditionsAlike(const std::map<std::string, Task> &tasks) {
    for (const auto &[name, task] : tasks) {
        const std::string note = conditionsAlikeNote(task.order);
        if (!note.empty() && task.disagreement.empty()) {
            say("task " + taskName(name) + ": " + note);
        }
    }
}

// What is said and counted of an events file whose PRT file was written or
// found unchanged at prt.
void tellWritten(const ProtocolsOptions &options, const Inputs &inputs, const EventsFile &file,
                 const fs::path &prt, PrtWrite outcome, ProtocolsTally &tally) {
    for (const EventsProblem &row : file.events.leftOut) {
        say(shown(file.path) + ", line " + std::to_string(row.line) + ": " + row.text +
            "; the event is left out");
    }
    tally.leftOut += file.events.leftOut.size();
    tally.notModelled += file.events.notModelled;
    ++(outcome == PrtWrite::Unchanged ? tally.unchanged : tally.written);
    if (inputs.output != inputs.folder && options.output.empty()) {
        const fs::path beside = prtPathOf(inputs.folder, file.path);
        std::error_code ignored;
        if (fs::exists(beside, ignored)) {
            tally.earlierBeside.push_back(beside.u8string());
        }
    }
    for (const EventsProblem &row : file.events.overlaps) {
        say(shown(file.path) + ", line " + std::to_string(row.line) + ": " + row.text);
    }
    tally.overlaps += file.events.overlaps.size();
    if (!file.events.hasConditionColumn && tally.lumpedTasks.insert(file.task).second) {
        tally.lumpedWrongly += saidOneCondition(options.condition, file.task, file) ? 1U : 0U;
    }
    if (outcome == PrtWrite::Replaced) {
        say("replaced " + prt.u8string() + "; the old one is kept as " + prt.u8string() + ".bak");
    } else if (options.verbose) {
        say((outcome == PrtWrite::Unchanged ? "unchanged: " : "wrote: ") + prt.u8string());
    }
}

// What became of one events file's PRT file.
struct PrtWritten {
    bool written = false; // or found unchanged
    PrtWrite outcome = PrtWrite::Written;
    fs::path prt;
};

// The PRT file of one events file, written unless its task's sidecars
// disagree or it has problems, which join the file's. Nothing is said: the
// files are written on the threads, and told in their order.
PrtWritten writeProtocolOf(const ProtocolsOptions &options, const Inputs &inputs, EventsFile &file,
                           const Task &task) {
    PrtWritten result;
    std::string text;
    if (!task.disagreement.empty() || !file.problems.empty() || !prtTextOf(file, task, text)) {
        return result;
    }
    result.prt = prtPathOf(inputs.output, file.path);
    std::string why;
    result.written = writePrtFile(result.prt, text, options.replace, result.outcome, why);
    if (!result.written) {
        file.problems.push_back({0, why});
    }
    return result;
}

// What is said and counted of one events file's PRT file, in the order of
// the files.
void tellProtocolOf(const ProtocolsOptions &options, const Inputs &inputs, const EventsFile &file,
                    Task &task, const PrtWritten &written, ProtocolsTally &tally) {
    if (!task.disagreement.empty()) {
        // Said once for the task, with each of its files counted.
        if (task.files.front() == &file) {
            say("task " + taskName(file.task) + ": " + task.disagreement + "; its " +
                plural(task.files.size(), "PRT file is", "PRT files are") + " not written");
        }
        ++tally.withProblems;
        return;
    }
    if (written.written) {
        ++task.written;
        tellWritten(options, inputs, file, written.prt, written.outcome, tally);
        return;
    }
    sayProblems(file);
    ++tally.withProblems;
}

} // namespace

int runProtocols(const ProtocolsOptions &options) {
    Inputs inputs;
    if (!resolveInputs(options, inputs)) {
        return 2;
    }
    StudyFiles files;
    std::string error;
    if (!walkStudy(inputs.folder, files, error, inputs.skipped, options.threads)) {
        complain(error);
        return 2;
    }
    sayUnsearchedFolders(files, options.verbose);
    sortNaturally(files.events);
    sortNaturally(files.sidecars);
    sortNaturally(files.eventsAsCsv);
    ProtocolsTally tally;
    tally.unreadableFolders = files.unreadable.size();
    tally.idlePatterns = sayIdlePatterns(options.filter, files.events, "events file");
    std::vector<EventsFile> events = chosenEventsFiles(options, files);
    tally.withProblems = sayEventsSavedAsCsv(options, inputs, files);
    if (events.empty()) {
        complain(whyNoEventsFileChosen(inputs, files, tally.withProblems));
        return 2;
    }
    std::map<std::string, Task> tasks = readEventsFiles(options, inputs, files, events);
    sayConditionsAlike(tasks);
    // Each PRT file is written on the threads (each its own file, and its
    // events file's problems), then told in the order of the files.
    std::vector<PrtWritten> written(events.size());
    eachOnThreads(events.size(), [&](std::size_t i) {
        written[i] = writeProtocolOf(options, inputs, events[i], tasks.at(events[i].task));
    });
    for (std::size_t i = 0; i < events.size(); ++i) {
        tellProtocolOf(options, inputs, events[i], tasks[events[i].task], written[i], tally);
    }
    sayEarlierPrtFiles(tally.earlierBeside, inputs.output);
    // A dataset given without --output and outside BIDS's rule is its own
    // business: only a folder of derivatives that this command filled is described.
    std::string notDescribed;
    tally.described = tally.written + tally.unchanged == 0 || inputs.output == inputs.folder ||
                      describeDerivative(inputs.output, notDescribed);
    if (!tally.described) {
        complain(notDescribed);
    }
    say(protocolsSummary(tally, tasks));
    return protocolsExitStatus(tally);
}
