#pragma once

#include "host_interface/vtc_header_record.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Stands in for the host behind HostFunctionTable and records the whole
// conversation of a run, so a test can state what the user would see.
class FakeHost {
public:
    struct SavedVtc {
        std::string path;
        VtcHeaderRecord header;
    };

    // What the host answers.
    bool vmrAvailable = true;
    // The path the open-file dialog returns; cancelled when empty.
    std::optional<std::string> chosenListFile;
    // Copied as raw bytes into the dialog's buffer when set, to fill it exactly.
    std::optional<std::vector<char>> rawDialogBytes;
    std::map<std::string, int> linkResults; // default: linked (1)
    // When set, decides every link in place of linkResults, as a host whose
    // load succeeds only for a file it can use.
    std::function<bool(const char *path)> loads;
    std::set<std::string> unreadableHeaders;

    // False keeps only the saves and the last log line: the fuzzer needs no
    // more, and every string kept costs it time.
    bool recordsConversation = true;

    // What the plugin did.
    std::vector<std::string> calls; // every call but zrLogText, with its arguments
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::vector<SavedVtc> saved;

    // Points every run function of HostFunctionTable at this host, and resets
    // the table when the host goes.
    FakeHost();
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;
    ~FakeHost();

    // The header the host fills for the VTC at path: a pattern that differs
    // from path to path, with "old.prt" as its protocol name.
    static VtcHeaderRecord headerOf(std::string_view path);

    // Callbacks from the table's trampolines.
    void record(std::string call);
    int linkVtc(const char *path, int option);
    int getHeader(VtcHeaderRecord *header);
    void setHeader(const VtcHeaderRecord *header);
    void save(const char *path);
    int openFileName(const char *caption, const char *initial, const char *filter, char *path);

private:
    std::optional<std::string> linkedVtc_;
    VtcHeaderRecord linkedHeader_{};
};
