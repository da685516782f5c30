#include "host_interface/loaded_module.h"

#include <windows.h>

LoadedModule LoadedModule::find(const char *fileName) {
    // GetModuleHandleA neither loads the module nor takes a reference to it.
    return LoadedModule(GetModuleHandleA(fileName));
}

LoadedModule::LoadedModule(LoadedModule &&other) noexcept : handle_(other.handle_) {
    other.handle_ = nullptr;
}

LoadedModule::~LoadedModule() = default;

ModuleSymbol LoadedModule::symbol(const char *name) const {
    // FARPROC and ModuleSymbol are both plain function pointers.
    return reinterpret_cast<ModuleSymbol>(
        reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle_), name)));
}
