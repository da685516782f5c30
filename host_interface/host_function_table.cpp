#include "host_interface/host_function_table.h"

namespace HostFunctionTable {
// Constant-initialised: no code runs for them at load.
#define ZR_DEFINE_HOST_POINTER(name, type, use) type name = nullptr;
ZR_HOST_FUNCTIONS(ZR_DEFINE_HOST_POINTER)
#undef ZR_DEFINE_HOST_POINTER
} // namespace HostFunctionTable
