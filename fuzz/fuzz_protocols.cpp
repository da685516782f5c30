// Builds a small BIDS dataset from arbitrary bytes (events files of a few
// subjects, tasks and runs, their times written in every way a decimal number
// can be, rows that cannot be modelled, names no PRT file can hold, and JSON
// sidecars that give a task's Levels, agree or not, or are no JSON), runs
// prtvtc-list protocols over it, and checks what must hold for any dataset:
// - every time in a PRT file is its event's, exact to the millisecond (from
//   the digits as written, halves away from zero), each condition's intervals
//   in order of their start, then of their end;
// - every PRT file of one task lists the same conditions in the same order,
//   with the same colours, the Levels of its sidecars first;
// - a PRT file is written for exactly the events files without a problem, and
//   nothing else is left in the dataset: no temporary file, no .bak;
// - the same events give the same PRT files byte for byte, whatever order
//   their files were made in, and a second run changes none of them.
// The expectations are worked out here from how each file was made, not by
// reading it.
#include "fuzz/check.h"
#include "fuzz/scratch_files.h"
#include "fuzz/scratch_folder.h"
#include "prt_format/prt_reader.h"
#include "prtvtc_list/protocols/protocols_command.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Interval = std::pair<long long, long long>;

constexpr long long kMostMilliseconds = 2147483647; // the host reads 32-bit times
const char *const kSuffix = "_events.tsv";

template <typename T, std::size_t N> const T &pick(FuzzedDataProvider &data, const T (&items)[N]) {
    return items[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

long long power10(int exponent) {
    long long value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// A time in seconds: digits times ten to -places.
struct Seconds {
    long long digits = 0;
    int places = 0;
};

// Milliseconds from seconds, rounded to the nearest, halves away from zero.
long long millisecondsOf(long long digits, int places) {
    if (places <= 3) {
        return digits * power10(3 - places);
    }
    const long long unit = power10(places - 3);
    return (digits + unit / 2) / unit;
}

long long endOf(const Seconds &onset, const Seconds &duration) {
    const int places = std::max(onset.places, duration.places);
    return millisecondsOf(onset.digits * power10(places - onset.places) +
                              duration.digits * power10(places - duration.places),
                          places);
}

// The seconds written as a person or a program may write them: "12.5",
// "012.500", ".5", "+3", "125e-1", "1.25E1", " 7 ".
std::string written(FuzzedDataProvider &data, const Seconds &time, bool signed_) {
    std::string digits = std::to_string(time.digits);
    int places = time.places;
    // More zeros at the end, with as many more places.
    const int zeros = data.ConsumeIntegralInRange(0, 2);
    digits.append(static_cast<std::size_t>(zeros), '0');
    places += zeros;
    std::string text;
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: { // a decimal point, or none
        if (static_cast<int>(digits.size()) <= places) {
            digits.insert(0, static_cast<std::size_t>(places) - digits.size() + 1, '0');
        }
        const std::size_t point = digits.size() - static_cast<std::size_t>(places);
        std::string whole = digits.substr(0, point);
        if (whole == "0" && places > 0 && data.ConsumeBool()) {
            whole.clear(); // ".5"
        }
        text = whole + (places > 0 ? "." + digits.substr(point) : std::string());
        break;
    }
    case 1: // an exponent
        text = digits + (data.ConsumeBool() ? "e" : "E") + std::to_string(-places);
        break;
    case 2: { // one digit before the point, and an exponent
        const int exponent = static_cast<int>(digits.size()) - 1 - places;
        text = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
               (exponent >= 0 ? "+" : "") + std::to_string(exponent);
        break;
    }
    default: // leading zeros
        text = "00" + digits + "e-" + std::to_string(places);
        break;
    }
    if (signed_) {
        return "-" + text;
    }
    const int dress = data.ConsumeIntegralInRange(0, 7);
    return (dress == 0 ? "+" : dress == 1 ? " " : "") + text + (dress == 2 ? "  " : "");
}

Seconds secondsOf(FuzzedDataProvider &data) {
    Seconds time;
    time.places = data.ConsumeIntegralInRange(0, 7);
    // Mostly within a run; now and then beyond what a PRT file holds.
    const long long most = data.ConsumeIntegralInRange(0, 15) == 0 ? 3000000 : 4000;
    time.digits = data.ConsumeIntegralInRange<long long>(0, most * power10(time.places));
    return time;
}

// Condition names as they come: spaces at their ends, case, other scripts,
// control characters (which no PRT file holds), and n/a.
const char *const kConditions[] = {"famous",     " famous",     "scrambled ", "Famous",
                                   "unfamiliar", "K\xc3\xb6ln", "a b",        "n/a",
                                   "",           " ",           "fa\001ce",   "x\x7f"};
const char *const kLevels[] = {"famous", "scrambled", "unfamiliar", "K\xc3\xb6ln", "rest"};
const char *const kNotTimes[] = {"n/a", "abc", "NaN", "inf",  "-Infinity", "1.2.3",
                                 "",    "1e",  ".",   "0x10", "1,5",       "1e-5000"};

std::string trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool holdsControlCharacter(const std::string &text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
    });
}

// One events file, and what it must give.
struct EventsFile {
    std::string path; // relative, with '/'
    std::string task; // "" for none
    std::set<std::string> entities;
    std::string bytes;
    bool readable = true; // a table of UTF-8 rows of the header's width
    bool hasTimes = true; // and with onset and duration columns
    bool conditionColumn = true;
    bool badRow = false;                // a row whose times cannot be modelled
    std::size_t leftOut = 0;            // events before the run's first volume
    std::set<std::string> controlNames; // modelled events' names that no PRT file holds
    std::map<std::string, std::vector<Interval>> intervals;
    // From the sidecars.
    bool brokenSidecar = false;
    bool hasLevels = false;
    std::vector<std::string> levels;

    std::string experiment() const {
        const std::string name = path.substr(path.rfind('/') + 1);
        return task.empty() ? name.substr(0, name.size() - std::string(kSuffix).size()) : task;
    }
    std::string prtPath() const { return path.substr(0, path.size() - 4) + ".prt"; }
};

struct SidecarFile {
    std::string folder; // "" or ending in '/'
    std::string name;
    std::set<std::string> entities;
    std::string bytes;
    bool broken = false;
    bool describes = false;
    bool hasLevels = false;
    std::vector<std::string> levels;
};

// Sidecars that never tie: two in one folder with as many entities never
// apply to one file.
struct SidecarPlace {
    const char *folder;
    const char *name;
    std::set<std::string> entities;
};
const SidecarPlace kSidecars[] = {
    {"", "task-faces_events.json", {"task-faces"}},
    {"", "sub-01_task-faces_events.json", {"sub-01", "task-faces"}},
    {"sub-01/", "task-faces_events.json", {"task-faces"}},
    {"sub-01/func/", "sub-01_task-faces_run-1_events.json", {"sub-01", "task-faces", "run-1"}},
    {"", "task-rest_events.json", {"task-rest"}},
    {"", "sub-02_run-2_events.json", {"sub-02", "run-2"}},
};

SidecarFile sidecarOf(FuzzedDataProvider &data) {
    const SidecarPlace &place = pick(data, kSidecars);
    SidecarFile sidecar{place.folder, place.name, place.entities, {}, false, false, false, {}};
    switch (data.ConsumeIntegralInRange(0, 7)) {
    case 0:
        sidecar.broken = true;
        sidecar.bytes = data.ConsumeBool() ? "{\"trial_type\": " : "[1, 2]";
        break;
    case 1:
        sidecar.describes = true;
        sidecar.bytes = "{\"trial_type\": {\"Description\": \"the kind of face\"}}";
        break;
    case 2:
        sidecar.bytes = "{\"onset\": {\"Units\": \"s\"}}";
        break;
    default: {
        sidecar.describes = true;
        sidecar.hasLevels = true;
        std::vector<std::string> pool(std::begin(kLevels), std::end(kLevels));
        const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, pool.size());
        std::string levels;
        for (std::size_t i = 0; i < count; ++i) {
            const auto at = data.ConsumeIntegralInRange<std::size_t>(0, pool.size() - 1);
            sidecar.levels.push_back(pool[at]);
            levels += (i == 0 ? "\"" : ", \"") + pool[at] + "\": \"\"";
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        sidecar.bytes =
            "{\"onset\": {\"Units\": \"s\"}, \"trial_type\": {\"Levels\": {" + levels + "}}}";
        break;
    }
    }
    return sidecar;
}

// One row of an events file, in the order of the columns onset, duration,
// trial_type (when there is one), response_time; and what it is.
void addRow(FuzzedDataProvider &data, EventsFile &file, std::vector<std::string> &fields) {
    const std::string condition = pick(data, kConditions);
    const std::string name = file.conditionColumn ? trimmed(condition) : file.experiment();
    fields.clear();
    const int kind = data.ConsumeIntegralInRange(0, 15);
    const Seconds onset = secondsOf(data);
    const Seconds duration = secondsOf(data);
    // A negative duration cannot be modelled; an onset before the run's first
    // volume is left out; -0 is 0.
    const bool negativeDuration = kind == 2 && duration.digits != 0;
    const bool modelled = kind != 3 || onset.digits == 0;
    std::string onsetText = written(data, onset, kind == 3);
    std::string durationText = written(data, duration, kind == 2);
    if (kind == 0) {
        onsetText = pick(data, kNotTimes);
    } else if (kind == 1) {
        durationText = pick(data, kNotTimes);
    }
    fields = {onsetText, durationText};
    if (file.conditionColumn) {
        fields.push_back(condition);
    }
    fields.push_back(data.ConsumeBool() ? "0.5" : "n/a");
    if (file.conditionColumn && name.empty()) {
        return; // n/a and empty: not to be modelled, whatever the times
    }
    if (name == "n/a" && file.conditionColumn) {
        return;
    }
    const bool badTimes = kind == 0 || kind == 1 || negativeDuration;
    const long long start = millisecondsOf(onset.digits, onset.places);
    const long long end = endOf(onset, duration);
    if (badTimes || (modelled && (start > kMostMilliseconds || end > kMostMilliseconds))) {
        file.badRow = true;
        return;
    }
    if (!modelled) {
        ++file.leftOut;
        return;
    }
    if (holdsControlCharacter(name)) {
        file.controlNames.insert(name);
    }
    file.intervals[name].push_back({start, end});
}

EventsFile eventsFileOf(FuzzedDataProvider &data) {
    EventsFile file;
    const char *const subjects[] = {"01", "02", ""};
    const char *const tasks[] = {"faces", "faces", "rest", ""};
    const char *const runs[] = {"", "1", "2"};
    const std::string sub = pick(data, subjects);
    file.task = pick(data, tasks);
    const std::string run = pick(data, runs);
    if (sub.empty() && file.task.empty()) {
        file.task = "faces";
    }
    std::string name;
    for (const auto &[key, value] :
         {std::pair<std::string, std::string>{"sub", sub}, {"task", file.task}, {"run", run}}) {
        if (!value.empty()) {
            name += (name.empty() ? "" : "_") + key + "-" + value;
            file.entities.insert(key + "-" + value);
        }
    }
    file.path = (sub.empty() ? "" : "sub-" + sub + "/func/") + name + kSuffix;

    // The header, its names with spaces at their ends now and then.
    const int header = data.ConsumeIntegralInRange(0, 11);
    file.conditionColumn = header != 0;
    file.hasTimes = header != 1 && header != 2;
    std::vector<std::string> columns = {header == 1 ? "start" : "onset",
                                        header == 2 ? "length" : "duration"};
    if (file.conditionColumn) {
        columns.emplace_back(header == 3 ? " trial_type " : "trial_type");
    }
    columns.emplace_back("response_time");
    const std::string end = data.ConsumeBool() ? "\n" : "\r\n";
    file.bytes = data.ConsumeIntegralInRange(0, 3) == 0 ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        file.bytes += (i == 0 ? "" : "\t") + columns[i];
    }
    file.bytes += end;
    const std::size_t rows = data.ConsumeIntegralInRange<std::size_t>(0, 8);
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < rows && data.remaining_bytes() > 0; ++i) {
        addRow(data, file, fields);
        const int mangle = data.ConsumeIntegralInRange(0, 31);
        if (mangle == 0) {
            fields.pop_back(); // a field missing
            file.readable = false;
        } else if (mangle == 1) {
            fields.emplace_back("x"); // one too many
            file.readable = false;
        } else if (mangle == 2) {
            fields.back() = "M\xFCller"; // saved in a Windows code page
            file.readable = false;
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            file.bytes += (f == 0 ? "" : "\t") + fields[f];
        }
        file.bytes += end;
    }
    file.bytes += std::string(data.ConsumeIntegralInRange<std::size_t>(0, 2), '\n');
    if (!file.hasTimes) { // no row is read for its times
        file.badRow = false;
        file.leftOut = 0;
        file.intervals.clear();
        file.controlNames.clear();
    }
    for (auto &[condition, intervals] : file.intervals) {
        std::sort(intervals.begin(), intervals.end());
    }
    return file;
}

struct Dataset {
    std::vector<EventsFile> events;
    std::vector<SidecarFile> sidecars;
};

Dataset datasetOf(FuzzedDataProvider &data) {
    Dataset dataset;
    std::set<std::string> paths;
    const std::size_t files = data.ConsumeIntegralInRange<std::size_t>(1, 6);
    for (std::size_t i = 0; i < files && data.remaining_bytes() > 0; ++i) {
        EventsFile file = eventsFileOf(data);
        if (paths.insert(file.path).second) {
            dataset.events.push_back(std::move(file));
        }
    }
    const std::size_t sidecars = data.ConsumeIntegralInRange<std::size_t>(0, 3);
    for (std::size_t i = 0; i < sidecars && data.remaining_bytes() > 0; ++i) {
        SidecarFile sidecar = sidecarOf(data);
        if (paths.insert(sidecar.folder + sidecar.name).second) {
            dataset.sidecars.push_back(std::move(sidecar));
        }
    }
    return dataset;
}

// BIDS inheritance: the sidecars at and above an events file whose entities
// its name holds; for the column, the nearest that describes it (the deeper
// folder, then the more entities).
void applySidecars(const std::vector<SidecarFile> &sidecars, EventsFile &file) {
    const SidecarFile *nearest = nullptr;
    for (const SidecarFile &sidecar : sidecars) {
        if (file.path.compare(0, sidecar.folder.size(), sidecar.folder) != 0 ||
            !std::includes(file.entities.begin(), file.entities.end(), sidecar.entities.begin(),
                           sidecar.entities.end())) {
            continue;
        }
        if (sidecar.broken) {
            file.brokenSidecar = true;
        } else if (sidecar.describes &&
                   (nearest == nullptr ||
                    std::make_pair(sidecar.folder.size(), sidecar.entities.size()) >
                        std::make_pair(nearest->folder.size(), nearest->entities.size()))) {
            nearest = &sidecar;
        }
    }
    file.hasLevels = nearest != nullptr && nearest->hasLevels;
    if (file.hasLevels) {
        file.levels = nearest->levels;
    }
}

// Which files get a PRT file: one without a problem of its own, in a task
// whose sidecars agree and whose conditions can all be written.
std::vector<bool> writtenFiles(const Dataset &dataset) {
    std::map<std::string, std::vector<const EventsFile *>> tasks;
    for (const EventsFile &file : dataset.events) {
        tasks[file.task].push_back(&file);
    }
    std::set<std::string> stopped;
    for (const auto &[task, files] : tasks) {
        const std::vector<std::string> *levels = nullptr;
        for (const EventsFile *file : files) {
            if (!file->readable) {
                continue; // nothing of it is read
            }
            if (!file->controlNames.empty() ||
                (file->hasLevels && levels != nullptr && *levels != file->levels)) {
                stopped.insert(task);
            }
            if (file->hasLevels && levels == nullptr) {
                levels = &file->levels;
            }
        }
    }
    std::vector<bool> written;
    for (const EventsFile &file : dataset.events) {
        written.push_back(file.readable && file.hasTimes && !file.badRow && !file.brokenSidecar &&
                          stopped.count(file.task) == 0);
    }
    return written;
}

// Makes the dataset in folder, emptied first, its files in this order or the
// other way round.
void make(const std::string &folder, const Dataset &dataset, bool reversed) {
    emptyFolder(folder);
    StudyWriter writer(folder);
    std::vector<std::pair<std::string, const std::string *>> files;
    for (const EventsFile &file : dataset.events) {
        files.emplace_back(file.path, &file.bytes);
    }
    for (const SidecarFile &sidecar : dataset.sidecars) {
        files.emplace_back(sidecar.folder + sidecar.name, &sidecar.bytes);
    }
    if (reversed) {
        std::reverse(files.begin(), files.end());
    }
    for (const auto &[path, bytes] : files) {
        check(writer.file(path, *bytes), "the dataset's files can be made");
    }
}

int protocols(const std::string &folder) {
    ProtocolsOptions options;
    options.folder = folder;
    // The folders read on this thread: a thread started for every input
    // costs more than the input's whole run, and makes its coverage vary.
    options.threads = 1;
    return runProtocols(options);
}

// A PRT file, read by the project's one reader of the format: the
// experiment, and each condition's name, intervals and colour.
struct Prt {
    std::string experiment;
    std::vector<std::string> names;
    std::vector<std::vector<Interval>> intervals;
    std::vector<std::string> colours;
};

Prt prtOf(const std::string &text) {
    const PrtDocument document = readPrt(text);
    check(document.readable && document.unknownLines.empty(), "a PRT file as the host reads it");
    check(document.version == 2 && document.unit == PrtTimeUnit::Milliseconds && document.unitGiven,
          "a PRT file of version 2, in milliseconds");
    Prt prt;
    prt.experiment = document.experiment;
    for (const PrtReadCondition &condition : document.conditions) {
        prt.names.push_back(condition.name);
        std::vector<Interval> intervals;
        for (const PrtReadInterval &interval : condition.intervals) {
            check(interval.weights.empty(), "no parametric weights");
            intervals.emplace_back(static_cast<long long>(interval.start),
                                   static_cast<long long>(interval.end));
            check(static_cast<double>(intervals.back().first) == interval.start &&
                      static_cast<double>(intervals.back().second) == interval.end,
                  "whole milliseconds");
        }
        prt.intervals.push_back(std::move(intervals));
        check(condition.hasColour, "every condition has its colour");
        prt.colours.push_back(std::to_string(condition.colour.red) + " " +
                              std::to_string(condition.colour.green) + " " +
                              std::to_string(condition.colour.blue));
    }
    return prt;
}

void checkPrtFile(const EventsFile &file, const Prt &prt) {
    check(prt.experiment == file.experiment(), "the experiment is the task, else the file's name");
    std::set<std::string> names(prt.names.begin(), prt.names.end());
    check(names.size() == prt.names.size(), "each condition once");
    for (const auto &[name, intervals] : file.intervals) {
        check(names.count(name) != 0, "every condition of the file is in its PRT file");
    }
    for (std::size_t c = 0; c < prt.names.size(); ++c) {
        const auto own = file.intervals.find(prt.names[c]);
        check(prt.intervals[c] ==
                  (own == file.intervals.end() ? std::vector<Interval>() : own->second),
              "each interval exact to the millisecond, in order of start and end");
    }
    if (file.hasLevels) {
        check(prt.names.size() >= file.levels.size() &&
                  std::equal(file.levels.begin(), file.levels.end(), prt.names.begin()),
              "the Levels of the sidecars come first");
    }
}

// Every file under folder, relative, with '/'.
std::set<std::string> filesIn(const std::string &folder) {
    std::set<std::string> files;
    check(filesUnder(folder, files), "the dataset can be searched");
    return files;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/) {
    // What protocols says of each file is no concern here; what it writes is.
    if (std::getenv("PTVL_SHOW_OUTPUT") == nullptr &&
        std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    // Each input's datasets are made in it.
    static const ScratchFolder scratch("ptvl-fuzz-protocols");
    FuzzedDataProvider data(bytes, size);
    Dataset dataset = datasetOf(data);
    for (EventsFile &file : dataset.events) {
        applySidecars(dataset.sidecars, file);
    }
    // To see the dataset of a finding: PTVL_SHOW_OUTPUT=1 fuzz_protocols FINDING
    if (std::getenv("PTVL_SHOW_OUTPUT") != nullptr) {
        for (const EventsFile &file : dataset.events) {
            std::fprintf(stderr, "=== %s\n%s", file.path.c_str(), file.bytes.c_str());
        }
        for (const SidecarFile &sidecar : dataset.sidecars) {
            std::fprintf(stderr, "=== %s%s\n%s\n", sidecar.folder.c_str(), sidecar.name.c_str(),
                         sidecar.bytes.c_str());
        }
    }
    const std::vector<bool> written = writtenFiles(dataset);
    // Made anew in the same two folders for every input.
    static const std::string first = (scratch.root() / "a").string();
    static const std::string second = (scratch.root() / "b").string();
    make(first, dataset, false);
    make(second, dataset, true);
    // The files made, every one of them (or the fuzzer stopped).
    std::set<std::string> before;
    for (const EventsFile &file : dataset.events) {
        before.insert(file.path);
    }
    for (const SidecarFile &sidecar : dataset.sidecars) {
        before.insert(sidecar.folder + sidecar.name);
    }

    const int status = protocols(first);

    std::set<std::string> expected = before;
    std::map<std::string, std::vector<std::string>> namesOfTask;
    std::map<std::string, std::vector<std::string>> coloursOfTask;
    for (std::size_t i = 0; i < dataset.events.size(); ++i) {
        const EventsFile &file = dataset.events[i];
        const std::string prt = first + "/" + file.prtPath();
        check(exists(prt) == written[i], "a PRT file for just the files without a problem");
        if (!written[i]) {
            continue;
        }
        expected.insert(file.prtPath());
        const Prt read = prtOf(readFile(prt));
        checkPrtFile(file, read);
        const auto [names, isFirst] = namesOfTask.emplace(file.task, read.names);
        check(isFirst || names->second == read.names,
              "every PRT file of a task lists the same conditions in the same order");
        const auto [colours, isFirstColours] = coloursOfTask.emplace(file.task, read.colours);
        check(isFirstColours || colours->second == read.colours,
              "a condition has the same colour in every run of its task");
    }
    check(filesIn(first) == expected, "nothing but the PRT files is left in the dataset");
    bool allWell = true;
    for (std::size_t i = 0; i < dataset.events.size(); ++i) {
        allWell = allWell && written[i] && dataset.events[i].leftOut == 0;
    }
    check(status == (dataset.events.empty() ? 2
                     : allWell              ? 0
                                            : 1),
          "the exit status says whether every file was written with every event");

    // The same PRT files from the same events, however their files were made.
    protocols(second);
    check(filesIn(second) == expected, "the same PRT files from the same events");
    // What the first run left, to compare the second run's with (the files
    // of the first folder are read once for both).
    std::map<std::string, std::string> once;
    for (const std::string &path : expected) {
        const std::string &text = once[path] = readFile(first + "/" + path);
        check(text == readFile(second + "/" + path),
              "the same PRT file, byte for byte, from the same events");
    }
    // A second run changes nothing.
    check(protocols(first) == status, "a second run finds what the first found");
    check(filesIn(first) == expected, "a second run leaves no other file");
    for (const auto &[path, text] : once) {
        check(readFile(first + "/" + path) == text, "a second run changes no PRT file");
    }
    // Both folders hold just these files now: the next input finds them empty.
    removeFiles(first, expected);
    removeFiles(second, expected);
    return 0;
}
