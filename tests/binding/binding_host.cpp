// Host functions exported by a test program named like the host, so that the
// binding finds them exactly as it finds the real ones. One name is withheld
// by compiling this file with -D<name>=withheld_<name>: the function is then
// exported under the other name only. WITHHELD_NAME is that name, a string.
#include "tests/binding/binding_host.h"

#include "host_interface/host_function_list.h"

#if defined(_WIN32)
#define HOST_EXPORT extern "C" __declspec(dllexport)
#else
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

std::vector<std::string> &hostCalls() {
    static std::vector<std::string> calls;
    return calls;
}

const char *withheldHostFunction() {
    return WITHHELD_NAME;
}

namespace {
void record(const char *call) {
    hostCalls().emplace_back(call);
}
} // namespace

#define STUB_CALLED(name)
#define STUB_UNCALLED(name)                                                                        \
    HOST_EXPORT void ZR_CDECL name() {                                                             \
        record(#name);                                                                             \
    }
#define DEFINE_STUB(name, type, use) STUB_##use(name)
ZR_HOST_FUNCTIONS(DEFINE_STUB)

// The functions the run calls, with their real signatures; no VMR is open.
HOST_EXPORT void ZR_CDECL zrShowLogTab() {
    record("zrShowLogTab");
}
HOST_EXPORT void ZR_CDECL zrLogText(const char *text) {
    record((std::string("zrLogText ") + text).c_str());
}
HOST_EXPORT int ZR_CDECL zrGetCurrentVMR(int *, int *, int *) {
    record("zrGetCurrentVMR");
    return 0;
}
HOST_EXPORT void ZR_CDECL zrMessageBox(const char *text) {
    record((std::string("zrMessageBox ") + text).c_str());
}
HOST_EXPORT int ZR_CDECL zrGetOpenFileName(const char *, const char *, const char *, char *) {
    record("zrGetOpenFileName");
    return 0;
}
HOST_EXPORT int ZR_CDECL zrLinkVTCToCurrentVMR(const char *, int) {
    record("zrLinkVTCToCurrentVMR");
    return 0;
}
HOST_EXPORT int ZR_CDECL zrGetVTCOfCurrentVMR(VtcHeaderRecord *) {
    record("zrGetVTCOfCurrentVMR");
    return 0;
}
HOST_EXPORT void ZR_CDECL zrSetVTCParametersOfCurrentVMR(VtcHeaderRecord *) {
    record("zrSetVTCParametersOfCurrentVMR");
}
HOST_EXPORT void ZR_CDECL zrSaveVTCOfCurrentVMR(const char *) {
    record("zrSaveVTCOfCurrentVMR");
}
