// Builds a study of VTC and PRT paths from arbitrary bytes (BIDS-like and
// lab-like pieces, dots, case, numbers with leading zeros, deep and shallow
// folders), pairs them as make does, and checks what must hold for any study:
// - a VTC file gets only a PRT file under the nearest folder, at or above the
//   PRT file's, that holds VTC files, and never one in a subject's or
//   session's folder that is not the VTC file's own;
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

// Folder names, and the subject's or session's label each stands for: the
// same label written differently stands for the same one.
struct FolderName {
    const char *name;
    const char *kind; // null for a folder of no kind
    int label;
};
constexpr FolderName kFolders[] = {
    {"sub-01", "sub", 1},      {"sub-1", "sub", 1},      {"sub-02", "sub", 2}, {"ses-01", "ses", 1},
    {"ses-2", "ses", 2},       {"S01", "s", 1},          {"S1", "s", 1},       {"s02", "s", 2},
    {"prt", nullptr, 0},       {"PRT", nullptr, 0},      {"vtc", nullptr, 0},  {"func", nullptr, 0},
    {"protocols", nullptr, 0}, {"My Study", nullptr, 0}, {"a.b", nullptr, 0},
};

constexpr const char *kPieces[] = {
    "sub-01", "sub-1",  "sub-02",  "ses-01", "ses-2", "task-faces", "task-Faces", "task-rest",
    "run-1",  "run-01", "run-2",   "acq-x",  "bold",  "events",     "SCCAI",      "run1",
    "Run1",   "run01",  "run1.v2", "faces",  "a.b",   "001",        "x y"};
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

const FolderName *labelled(const std::string &name) {
    for (const FolderName &folder : kFolders) {
        if (folder.kind != nullptr && name == folder.name) {
            return &folder;
        }
    }
    return nullptr;
}

struct Study {
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
};

Study studyOf(FuzzedDataProvider &data) {
    std::set<std::string> vtcs;
    std::set<std::string> prts;
    const std::size_t files = data.ConsumeIntegralInRange<std::size_t>(1, 24);
    for (std::size_t i = 0; i < files && data.remaining_bytes() > 0; ++i) {
        std::string path;
        const std::size_t depth = data.ConsumeIntegralInRange<std::size_t>(0, 3);
        for (std::size_t level = 0; level < depth; ++level) {
            path += pick(data, kFolders).name;
            path += '/';
        }
        const std::size_t pieces = data.ConsumeIntegralInRange<std::size_t>(1, 4);
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            path += piece == 0 ? "" : pick(data, kJoins);
            path += pick(data, kPieces);
        }
        const bool isVtc = data.ConsumeBool();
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

void checkScopeAndOwners(const Study &study, const std::string &vtc, const std::string &prt) {
    // The folders that hold VTC files at any depth, and the kinds of their labels.
    std::set<std::string> holdsVtcs{""};
    std::set<std::string> kinds;
    for (const std::string &path : study.vtcs) {
        const std::string folder = folderOf(path);
        for (std::size_t end = 0; (end = folder.find('/', end)) != std::string::npos; ++end) {
            holdsVtcs.insert(folder.substr(0, end + 1));
        }
        for (const std::string &name : foldersOf(path)) {
            if (const FolderName *label = labelled(name)) {
                kinds.insert(label->kind);
            }
        }
    }
    std::string scope = folderOf(prt);
    while (holdsVtcs.count(scope) == 0) {
        scope = folderOf(scope.substr(0, scope.size() - 1));
    }
    check(vtc.compare(0, scope.size(), scope) == 0, "a PRT file serves only its scope");
    const std::vector<std::string> vtcFolders = foldersOf(vtc);
    for (const std::string &name : foldersOf(prt)) {
        const FolderName *own = labelled(name);
        if (own == nullptr || kinds.count(own->kind) == 0) {
            continue;
        }
        const bool vtcHasIt =
            std::any_of(vtcFolders.begin(), vtcFolders.end(), [own](const std::string &folder) {
                const FolderName *label = labelled(folder);
                return label != nullptr && std::string(label->kind) == own->kind &&
                       label->label == own->label;
            });
        check(vtcHasIt, "a subject's or a session's PRT file serves only its runs");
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
            checkScopeAndOwners(study, vtc, study.prts[pairing.prt]);
        }
        if (pairing.outcome == Pairing::Tie) {
            check((stemOf(study.prts[pairing.prt]) == stemOf(vtc)) ==
                      (stemOf(study.prts[pairing.rival]) == stemOf(vtc)),
                  "a PRT name equal to the VTC's never ties with another");
        }
    }
    checkListedPathsReadBack(study, said);

    // Any order gives the same pairing.
    std::minstd_rand shuffle(data.ConsumeIntegral<std::uint32_t>());
    std::shuffle(study.vtcs.begin(), study.vtcs.end(), shuffle);
    std::shuffle(study.prts.begin(), study.prts.end(), shuffle);
    check(saidOf(study, pairProtocols(study.vtcs, study.prts)) == said,
          "the pairing does not depend on the order of the paths");
    return 0;
}
