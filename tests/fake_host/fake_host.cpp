#include "tests/fake_host/fake_host.h"

#include "host_interface/host_function_table.h"

#include <cstring>
#include <functional>

namespace {

FakeHost *active = nullptr;

void ZR_CDECL showLogTab() {
    active->calls.emplace_back("zrShowLogTab");
}
void ZR_CDECL logText(const char *text) {
    active->log.emplace_back(text);
}
int ZR_CDECL getCurrentVmr(int *first, int *second, int *third) {
    active->calls.emplace_back("zrGetCurrentVMR");
    *first = 11; // the host may fill these; the plugin ignores them
    *second = 22;
    *third = 33;
    return active->vmrAvailable ? 1 : 0;
}
void ZR_CDECL messageBox(const char *text) {
    active->calls.emplace_back("zrMessageBox");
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
#define ZR_RESET(name, type, use) HostFunctionTable::name = nullptr;
    ZR_HOST_FUNCTIONS(ZR_RESET)
#undef ZR_RESET
}

} // namespace

FakeHost::FakeHost() {
    active = this;
    resetTable();
    pointTableAtFake();
}

FakeHost::~FakeHost() {
    resetTable();
    active = nullptr;
}

VtcHeaderRecord FakeHost::headerOf(const std::string &path) {
    VtcHeaderRecord header{};
    const std::size_t seed = std::hash<std::string>{}(path);
    auto *bytes = reinterpret_cast<unsigned char *>(&header);
    for (std::size_t i = 0; i < sizeof header; ++i) {
        bytes[i] = static_cast<unsigned char>((seed >> (i % 8)) + i * 7 + 1);
    }
    std::memcpy(header.protocolName, "old.prt", sizeof "old.prt");
    return header;
}

int FakeHost::openFileName(const char *caption, const char *initial, const char *filter,
                           char *path) {
    calls.push_back(std::string("zrGetOpenFileName ") + caption + " | " + initial + " | " + filter);
    if (rawDialogBytes) {
        std::memcpy(path, rawDialogBytes->data(), rawDialogBytes->size());
        return 1;
    }
    if (!chosenListFile) {
        return 0;
    }
    std::memcpy(path, chosenListFile->c_str(), chosenListFile->size() + 1);
    return 1;
}

int FakeHost::linkVtc(const char *path, int option) {
    calls.push_back(std::string("zrLinkVTCToCurrentVMR ") + path + " " + std::to_string(option));
    const auto result = linkResults.find(path);
    const int linked = result == linkResults.end() ? 1 : result->second;
    if (linked == 1) {
        linkedVtc_ = path;
        linkedHeader_ = headerOf(path);
    }
    return linked;
}

int FakeHost::getHeader(VtcHeaderRecord *header) {
    calls.emplace_back("zrGetVTCOfCurrentVMR");
    if (!linkedVtc_ || unreadableHeaders.count(*linkedVtc_) != 0) {
        return 0;
    }
    *header = linkedHeader_;
    return 1;
}

void FakeHost::setHeader(const VtcHeaderRecord *header) {
    calls.emplace_back("zrSetVTCParametersOfCurrentVMR");
    linkedHeader_ = *header;
}

void FakeHost::save(const char *path) {
    calls.push_back(std::string("zrSaveVTCOfCurrentVMR ") + path);
    saved.push_back({path, linkedHeader_});
}
