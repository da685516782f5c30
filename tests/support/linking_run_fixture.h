#pragma once

// What the linking-run tests share: the fake host and a list file of the
// test's own, the texts of the log, and a table fixture over list files.
#include "protocol_linker/linking_run.h"
#include "tests/fake_host/fake_host.h"
#include "tests/support/list_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

// The literal's bytes, NULs included.
template <std::size_t N> std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

constexpr char kStarted[] = "\nProtocol linker> Started...";
constexpr char kSucceeded[] = "Protocol files linked to VTCs.";
constexpr char kFinished[] = "Finished.\n";
constexpr char kBadCount[] = "The PRT-VTC file list does not start with the number of pairs.";
constexpr char kGoesOn[] =
    "The PRT-VTC file list goes on after its last counted pair; the rest was not read.";
constexpr char kTooLong[] = "Path too long in the PRT-VTC file list; pair skipped.";
constexpr char kDialog[] = "zrGetOpenFileName Please select the file containing the list with "
                           "PRT-VTC pairs |  | PRT-VTC file list (*.txt)";

// The log lines of one pair that was linked and saved.
inline Lines linked(const std::string &vtc, const std::string &protocolName) {
    return {"\nLinking " + vtc + " to VMR...", "\nLinking " + protocolName + " to VTC..."};
}

// The calls of one pair that was linked and saved, with the VTC path the host gets.
inline Lines linkCalls(const std::string &vtc) {
    return {"zrLinkVTCToCurrentVMR " + vtc + " 1", "zrGetVTCOfCurrentVMR",
            "zrSetVTCParametersOfCurrentVMR", "zrSaveVTCOfCurrentVMR " + vtc};
}

inline Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The account that ends every run whose count was read: how many of count
// pairs were linked, then each pair not linked, given as "2, b.vtc" (its
// number and VTC path) or "2" (its VTC path could not be read).
inline Lines account(int linked, int count, const Lines &notLinked = {}) {
    Lines lines{"Linked " + std::to_string(linked) + " of " + std::to_string(count) + " pairs."};
    for (const std::string &pair : notLinked) {
        lines.push_back("Not linked: pair " + pair);
    }
    return lines;
}

// A complete log: start, the given lines, end.
inline Lines runLog(const Lines &middle) {
    return joined({{kStarted}, middle, {kFinished}});
}

// The header the fake host filled for vtc, with only protocolName changed.
inline void expectSavedHeader(const FakeHost::SavedVtc &saved, const std::string &protocolName) {
    VtcHeaderRecord expected = FakeHost::headerOf(saved.path);
    std::memcpy(expected.protocolName, protocolName.c_str(), protocolName.size() + 1);
    EXPECT_EQ(std::memcmp(&saved.header, &expected, sizeof expected), 0)
        << "header of " << saved.path << " differs beyond protocolName " << protocolName;
}

class LinkingRun : public testing::Test {
protected:
    void chooseList(const std::string &bytes) {
        host.chosenListFile = folder.write("prtvtcfilelist.txt", bytes);
    }

    // Where the host is sent for a relative path of the list: the list's
    // folder, in the host's separators.
    std::string inListFolder(const std::string &relative) const {
        return (folder.path() / "").string() + hostSeparated(relative);
    }

    // Saved VTCs with their protocol names; paths in the list's folder are
    // shown relative to it.
    std::vector<std::pair<std::string, std::string>> savedProtocolNames() const {
        const std::string listFolder = inListFolder("");
        std::vector<std::pair<std::string, std::string>> names;
        for (const FakeHost::SavedVtc &saved : host.saved) {
            const bool inFolder = saved.path.compare(0, listFolder.size(), listFolder) == 0;
            names.emplace_back(inFolder ? saved.path.substr(listFolder.size()) : saved.path,
                               saved.header.protocolName);
            expectSavedHeader(saved, saved.header.protocolName);
        }
        return names;
    }

    FakeHost host;
    TempFolder folder;
};

// A list file, what the log must say between its start and "Finished.", and
// which VTCs must be saved with which protocol names.
struct ListCase {
    const char *description;
    std::string list;
    Lines log; // between the start line and "Finished."
    std::vector<std::pair<std::string, std::string>> saved; // VTC path, protocol name
};

inline std::ostream &operator<<(std::ostream &out, const ListCase &c) {
    return out << c.description;
}

class ListFiles : public LinkingRun, public testing::WithParamInterface<ListCase> {};
