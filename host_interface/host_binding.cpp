/*
 * Looks up the host's exports by name, stores them in HostFunctionTable, and can then name the
 * first needed one that is null. Binding has to come first, as the check only reads what it
 * stored.
 */
#include "host_interface/host_binding.h"

#include "host_interface/host_function_table.h"
#include "host_interface/loaded_module.h"

namespace {

constexpr char kHostModuleName[] = "VazidiredIZ.exe";

template <typename Function> Function lookUp(const LoadedModule &module, const char *name) {
    return reinterpret_cast<Function>(module.symbol(name));
}

} // namespace

bool bindHostFunctions() {
    const LoadedModule host = LoadedModule::find(kHostModuleName);
    if (!host) {
        return false;
    }
// The member's own spelling is the export name looked up, so renaming a member breaks its binding.
#define ZR_BIND(name, type, use) HostFunctionTable::name = lookUp<type>(host, #name);
    // The probe is bound alone first; when it is null, the other pointers are left as they were.
    ZR_HOST_PROBE_FUNCTION(ZR_BIND)
    if (HostFunctionTable::zrGetVersionOfVazidiredIZ == nullptr) {
        return false;
    }
    ZR_HOST_FUNCTIONS_AFTER_PROBE(ZR_BIND)
#undef ZR_BIND
    return true;
}

const char *firstMissingRunFunction() {
#define ZR_CHECK_PRESENT(name, type, use)                                                          \
    if (ZR_IS_CALLED(use) && HostFunctionTable::name == nullptr) {                                 \
        return #name;                                                                              \
    }
    ZR_HOST_FUNCTIONS(ZR_CHECK_PRESENT)
#undef ZR_CHECK_PRESENT
    return nullptr;
}

bool isTripleAtLeast(int a1, int a2, int a3, int b1, int b2, int b3) {
    // The first difference decides: (1, 2, 9) against (1, 3, 0) is false at 2 < 3.
    if (a1 != b1) {
        return a1 > b1;
    }
    if (a2 != b2) {
        return a2 > b2;
    }
    return a3 >= b3;
}
