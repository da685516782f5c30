// Builds a study of VTC and PRT paths from arbitrary bytes, out of families of
// variation (BIDS-like and lab-like words; words parted by '_', '-', '.' and
// spaces; case, in ASCII and outside it; composed and decomposed letters;
// numbers with leading zeros; owners' folders decorated before and after
// their label; sessions written two ways; lettered runs; a task whose name
// begins another's; deep and shallow folders, mirrored PRT and VTC trees,
// group folders, subjects named without a number; an owner's protocols or
// runs missing), pairs them as make does, and checks what must hold for any
// study, by a reading of names as words of the oracle's own:
// - a VTC file gets only a PRT file under the nearest folder, at or above the
//   PRT file's, that holds VTC files;
// - everything that tells the PRT file apart is in the VTC file's path: each
//   folder of its path, or word of one, that some VTC path holds (as a
//   folder, a word of one or of a name, an entity's value) or that carries a
//   label of a kind that VTC paths' folders carry, is in the VTC's path; each
//   word of its name is in the VTC's name and the run's task in the PRT
//   file's path (a BIDS-style pair), or its name begins the VTC's and takes
//   in the run's task (a lab's);
// - check finds no pair of the list another run's protocol, and tells every
//   pair of the study whose run's PRT name has a word the VTC's path lacks;
// - the pairing does not depend on the order the paths come in;
// - a PRT name equal to the VTC's in every way never ties with another;
// - every pair make would list reads back with the plugin's reader as
//   exactly those paths.
#include "fuzz/check.h"
#include "list_format/byte_source.h"
#include "list_format/list_writer.h"
#include "list_format/listed_pairs.h"
#include "prtvtc_list/make/listable_pair.h"
#include "prtvtc_list/make/protocol_pairing.h"
#include "study_names/whose_protocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Folder names: subjects' and sessions', written in several ways that
// stand for one (sub-01, sub-1; S01, S1; Mueller, MUELLER), and folders that
// say nothing of whose a file is.
// Families of variation: owners decorated before and after their label
// (P03_scan1, VP01_pilot, Subject_01), sessions written two ways (baseline,
// ses-baseline), case outside ASCII (Özdemir, ÖZDEMIR) and Unicode forms
// (Jürgens composed, and decomposed as a Mac writes it).
constexpr const char *kFolders[] = {"2023-01-20",    "2023_01_20_pre",
                                    "20230120",      "sub-01",
                                    "sub-1",         "sub-02",
                                    "ses-01",        "ses-2",
                                    "S01",           "S1",
                                    "s02",           "prt",
                                    "PRT",           "vtc",
                                    "VTC",           "func",
                                    "protocols",     "My Study",
                                    "a.b",           "Mueller",
                                    "MUELLER",       "Schmidt",
                                    "patients",      "controls",
                                    "S01_pre",       "s01_PRE",
                                    "S01_post",      "P03",
                                    "P03_scan1",     "P04_scan1",
                                    "VP01_pilot",    "VP01",
                                    "Subject_01",    "baseline",
                                    "ses-baseline",  "ses-followup",
                                    "\u00d6zdemir",  "\u00d6ZDEMIR",
                                    "\u00f6zdemir",  "J\u00fcrgens",
                                    "Ju\u0308rgens", "derivatives",
                                    "design"};

// Tasks with words parted every way (rest-closed, rest closed), a task whose
// name begins another's (motor, motor_imagery), lettered runs (runA), runs
// with a separator before their number (Run 1, run_02, or run and 001).
constexpr const char *kPieces[] = {
    "sub-01",      "sub-1",       "sub-02",  "ses-01",  "ses-2",   "task-faces", "task-Faces",
    "task-rest",   "run-1",       "run-01",  "run-2",   "acq-x",   "bold",       "events",
    "SCCAI",       "run1",        "Run1",    "run01",   "run1.v2", "faces",      "a.b",
    "001",         "x y",         "motor",   "imagery", "run2",    "3DMCTS",     "rest-closed",
    "rest closed", "rest",        "runA",    "RunB",    "P03",     "desc-a",     "\u00dcBUNG",
    "\u00fcbung",  "Stra\u00dfe", "STRASSE", "Run 1",   "run_02",  "run",        "2"};
constexpr const char *kJoins[] = {"_", "_", "_", "-", ".", ""};

template <typename T, std::size_t N> const T &pick(FuzzedDataProvider &data, const T (&items)[N]) {
    return items[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

// The oracle's own folding, of the letters the study is made of: ASCII,
// and each letter outside it that the names above hold, composed.
std::string folded(std::string text) {
    static const std::pair<const char *, const char *> kOutsideAscii[] = {
        {"u\u0308", "\u00fc"}, {"\u00d6", "\u00f6"}, {"\u00dc", "\u00fc"}, {"\u00df", "ss"}};
    for (const auto &[from, to] : kOutsideAscii) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, std::string(from).size(), to);
            at += std::string(to).size();
        }
    }
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string folderOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name without its folder and its extension, folded.
std::string stemOf(const std::string &path, bool fold = true) {
    const std::string file = path.substr(folderOf(path).size());
    const std::size_t dot = file.rfind('.');
    const std::string stem = dot == 0 || dot == std::string::npos ? file : file.substr(0, dot);
    return fold ? folded(stem) : stem;
}

// The parts of text between separators, empty ones too.
std::vector<std::string> splitKeeping(const std::string &text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::vector<std::string> foldersOf(const std::string &path) {
    std::vector<std::string> names;
    for (std::size_t start = 0, slash; (slash = path.find('/', start)) != std::string::npos;
         start = slash + 1) {
        names.push_back(path.substr(start, slash - start));
    }
    return names;
}

struct Study {
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
};

Study studyOf(FuzzedDataProvider &data) {
    std::set<std::string> vtcs;
    std::set<std::string> prts;
    const std::size_t files = data.ConsumeIntegralInRange<std::size_t>(1, 24);
    // Some studies keep their protocols in a tree that mirrors the runs'.
    const bool mirrored = data.ConsumeBool();
    for (std::size_t i = 0; i < files && data.remaining_bytes() > 0; ++i) {
        std::string path;
        const std::size_t depth = data.ConsumeIntegralInRange<std::size_t>(0, 3);
        for (std::size_t level = 0; level < depth; ++level) {
            path += pick(data, kFolders);
            path += '/';
        }
        const bool isVtc = data.ConsumeBool();
        if (mirrored) {
            path = (isVtc ? "VTC/" : "PRT/") + path;
        }
        const std::size_t pieces = data.ConsumeIntegralInRange<std::size_t>(1, 4);
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            path += piece == 0 ? "" : pick(data, kJoins);
            path += pick(data, kPieces);
        }
        const bool upper = data.ConsumeIntegralInRange(0, 3) == 0;
        path += isVtc ? (upper ? ".VTC" : ".vtc") : (upper ? ".PRT" : ".prt");
        (isVtc ? vtcs : prts).insert(path);
    }
    return {{vtcs.begin(), vtcs.end()}, {prts.begin(), prts.end()}};
}

// What a pairing says, by the paths it names, so that two orders compare.
struct Said {
    Pairing::Outcome outcome;
    std::string prt; // for Paired
    bool operator==(const Said &other) const {
        return outcome == other.outcome && prt == other.prt;
    }
};

std::map<std::string, Said> saidOf(const Study &study, const std::vector<Pairing> &pairings) {
    check(pairings.size() == study.vtcs.size(), "one pairing for each VTC file");
    std::map<std::string, Said> said;
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        const Pairing &pairing = pairings[i];
        said[study.vtcs[i]] = {pairing.outcome, pairing.outcome == Pairing::Paired
                                                    ? study.prts[pairing.prt]
                                                    : std::string()};
    }
    return said;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool allAlnum(const std::string &text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isAlnum);
}

// The oracle's own reading of names as words. An entity is a key that BIDS
// defines, a '-' and a value of letters and digits; a name is parted at '_',
// and each part at '-', '.' and spaces, but for an entity's '-'.
const std::set<std::string> kEntityKeys = {
    "sub",       "ses",   "sample", "task", "tracksys", "acq",    "nuc",    "voi",
    "ce",        "trc",   "stain",  "rec",  "dir",      "run",    "mod",    "echo",
    "flip",      "inv",   "mt",     "part", "proc",     "hemi",   "space",  "split",
    "recording", "chunk", "seg",    "res",  "den",      "label",  "desc",   "atlas",
    "roi",       "from",  "to",     "mode", "model",    "subset", "tracer", "cohort"};

bool isEntity(const std::string &word) {
    const std::size_t dash = word.find('-');
    return dash != std::string::npos && kEntityKeys.count(folded(word.substr(0, dash))) != 0 &&
           allAlnum(word.substr(dash + 1));
}

struct Word {
    std::string text; // as written
    std::size_t start;
};

// The length of a date name begins with: four digits of a year 1900 to
// 2099, then month and day each of two digits, between separators -, _ or .
// that are the same, or none; the date alone or before a separator.
std::size_t dateLength(const std::string &name) {
    const auto number = [&name](std::size_t at) {
        return at + 2 <= name.size() && isDigit(name[at]) && isDigit(name[at + 1])
                   ? (name[at] - '0') * 10 + (name[at + 1] - '0')
                   : -1;
    };
    if (name.size() < 8 || !std::all_of(name.begin(), name.begin() + 4, isDigit) ||
        std::stoi(name.substr(0, 4)) < 1900 || std::stoi(name.substr(0, 4)) > 2099) {
        return 0;
    }
    const bool parted = std::string("-_.").find(name[4]) != std::string::npos;
    const std::size_t monthAt = parted ? 5 : 4;
    const std::size_t dayAt = parted ? 8 : 6;
    if (parted && (name.size() < 10 || name[7] != name[4])) {
        return 0;
    }
    const int month = number(monthAt);
    const int day = number(dayAt);
    const std::size_t end = dayAt + 2;
    if (month < 1 || month > 12 || day < 1 || day > 31 ||
        (end < name.size() && std::string("_-. ").find(name[end]) == std::string::npos)) {
        return 0;
    }
    return end;
}

std::vector<Word> wordsOf(const std::string &name) {
    // A date is one word, wherever a word begins.
    for (std::size_t at = 0; at < name.size(); ++at) {
        const bool wordStart =
            at == 0 || std::string("_-. ").find(name[at - 1]) != std::string::npos;
        const std::size_t date = wordStart ? dateLength(name.substr(at)) : 0;
        if (date != 0) {
            std::vector<Word> words =
                at == 0 ? std::vector<Word>() : wordsOf(name.substr(0, at - 1));
            words.push_back({name.substr(at, date), at});
            if (at + date < name.size()) {
                for (Word &word : wordsOf(name.substr(at + date + 1))) {
                    word.start += at + date + 1;
                    words.push_back(word);
                }
            }
            return words;
        }
    }
    std::vector<Word> words;
    std::size_t partStart = 0;
    for (const std::string &part : splitKeeping(name, '_')) {
        // Tokens with the separator that follows each.
        std::vector<std::pair<std::size_t, std::size_t>> tokens; // start, length in part
        for (std::size_t i = 0; i < part.size();) {
            if (std::string("-. ").find(part[i]) != std::string::npos) {
                ++i;
                continue;
            }
            const std::size_t end = std::min(part.find_first_of("-. ", i), part.size());
            tokens.emplace_back(i, end - i);
            i = end;
        }
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            const auto [start, length] = tokens[t];
            if (t + 1 < tokens.size() && start + length < part.size() &&
                part[start + length] == '-' && tokens[t + 1].first == start + length + 1) {
                const std::string joined =
                    part.substr(start, tokens[t + 1].first + tokens[t + 1].second - start);
                if (isEntity(joined)) {
                    words.push_back({joined, partStart + start});
                    ++t;
                    continue;
                }
            }
            words.push_back({part.substr(start, length), partStart + start});
        }
        partStart += part.size() + 1;
    }
    // "run" and a number after one separator are one run label: Run 1, run_01.
    std::vector<Word> joined;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const Word &word = words[w];
        if (w + 1 < words.size() && folded(word.text) == "run" &&
            words[w + 1].start == word.start + 4 && !words[w + 1].text.empty() &&
            std::all_of(words[w + 1].text.begin(), words[w + 1].text.end(), isDigit)) {
            joined.push_back({name.substr(word.start, 4 + words[w + 1].text.size()), word.start});
            ++w;
            continue;
        }
        joined.push_back(word);
    }
    return joined;
}

// A word's label: an entity's key and value, run and one letter (runA), or
// a word that ends in digits, of the kind before them; folded, a number
// without its zeros. "" for a word without one.
std::string labelOf(const std::string &word) {
    const std::string text = folded(word);
    std::string kind;
    std::string value;
    if (isEntity(text)) {
        kind = text.substr(0, text.find('-'));
        value = text.substr(text.find('-') + 1);
    } else if (text.size() == 4 && text.compare(0, 3, "run") == 0 && text[3] >= 'a' &&
               text[3] <= 'z' && text[3] != 's') {
        kind = "run";
        value = text.substr(3);
    } else {
        std::size_t digits = text.size();
        while (digits > 0 && isDigit(text[digits - 1])) {
            --digits;
        }
        if (digits == text.size()) {
            return {};
        }
        kind = text.substr(0, digits);
        value = text.substr(digits);
        while (!kind.empty() && std::string("-_. ").find(kind.back()) != std::string::npos) {
            kind.pop_back();
        }
    }
    if (std::all_of(value.begin(), value.end(), isDigit)) {
        value.erase(0, std::min(value.find_first_not_of('0'), value.size() - 1));
    }
    return kind + '|' + value;
}

std::string kindOf(const std::string &label) {
    return label.substr(0, label.find('|'));
}

bool isRunLabel(const std::string &label) {
    const std::string kind = kindOf(label);
    return !label.empty() && (kind == "run" || kind == "r" || kind.empty());
}

// Two words, or two folders' names, are one when their labels or their
// folded texts are.
std::string comparable(const std::string &name) {
    const std::string label = labelOf(name);
    return label.empty() ? "T" + folded(name) : "L" + label;
}

bool isBidsStyle(const std::string &stem) {
    return isEntity(stem.substr(0, stem.find('_')));
}

// Everything a VTC path holds that a folder of a PRT path may name: its
// folders' names, their words, its name's words and the values of entities
// that are not numbers; ofFolder tells the folders' from the name's.
template <typename Visit> void forEachHeld(const std::string &path, Visit visit) {
    const auto words = [&visit](const std::string &name, bool ofFolder) {
        for (const Word &word : wordsOf(name)) {
            if (!ofFolder || word.text.size() < name.size()) {
                visit(word.text, ofFolder);
            }
            if (isEntity(word.text)) {
                const std::string value = word.text.substr(word.text.find('-') + 1);
                if (!std::all_of(value.begin(), value.end(), isDigit)) {
                    visit(value, ofFolder);
                }
            }
        }
    };
    for (const std::string &name : foldersOf(path)) {
        visit(name, true);
        words(name, true);
    }
    words(stemOf(path, false), false);
}

// The steps of the study's lab names: a word after two different words,
// where an owner's labels of one kind are one word and a run's are each
// their own.
std::set<std::string> stepsOf(const Study &study) {
    std::map<std::string, std::set<std::string>> before;
    for (const std::string &vtc : study.vtcs) {
        // Read as written: an entity's value is of ASCII letters and digits.
        const std::string stem = stemOf(vtc, false);
        if (isBidsStyle(stem)) {
            continue;
        }
        const std::vector<Word> words = wordsOf(stem);
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (!labelOf(words[i].text).empty()) {
                continue;
            }
            const std::string previous = labelOf(words[i - 1].text);
            before[folded(words[i].text)].insert(previous.empty() || isRunLabel(previous)
                                                     ? "T" + folded(words[i - 1].text)
                                                     : "K" + kindOf(previous));
        }
    }
    std::set<std::string> steps;
    for (const auto &[word, previous] : before) {
        if (previous.size() > 1) {
            steps.insert(word);
        }
    }
    return steps;
}

// Where a lab name's task ends in its stem: after its last word that is no
// label, before its run label, else before its first step, else before its
// first label after a word; 0 where it says none.
// The words of the run's task (those whose end taskEndOf gives), folded.
std::vector<std::string> taskWordsOf(const std::string &stem, const std::set<std::string> &steps);

std::size_t taskEndOf(const std::string &stem, const std::set<std::string> &steps) {
    const std::vector<Word> words = wordsOf(stem);
    std::size_t stop = words.size();
    for (std::size_t i = 0; i < words.size() && stop == words.size(); ++i) {
        if (isRunLabel(labelOf(words[i].text))) {
            stop = i;
        }
    }
    for (std::size_t i = 1; i < words.size() && stop == words.size(); ++i) {
        if (labelOf(words[i].text).empty() && steps.count(folded(words[i].text)) != 0) {
            stop = i;
        }
    }
    bool word = false;
    for (std::size_t i = 0; i < words.size() && stop == words.size(); ++i) {
        word = word || labelOf(words[i].text).empty();
        if (word && !labelOf(words[i].text).empty()) {
            stop = i;
        }
    }
    std::size_t end = 0;
    for (std::size_t i = 0; i < stop && stop < words.size(); ++i) {
        if (labelOf(words[i].text).empty()) {
            end = words[i].start + words[i].text.size();
        }
    }
    return end;
}

std::vector<std::string> taskWordsOf(const std::string &stem, const std::set<std::string> &steps) {
    const std::size_t end = taskEndOf(stem, steps);
    std::vector<std::string> task;
    for (const Word &word : wordsOf(stem)) {
        if (word.start + word.text.size() <= end && labelOf(word.text).empty()) {
            task.push_back(folded(word.text));
        }
    }
    return task;
}

// A lab's PRT name whose words the VTC's name holds, anywhere: each word of
// the PRT name is one of the VTC name's, none of the VTC name's labels is of
// a PRT label's kind with another value, and each word of the run's task is
// in the PRT file's path.
void checkPairedByWords(const std::string &prt, const std::string &prtWritten,
                        const std::string &vtc, const std::string &vtcWritten,
                        const std::set<std::string> &steps) {
    std::set<std::string> vtcWords;
    std::map<std::string, std::set<std::string>> vtcLabels; // by kind, of its name
    for (const Word &word : wordsOf(vtcWritten)) {
        vtcWords.insert(comparable(word.text));
        const std::string label = labelOf(word.text);
        if (!label.empty()) {
            vtcLabels[kindOf(label)].insert(label);
        }
    }
    // A word of the PRT name may stand in a folder of the run's: JD of
    // JD_faces_run1.prt in JD/.
    for (const std::string &name : foldersOf(vtc)) {
        vtcWords.insert(comparable(name));
        for (const Word &word : wordsOf(name)) {
            vtcWords.insert(comparable(word.text));
        }
    }
    std::set<std::string> prtWords;
    std::vector<Word> words = wordsOf(prtWritten);
    if (!words.empty() && folded(words.back().text) == "events") {
        words.pop_back();
    }
    for (const Word &word : words) {
        check(vtcWords.count(comparable(word.text)) != 0,
              "a PRT name begins the VTC's at a boundary, or its words are all the VTC path's");
        const std::string label = labelOf(word.text);
        check(label.empty() || vtcLabels[kindOf(label)].size() <= 1,
              "a VTC name that says two labels of one kind is no pair by words");
        prtWords.insert(folded(word.text));
    }
    for (const std::string &name : foldersOf(prt)) {
        for (const Word &word : wordsOf(name)) {
            prtWords.insert(folded(word.text));
        }
    }
    for (const std::string &task : taskWordsOf(vtcWritten, steps)) {
        check(prtWords.count(task) != 0, "a PRT name paired by words holds the run's task");
    }
}

// The scope rule and the principle: everything that tells the PRT file apart
// is in the VTC file's path.
void checkWhatTellsItApart(const Study &study, const std::string &vtc, const std::string &prt,
                           const std::set<std::string> &steps) {
    // The folders that hold VTC files at any depth; what the VTC paths hold,
    // as compared, and the kinds of their folders' labels.
    std::set<std::string> holdsVtcs{""};
    std::map<std::string, std::set<std::string>> spellings; // of folders, by comparable name
    std::set<std::string> kinds;
    std::set<std::string> names; // the words of the VTC files' names, and entity values
    for (const std::string &path : study.vtcs) {
        const std::string folder = folderOf(path);
        for (std::size_t end = 0; (end = folder.find('/', end)) != std::string::npos; ++end) {
            holdsVtcs.insert(folder.substr(0, end + 1));
        }
        forEachHeld(path, [&](const std::string &name, bool ofFolder) {
            if (!ofFolder) {
                names.insert(name);
                return;
            }
            spellings[comparable(name)].insert(folded(name));
            if (!labelOf(name).empty()) {
                kinds.insert(kindOf(labelOf(name)));
            }
        });
    }
    std::string scope = folderOf(prt);
    while (holdsVtcs.count(scope) == 0) {
        scope = folderOf(scope.substr(0, scope.size() - 1));
    }
    check(vtc.compare(0, scope.size(), scope) == 0, "a PRT file serves only its scope");
    // A label that the VTC paths' folders write in two ways is two names;
    // the words of names are one however written.
    const auto key = [&spellings](const std::string &name) {
        const auto found = spellings.find(comparable(name));
        return found != spellings.end() && found->second.size() > 1 ? "T" + folded(name)
                                                                    : comparable(name);
    };
    std::set<std::string> vtcKeys;
    for (const auto &[name, texts] : spellings) {
        for (const std::string &text : texts) {
            vtcKeys.insert(key(text));
        }
    }
    for (const std::string &name : names) {
        vtcKeys.insert(key(name));
    }
    std::set<std::string> own;
    forEachHeld(vtc, [&](const std::string &name, bool) { own.insert(key(name)); });
    const auto saysWhose = [&](const std::string &name) {
        const std::string label = labelOf(name);
        return vtcKeys.count(key(name)) != 0 || (!label.empty() && kinds.count(kindOf(label)) != 0);
    };
    for (const std::string &name : foldersOf(prt)) {
        if (saysWhose(name)) {
            check(own.count(key(name)) != 0,
                  "a folder that says whose a PRT file is is on the VTC file's path");
            continue;
        }
        for (const Word &word : wordsOf(name)) {
            check(word.text.size() == name.size() || !saysWhose(word.text) ||
                      own.count(key(word.text)) != 0,
                  "a folder's word that says whose a PRT file is is on the VTC file's path");
        }
    }
    // Names are read as written and compared folded.
    const std::string prtStem = stemOf(prt);
    const std::string vtcStem = stemOf(vtc);
    const std::string prtWritten = stemOf(prt, false);
    const std::string vtcWritten = stemOf(vtc, false);
    if (isBidsStyle(prtWritten) && isBidsStyle(vtcWritten)) {
        std::vector<Word> words = wordsOf(prtWritten);
        if (!words.empty() && folded(words.back().text) == "events") {
            words.pop_back();
        }
        std::set<std::string> vtcWords;
        std::string vtcTask;
        for (const Word &word : wordsOf(vtcWritten)) {
            vtcWords.insert(comparable(word.text));
            if (kindOf(labelOf(word.text)) == "task") {
                vtcTask = folded(word.text.substr(5));
            }
        }
        bool taskFound = vtcTask.empty();
        for (const Word &word : words) {
            check(vtcWords.count(comparable(word.text)) != 0,
                  "every piece of a BIDS-style PRT name is in the VTC's name");
            taskFound =
                taskFound || kindOf(labelOf(word.text)) == "task" || folded(word.text) == vtcTask;
        }
        for (const std::string &name : foldersOf(prt)) {
            for (const Word &word : wordsOf(name)) {
                taskFound = taskFound || folded(word.text) == vtcTask;
            }
        }
        check(taskFound, "the run's task is in the PRT file's path");
        return;
    }
    const bool boundary = vtcStem.size() == prtStem.size() ||
                          (vtcStem.size() > prtStem.size() &&
                           std::string("_-. ").find(vtcStem[prtStem.size()]) != std::string::npos);
    const bool begins = vtcStem.compare(0, prtStem.size(), prtStem) == 0 && boundary;
    if (begins && isBidsStyle(vtcWritten)) {
        return;
    }
    check(begins || !isBidsStyle(vtcWritten), "a BIDS-style run's lab PRT name begins its own");
    // By its start, taking in the run's whole task; else by its words.
    if (!begins ||
        prtStem.size() < folded(vtcWritten.substr(0, taskEndOf(vtcWritten, steps))).size()) {
        checkPairedByWords(prt, prtWritten, vtc, vtcWritten, steps);
    }
}

// What check says of the pairs make lists: never another run's protocol.
void checkNoneIsAnotherRuns(const Study &study, const std::map<std::string, Said> &said) {
    FolderOwners owners;
    for (const std::string &vtc : study.vtcs) {
        if (said.at(vtc).outcome == Pairing::Paired) {
            owners.addVtcPath(vtc);
        }
    }
    owners.settle();
    for (const std::string &vtc : study.vtcs) {
        if (said.at(vtc).outcome == Pairing::Paired) {
            check(anotherRunsProtocol(owners, said.at(vtc).prt, vtc).empty(),
                  "check never finds a pair of make's another run's protocol");
        }
    }
}

// What check says of any pair of the study, made or not: where a word of a
// run's PRT name (one with a label) is nowhere in the VTC file's path, a
// label as a label of its kind and number, the pair is another run's.
void checkEveryMissingWordIsTold(const Study &study) {
    FolderOwners owners;
    for (const std::string &vtc : study.vtcs) {
        owners.addVtcPath(vtc);
    }
    owners.settle();
    for (const std::string &prt : study.prts) {
        const std::string written = stemOf(prt, false);
        const std::string ending =
            folded(prt.substr(prt.size() - std::min<std::size_t>(4, prt.size())));
        std::vector<Word> words = wordsOf(written);
        if (!words.empty() && folded(words.back().text) == "events") {
            words.pop_back();
        }
        const bool labelled = std::any_of(words.begin(), words.end(), [](const Word &word) {
            return !labelOf(word.text).empty();
        });
        if (ending != ".prt" || !labelled) {
            continue;
        }
        for (const std::string &vtc : study.vtcs) {
            std::set<std::string> held; // comparable forms of what the VTC path holds
            for (const Word &word : wordsOf(stemOf(vtc, false))) {
                held.insert(comparable(word.text));
                if (isEntity(word.text)) {
                    held.insert("T" + folded(word.text.substr(word.text.find('-') + 1)));
                }
            }
            for (const std::string &name : foldersOf(vtc)) {
                held.insert(comparable(name));
                for (const Word &word : wordsOf(name)) {
                    held.insert(comparable(word.text));
                }
            }
            const bool missing = std::any_of(words.begin(), words.end(), [&](const Word &word) {
                return held.count(comparable(word.text)) == 0;
            });
            if (missing) {
                check(!anotherRunsProtocol(owners, prt, vtc).empty(),
                      "check tells every pair whose PRT name has a word the VTC's path lacks");
            }
        }
    }
}

void checkListedPathsReadBack(const Study &study, const std::map<std::string, Said> &said) {
    ListedPaths pairs;
    for (const std::string &vtc : study.vtcs) {
        if (said.at(vtc).outcome == Pairing::Paired) {
            pairs.emplace_back(said.at(vtc).prt, vtc);
        }
    }
    const std::string hostList = "/study/prtvtcfilelist.txt";
    const std::vector<std::string> why = whyNotListable(pairs, hostList);
    ListedPaths listable;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (why[i].empty()) {
            listable.push_back(pairs[i]);
        }
    }
    const std::string text = listText(listable);
    MemoryByteSource source(reinterpret_cast<const std::uint8_t *>(text.data()), text.size());
    PairReader reader(source, hostList.c_str());
    int count = 0;
    check(reader.readCount(count) == CountRead::Read && count == static_cast<int>(listable.size()),
          "the list starts with its count");
    ListedPair pair;
    for (const auto &[prt, vtc] : listable) {
        check(reader.next(pair) == PairRead::Complete, "every listed pair is read whole");
        check(prt == pair.prtPath && vtc == pair.vtcPath, "every path reads back as listed");
    }
    check(reader.readRest(true).tokens == 0, "nothing follows the pairs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    Study study = studyOf(data);
    // To see the study of a finding: PTVL_SHOW_STUDY=1 fuzz_make_pairing FINDING
    if (std::getenv("PTVL_SHOW_STUDY") != nullptr) {
        for (const auto *paths : {&study.vtcs, &study.prts}) {
            for (const std::string &path : *paths) {
                std::fprintf(stderr, "%s\n", path.c_str());
            }
        }
    }
    const std::vector<Pairing> pairings = pairProtocols(study.vtcs, study.prts);
    const std::map<std::string, Said> said = saidOf(study, pairings);

    const std::set<std::string> steps = stepsOf(study);
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        const Pairing &pairing = pairings[i];
        const std::string &vtc = study.vtcs[i];
        if (pairing.outcome == Pairing::Paired) {
            checkWhatTellsItApart(study, vtc, study.prts[pairing.prt], steps);
        }
        if (pairing.outcome == Pairing::Tie) {
            check((stemOf(study.prts[pairing.prt]) == stemOf(vtc)) ==
                      (stemOf(study.prts[pairing.rival]) == stemOf(vtc)),
                  "a PRT name equal to the VTC's never ties with another");
        }
    }
    checkListedPathsReadBack(study, said);
    checkNoneIsAnotherRuns(study, said);
    checkEveryMissingWordIsTold(study);

    // Any order gives the same pairing.
    std::minstd_rand shuffle(data.ConsumeIntegral<std::uint32_t>());
    std::shuffle(study.vtcs.begin(), study.vtcs.end(), shuffle);
    std::shuffle(study.prts.begin(), study.prts.end(), shuffle);
    check(saidOf(study, pairProtocols(study.vtcs, study.prts)) == said,
          "the pairing does not depend on the order of the paths");
    return 0;
}
