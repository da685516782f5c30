// Every function the real host exports by name, with the behaviour the plugin
// relies on for the nine it calls and nothing at all for the others.
#include "stand_in_host/document_model.h"

#include "host_interface/host_function_list.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#if defined(_WIN32)
#define HOST_EXPORT extern "C" __declspec(dllexport)
#else
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

DocumentModel &documentModel() {
    static DocumentModel model;
    return model;
}

#define STUB_CALLED(name)
#define STUB_UNCALLED(name)                                                                        \
    HOST_EXPORT void ZR_CDECL name() {}
#define DEFINE_STUB(name, type, use) STUB_##use(name)
ZR_HOST_FUNCTIONS(DEFINE_STUB)

HOST_EXPORT void ZR_CDECL zrShowLogTab() {}

// The log is standard output and the message box standard error: each text
// exactly as the plugin handed it over, then a line break, as a log window
// shows each appended text on a line of its own.
HOST_EXPORT void ZR_CDECL zrLogText(const char *text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

HOST_EXPORT void ZR_CDECL zrMessageBox(const char *text) {
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

HOST_EXPORT int ZR_CDECL zrGetCurrentVMR(int *dimX, int *dimY, int *dimZ) {
    if (!documentModel().vmrOpen) {
        return 0;
    }
    *dimX = *dimY = *dimZ = 256;
    return 1;
}

HOST_EXPORT int ZR_CDECL zrGetOpenFileName(const char * /*caption*/, const char * /*initial*/,
                                           const char * /*filter*/, char *path) {
    const auto &answer = documentModel().openFileAnswer;
    if (!answer) {
        return 0;
    }
    if (answer->size() >= static_cast<std::size_t>(kHostPathBufferSize)) {
        std::fprintf(stderr, "[stand-in host] %s does not fit the dialog's buffer\n",
                     answer->c_str());
        return 0;
    }
    std::memcpy(path, answer->c_str(), answer->size() + 1);
    return 1;
}

HOST_EXPORT int ZR_CDECL zrLinkVTCToCurrentVMR(const char *vtcPath, int /*option*/) {
    DocumentModel &model = documentModel();
    model.linkedVtc = model.vmrOpen ? VtcFile::load(vtcPath) : std::nullopt;
    return model.linkedVtc ? 1 : 0;
}

HOST_EXPORT int ZR_CDECL zrGetVTCOfCurrentVMR(VtcHeaderRecord *header) {
    const auto &linked = documentModel().linkedVtc;
    if (!linked) {
        return 0;
    }
    *header = linked->header;
    return 1;
}

HOST_EXPORT void ZR_CDECL zrSetVTCParametersOfCurrentVMR(VtcHeaderRecord *header) {
    auto &linked = documentModel().linkedVtc;
    if (linked) {
        linked->header = *header;
    }
}

HOST_EXPORT void ZR_CDECL zrSaveVTCOfCurrentVMR(const char *vtcPath) {
    const auto &linked = documentModel().linkedVtc;
    if (linked && !linked->save(vtcPath)) {
        std::fprintf(stderr, "[stand-in host] could not save %s\n", vtcPath);
    }
}

// The plugin declares these types; a mismatch here would be a mismatch with
// the real host.
static_assert(std::is_same_v<decltype(&zrShowLogTab), ZrShowLogTabFunction>);
static_assert(std::is_same_v<decltype(&zrLogText), ZrLogTextFunction>);
static_assert(std::is_same_v<decltype(&zrMessageBox), ZrMessageBoxFunction>);
static_assert(std::is_same_v<decltype(&zrGetCurrentVMR), ZrGetCurrentVMRFunction>);
static_assert(std::is_same_v<decltype(&zrGetOpenFileName), ZrGetOpenFileNameFunction>);
static_assert(std::is_same_v<decltype(&zrLinkVTCToCurrentVMR), ZrLinkVTCToCurrentVMRFunction>);
static_assert(std::is_same_v<decltype(&zrGetVTCOfCurrentVMR), ZrGetVTCOfCurrentVMRFunction>);
static_assert(std::is_same_v<decltype(&zrSetVTCParametersOfCurrentVMR),
                             ZrSetVTCParametersOfCurrentVMRFunction>);
static_assert(std::is_same_v<decltype(&zrSaveVTCOfCurrentVMR), ZrSaveVTCOfCurrentVMRFunction>);
