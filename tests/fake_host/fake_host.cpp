/*
 * Plays the host for code that calls through HostFunctionTable. The table holds plain function
 * pointers, which carry no object, so free functions forward each call to the FakeHost in active.
 * The constructor sets active and fills the table, and the destructor empties both, so one fake at
 * a time can serve. A successful link stores the VTC's path and a made-up header; reading copies
 * that header out, setting replaces it, and saving files it under the path given.
 */
#include "tests/fake_host/fake_host.h"

#include "host_interface/host_function_table.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

FakeHost *active = nullptr;

void ZR_CDECL showLogTab() {
    active->record("zrShowLogTab");
}
void ZR_CDECL logText(const char *text) {
    // An empty log has no last line to overwrite, so the first line is appended even when the
    // conversation is not recorded.
    if (!active->recordsConversation && !active->log.empty()) {
        active->log.back().assign(text); // keeps only the last line, without allocating
    } else {
        active->log.emplace_back(text);
    }
}
int ZR_CDECL getCurrentVmr(int *first, int *second, int *third) {
    active->record("zrGetCurrentVMR");
    *first = 11; // the host may fill these; the plugin ignores them
    *second = 22;
    *third = 33;
    return active->vmrAvailable ? 1 : 0;
}
void ZR_CDECL messageBox(const char *text) {
    active->record("zrMessageBox");
    active->messages.emplace_back(text);
}
int ZR_CDECL getOpenFileName(const char *caption, const char *initial, const char *filter,
                             char *path) {
    return active->openFileName(caption, initial, filter, path);
}
int ZR_CDECL linkVtc(const char *path, int option) {
    return active->linkVtc(path, option);
}
int ZR_CDECL getVtc(VtcHeaderRecord *header) {
    return active->getHeader(header);
}
void ZR_CDECL setVtc(VtcHeaderRecord *header) {
    active->setHeader(header);
}
void ZR_CDECL saveVtc(const char *path) {
    active->save(path);
}

void pointTableAtFake() {
    HostFunctionTable::zrShowLogTab = showLogTab;
    HostFunctionTable::zrLogText = logText;
    HostFunctionTable::zrGetCurrentVMR = getCurrentVmr;
    HostFunctionTable::zrMessageBox = messageBox;
    HostFunctionTable::zrGetOpenFileName = getOpenFileName;
    HostFunctionTable::zrLinkVTCToCurrentVMR = linkVtc;
    HostFunctionTable::zrGetVTCOfCurrentVMR = getVtc;
    HostFunctionTable::zrSetVTCParametersOfCurrentVMR = setVtc;
    HostFunctionTable::zrSaveVTCOfCurrentVMR = saveVtc;
}

void resetTable() {
// Covers the whole function list, not just the nine pointers set above, so the rest stay null
// while a fake is active.
#define ZR_RESET(name, type, use) HostFunctionTable::name = nullptr;
    ZR_HOST_FUNCTIONS(ZR_RESET)
#undef ZR_RESET
}

} // namespace

FakeHost::FakeHost() {
    active = this;
    // Clearing has to come first; after pointTableAtFake() it would wipe the pointers just set.
    resetTable();
    pointTableAtFake();
}

FakeHost::~FakeHost() {
    resetTable();
    active = nullptr;
}

VtcHeaderRecord FakeHost::headerOf(std::string_view path) {
    // One of 256 patterns, chosen by the path's hash and made once: cheap
    // enough for the fuzzer to ask for twice a pair.
    static const std::vector<VtcHeaderRecord> patterns = [] {
        std::vector<VtcHeaderRecord> headers(256);
        for (std::size_t turn = 0; turn < headers.size(); ++turn) {
            auto *bytes = reinterpret_cast<unsigned char *>(&headers[turn]);
            for (std::size_t i = 0; i < sizeof(VtcHeaderRecord); ++i) {
                // XOR with turn makes every byte differ between two patterns: byte 0 is 1 for turn
                // 0 and 2 for turn 3. The i >> 3 term keeps the bytes from repeating every 256:
                // for turn 0, byte 256 is 33, not 1 again.
                bytes[i] = static_cast<unsigned char>((i * 7 + (i >> 3U) + 1) ^ turn);
            }
            // Copies eight bytes, the NUL included. The bytes behind it keep the pattern, so a
            // comparison of whole headers also notices a change after the name's end.
            std::memcpy(headers[turn].protocolName, "old.prt", sizeof "old.prt");
        }
        return headers;
    }();
    return patterns[std::hash<std::string_view>{}(path)&0xFFU];
}

void FakeHost::record(std::string call) {
    if (recordsConversation) {
        calls.push_back(std::move(call));
    }
}

int FakeHost::openFileName(const char *caption, const char *initial, const char *filter,
                           char *path) {
    // Checked here as well as in record(), so that the text is not even built when nothing is
    // kept.
    if (recordsConversation) {
        record(std::string("zrGetOpenFileName ") + caption + " | " + initial + " | " + filter);
    }
    // Takes precedence over chosenListFile. No NUL is added, and the caller's buffer must have
    // room for all the bytes.
    if (rawDialogBytes) {
        std::memcpy(path, rawDialogBytes->data(), rawDialogBytes->size());
        return 1;
    }
    if (!chosenListFile) {
        return 0;
    }
    // The extra byte is the terminating NUL.
    std::memcpy(path, chosenListFile->c_str(), chosenListFile->size() + 1);
    return 1;
}

int FakeHost::linkVtc(const char *path, int option) {
    if (recordsConversation) {
        record(std::string("zrLinkVTCToCurrentVMR ") + path + " " + std::to_string(option));
    }
    int linked = 1;
    if (loads) {
        linked = loads(path) ? 1 : 0;
    } else if (!linkResults.empty()) { // looked up only when set: the fuzzer links many pairs
        const auto result = linkResults.find(path);
        linked = result == linkResults.end() ? 1 : result->second;
    }
    // Only exactly 1 counts as linked. After any other result, the VTC linked before and its
    // header stay in place.
    if (linked == 1) {
        linkedVtc_ = path;
        linkedHeader_ = headerOf(path);
    }
    return linked;
}

int FakeHost::getHeader(VtcHeaderRecord *header) {
    record("zrGetVTCOfCurrentVMR");
    // Before the first link, or for a VTC listed as unreadable, the answer is 0 and the caller's
    // record is left untouched.
    if (!linkedVtc_ || unreadableHeaders.count(*linkedVtc_) != 0) {
        return 0;
    }
    *header = linkedHeader_;
    return 1;
}

void FakeHost::setHeader(const VtcHeaderRecord *header) {
    record("zrSetVTCParametersOfCurrentVMR");
    linkedHeader_ = *header;
}

void FakeHost::save(const char *path) {
    if (recordsConversation) {
        record(std::string("zrSaveVTCOfCurrentVMR ") + path);
    }
    // Kept even when recordsConversation is false. The header is the current one, whatever path is
    // given.
    saved.push_back({path, linkedHeader_});
}
