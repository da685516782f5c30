// Builds a study of VTC and PRT paths from arbitrary bytes (BIDS-like and
// lab-like pieces, dots, case, numbers with leading zeros, deep and shallow
// folders, mirrored PRT and VTC trees, group folders, subjects named without a
// number), pairs them as make does, and checks what must hold for any study:
// - a VTC file gets only a PRT file under the nearest folder, at or above the
//   PRT file's, that holds VTC files;
// - everything that tells the PRT file apart is in the VTC file's path: each
//   folder of its path that names a folder on some VTC path, or carries a
//   label of a kind that VTC paths' folders carry, is on the VTC's path; each
//   piece of its name is in the VTC's name (a BIDS-style pair), or its name
//   begins the VTC's and takes in the words before the VTC name's first
//   labelled piece (a lab's);
// - check finds no pair of the list another run's protocol;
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
constexpr const char *kFolders[] = {
    "sub-01",  "sub-1",   "sub-02",  "ses-01",   "ses-2",    "S01",       "S1",       "s02",
    "prt",     "PRT",     "vtc",     "VTC",      "func",     "protocols", "My Study", "a.b",
    "Mueller", "MUELLER", "Schmidt", "patients", "controls", "S01_pre",   "s01_PRE",  "S01_post",
};

constexpr const char *kPieces[] = {
    "sub-01",    "sub-1", "sub-02", "ses-01",  "ses-2",   "task-faces", "task-Faces",
    "task-rest", "run-1", "run-01", "run-2",   "acq-x",   "bold",       "events",
    "SCCAI",     "run1",  "Run1",   "run01",   "run1.v2", "faces",      "a.b",
    "001",       "x y",   "motor",  "imagery", "run2",    "3DMCTS"};
constexpr const char *kJoins[] = {"_", "_", "_", "-", ".", ""};

template <typename T, std::size_t N> const T &pick(FuzzedDataProvider &data, const T (&items)[N]) {
    return items[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

std::string folded(std::string text) {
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
std::string stemOf(const std::string &path) {
    const std::string file = path.substr(folderOf(path).size());
    return folded(file.substr(0, file.rfind('.')));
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

// The oracle's own reading of a name's label: "key-value" of letters and
// digits, else a name that ends in digits, of the kind before them (without
// a '-', '_', '.' or space at its end); folded, a number without its zeros.
// "" for a name without one.
std::string labelOf(const std::string &name) {
    const std::string text = folded(name);
    std::string kind;
    std::string value;
    const std::size_t dash = text.find('-');
    if (dash != std::string::npos && allAlnum(text.substr(0, dash)) &&
        allAlnum(text.substr(dash + 1))) {
        kind = text.substr(0, dash);
        value = text.substr(dash + 1);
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

// Two pieces of names, or two folders' names, are one when their labels or
// their folded texts are.
std::string comparable(const std::string &name) {
    const std::string label = labelOf(name);
    return label.empty() ? "T" + folded(name) : "L" + label;
}

std::vector<std::string> split(const std::string &text, const char *separators) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

bool isBidsStyle(const std::string &stem) {
    const std::string first = stem.substr(0, stem.find('_'));
    const std::size_t dash = first.find('-');
    return dash != std::string::npos && allAlnum(first.substr(0, dash)) &&
           allAlnum(first.substr(dash + 1));
}

// The scope rule and the principle: everything that tells the PRT file apart
// is in the VTC file's path.
void checkWhatTellsItApart(const Study &study, const std::string &vtc, const std::string &prt) {
    // The folders that hold VTC files at any depth; the names of the VTC
    // paths' folders, as compared, and the kinds of their labels.
    std::set<std::string> holdsVtcs{""};
    std::map<std::string, std::set<std::string>> spellings; // by comparable name
    std::set<std::string> kinds;
    for (const std::string &path : study.vtcs) {
        const std::string folder = folderOf(path);
        for (std::size_t end = 0; (end = folder.find('/', end)) != std::string::npos; ++end) {
            holdsVtcs.insert(folder.substr(0, end + 1));
        }
        for (const std::string &name : foldersOf(path)) {
            spellings[comparable(name)].insert(folded(name));
            if (!labelOf(name).empty()) {
                kinds.insert(kindOf(labelOf(name)));
            }
        }
    }
    std::string scope = folderOf(prt);
    while (holdsVtcs.count(scope) == 0) {
        scope = folderOf(scope.substr(0, scope.size() - 1));
    }
    check(vtc.compare(0, scope.size(), scope) == 0, "a PRT file serves only its scope");
    // A label that the VTC paths write in two ways is two names.
    const auto key = [&spellings](const std::string &name) {
        const auto found = spellings.find(comparable(name));
        return found != spellings.end() && found->second.size() > 1 ? "T" + folded(name)
                                                                    : comparable(name);
    };
    std::set<std::string> vtcFolderKeys;
    for (const auto &[name, texts] : spellings) {
        for (const std::string &text : texts) {
            vtcFolderKeys.insert(key(text));
        }
    }
    std::set<std::string> ownFolders;
    for (const std::string &name : foldersOf(vtc)) {
        ownFolders.insert(key(name));
    }
    for (const std::string &name : foldersOf(prt)) {
        const std::string label = labelOf(name);
        const bool saysWhose = vtcFolderKeys.count(key(name)) != 0 ||
                               (!label.empty() && kinds.count(kindOf(label)) != 0);
        check(!saysWhose || ownFolders.count(key(name)) != 0,
              "a folder that says whose a PRT file is is on the VTC file's path");
    }
    const std::string prtStem = stemOf(prt);
    const std::string vtcStem = stemOf(vtc);
    if (isBidsStyle(prtStem) && isBidsStyle(vtcStem)) {
        std::vector<std::string> pieces = split(prtStem, "_");
        if (!pieces.empty() && pieces.back() == "events") {
            pieces.pop_back();
        }
        std::set<std::string> vtcPieces;
        for (const std::string &piece : split(vtcStem, "_")) {
            vtcPieces.insert(comparable(piece));
        }
        for (const std::string &piece : pieces) {
            check(vtcPieces.count(comparable(piece)) != 0,
                  "every piece of a BIDS-style PRT name is in the VTC's name");
        }
        return;
    }
    const bool boundary = vtcStem.size() == prtStem.size() ||
                          std::string("_-.").find(vtcStem[prtStem.size()]) != std::string::npos;
    check(vtcStem.compare(0, prtStem.size(), prtStem) == 0 && boundary,
          "a PRT name begins the VTC's at a boundary");
    if (isBidsStyle(vtcStem)) {
        return;
    }
    // A lab's name: the words before its first labelled piece are its task.
    std::size_t taskEnd = 0;
    std::size_t at = 0;
    for (const std::string &piece : split(vtcStem, "_-.")) {
        at = vtcStem.find(piece, at);
        if (!labelOf(piece).empty()) {
            check(prtStem.size() >= taskEnd, "a PRT name takes in the whole of the run's task");
            break;
        }
        at += piece.size();
        taskEnd = at;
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

    for (std::size_t i = 0; i < pairings.size(); ++i) {
        const Pairing &pairing = pairings[i];
        const std::string &vtc = study.vtcs[i];
        if (pairing.outcome == Pairing::Paired) {
            checkWhatTellsItApart(study, vtc, study.prts[pairing.prt]);
        }
        if (pairing.outcome == Pairing::Tie) {
            check((stemOf(study.prts[pairing.prt]) == stemOf(vtc)) ==
                      (stemOf(study.prts[pairing.rival]) == stemOf(vtc)),
                  "a PRT name equal to the VTC's never ties with another");
        }
    }
    checkListedPathsReadBack(study, said);
    checkNoneIsAnotherRuns(study, said);

    // Any order gives the same pairing.
    std::minstd_rand shuffle(data.ConsumeIntegral<std::uint32_t>());
    std::shuffle(study.vtcs.begin(), study.vtcs.end(), shuffle);
    std::shuffle(study.prts.begin(), study.prts.end(), shuffle);
    check(saidOf(study, pairProtocols(study.vtcs, study.prts)) == said,
          "the pairing does not depend on the order of the paths");
    return 0;
}
