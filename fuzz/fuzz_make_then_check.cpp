// Makes a study on disk from arbitrary bytes, its folders and files named as
// people name them (spaces, commas and semicolons, curly quotes, other
// scripts, bytes that are no UTF-8, quotes and control characters, long
// names), its VTC files whole, empty, folders or links to nothing, its PRT
// files protocols or files that cannot be read as one, runs
// prtvtc-list make over it and checks the list it writes with prtvtc-list
// check: every pair of a list that make wrote is one that check calls ready,
// and check finds nothing else to say of the list. Which PRT file a VTC file
// gets is not this fuzzer's concern, only that what make lists is sound.
#include "fuzz/check.h"
#include "fuzz/scratch_files.h"
#include "fuzz/scratch_folder.h"
#include "list_format/byte_source.h"
#include "prtvtc_list/check/list_check.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/make/make_command.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <typename T, std::size_t N> const T &pick(FuzzedDataProvider &data, const T (&items)[N]) {
    return items[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

// Pieces of folder and file names. None holds a '/'.
const char *const kPieces[] = {
    "S01",
    "sub-01",
    "ses-2",
    "prt",
    "vtc",
    "My Study",
    "Smith, John",
    "a;b",
    "\xE2\x80\x9CPilot\xE2\x80\x9D",
    "\xE2\x80\x98x",
    "y\xE2\x80\x99",
    "K\xC3\xB6ln",
    "\xE7\xA0\x94\xE7\xA9\xB6",
    "tab\there",
    "quo\"te",
    "line\nfeed",
    "ctrl\x01",
    "\xFF\xFE",
    "a.prt,b.vtc",
    "run1.vtc;",
    " lead",
    "trail ",
    "dot.",
    "#1",
    "50%",
    "a,b.prt",
    "x.vtc",
    "-",
};

// A file's content as the host will find it.
enum class Content { Whole, Empty, Folder, LinkToNothing, Protocol };

std::string folderOf(FuzzedDataProvider &data) {
    std::string folder;
    const int depth = data.ConsumeIntegralInRange(0, 2);
    for (int level = 0; level < depth; ++level) {
        folder += std::string(pick(data, kPieces)) + "/";
    }
    if (data.ConsumeIntegralInRange(0, 15) == 0) {
        folder += std::string(data.ConsumeIntegralInRange<std::size_t>(100, 250), 'd') + "/";
    }
    return folder;
}

// A file of the study, at a path that the file system takes, or none: a
// name the file system refuses is no file of the study.
void makeFile(StudyWriter &study, const std::string &path, Content content) {
    switch (content) {
    case Content::Whole:
        study.file(path, "x");
        break;
    case Content::Empty:
        study.file(path, "");
        break;
    case Content::Folder:
        study.folder(path);
        break;
    case Content::LinkToNothing:
        study.link(path, "not there.vtc");
        break;
    case Content::Protocol:
        study.file(path, "FileVersion: 2\r\n\r\nNrOfConditions: 0\r\n");
        break;
    }
}

void makeStudy(FuzzedDataProvider &data, StudyWriter &study) {
    const std::size_t runs = data.ConsumeIntegralInRange<std::size_t>(1, 8);
    for (std::size_t i = 0; i < runs && data.remaining_bytes() > 0; ++i) {
        const std::string folder = folderOf(data);
        std::string stem = data.ConsumeBool() ? std::string(pick(data, kPieces)) + "_" : "";
        stem += "run" + std::to_string(data.ConsumeIntegralInRange(1, 3));
        // The PRT file beside the run, in a folder of its own, or none.
        const int prt = data.ConsumeIntegralInRange(0, 3);
        // Most are protocols; some cannot be read as one, which make leaves out.
        const int prtContent = data.ConsumeIntegralInRange(0, 7);
        if (prt != 0) {
            makeFile(study, folder + (prt == 2 ? "prt/" : "") + stem + ".prt",
                     prtContent == 0   ? Content::Whole
                     : prtContent == 1 ? Content::Empty
                                       : Content::Protocol);
        }
        const int content = data.ConsumeIntegralInRange(0, 11);
        makeFile(study, folder + (prt == 2 ? "vtc/" : "") + stem + "_SCCAI.vtc",
                 content == 0   ? Content::Empty
                 : content == 1 ? Content::Folder
                 : content == 2 ? Content::LinkToNothing
                                : Content::Whole);
    }
}

// What check finds in the list make wrote: every pair ready, nothing else.
void checkListIsReady(const std::string &list) {
    std::string hostList;
    check(hostListPathOf(list, hostList), "the host can open the list where make wrote it");
    FileByteSource source(hostList.c_str());
    check(source.isOpen(), "the list make wrote opens");
    const ListCheck found = checkListed(source, hostList, list, false);
    check(found.notAList.empty(), "check reads make's list as a list");
    check(found.count > 0, "make writes no list without pairs");
    for (const Finding &finding : found.findings) {
        std::fprintf(stderr, "check says: line %d, pair %d, %s: %s\n", finding.line, finding.pair,
                     finding.path.c_str(), finding.reason.c_str());
    }
    check(found.findings.empty(), "check finds nothing to say of a list make wrote");
    for (int pair = 1; pair <= found.count; ++pair) {
        check(found.isReady(pair), "check calls every pair of make's list ready");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/) {
    // What make says is no concern here; the list it writes is.
    if (std::getenv("PTVL_SHOW_OUTPUT") == nullptr &&
        std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    static const ScratchFolder scratch("ptvl-fuzz-make");
    // Made anew in the same folder for every input.
    static const std::string study = (scratch.root() / "study").string();
    emptyFolder(study);
    FuzzedDataProvider data(bytes, size);
    {
        StudyWriter writer(study);
        makeStudy(data, writer);
    }

    MakeOptions options;
    options.folder = study;
    // The folders read on this thread: a thread started for every input
    // costs more than the input's whole run, and makes its coverage vary.
    options.threads = 1;
    options.absolute = data.ConsumeIntegralInRange(0, 3) == 0;
    std::string list;
    const int status = runMake(options, &list);
    check(status == 2 || !list.empty(), "make names the list it wrote");
    if (status != 2) {
        checkListIsReady(list);
    }
    return 0;
}
