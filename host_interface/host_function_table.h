#pragma once

#include "host_interface/host_function_list.h"

// One pointer per host function, named after it. Null until the first binding;
// every binding overwrites them. The linking run calls the host only through
// these, so tests can point them at a fake host.
namespace HostFunctionTable {
#define ZR_DECLARE_HOST_POINTER(name, type, use) extern type name;
ZR_HOST_FUNCTIONS(ZR_DECLARE_HOST_POINTER)
#undef ZR_DECLARE_HOST_POINTER
} // namespace HostFunctionTable
