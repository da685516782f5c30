/*
 * Finds a module already loaded in this process and resolves the functions it exports itself,
 * through the dynamic linker. The search tries the running program first, then walks the loaded
 * objects and reopens the match by its recorded path. The handle holds a reference, which the
 * destructor gives back and a move hands over. Look up symbols only on an object that tests true.
 */
#include "host_interface/loaded_module.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

const char *baseName(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

bool isMainProgram(const char *fileName) {
    char path[PATH_MAX] = {};
    // readlink writes no terminator; the zeroed array and the byte held back supply it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 && strcasecmp(baseName(path), fileName) == 0;
}

struct SearchedModule {
    const char *fileName;
    const char *path;
};

int matchModule(dl_phdr_info *info, std::size_t /*size*/, void *data) {
    auto *searched = static_cast<SearchedModule *>(data);
    // The main program is normally listed with an empty name, which is why find checks it
    // separately.
    if (info->dlpi_name != nullptr && *info->dlpi_name != '\0' &&
        strcasecmp(baseName(info->dlpi_name), searched->fileName) == 0) {
        searched->path = info->dlpi_name;
        // A non-zero result ends the walk, so the first match wins.
        return 1;
    }
    return 0;
}

link_map *linkMapOf(void *handle) {
    link_map *map = nullptr;
    return dlinfo(handle, RTLD_DI_LINKMAP, static_cast<void *>(&map)) == 0 ? map : nullptr;
}

} // namespace

LoadedModule LoadedModule::find(const char *fileName) {
    if (isMainProgram(fileName)) {
        return LoadedModule(dlopen(nullptr, RTLD_LAZY));
    }
    SearchedModule searched{fileName, nullptr};
    dl_iterate_phdr(matchModule, &searched);
    // RTLD_NOLOAD only returns a module that is already there.
    return LoadedModule(searched.path != nullptr ? dlopen(searched.path, RTLD_LAZY | RTLD_NOLOAD)
                                                 : nullptr);
}

LoadedModule::LoadedModule(LoadedModule &&other) noexcept : handle_(other.handle_) {
    other.handle_ = nullptr;
}

LoadedModule::~LoadedModule() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

ModuleSymbol LoadedModule::symbol(const char *name) const {
    void *address = dlsym(handle_, name);
    if (address == nullptr) {
        return nullptr;
    }
    // dlsym also searches the module's dependencies (for the main program, the
    // whole process); GetProcAddress sees only the module's own exports.
    Dl_info info{};
    link_map *owner = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void **>(&owner), RTLD_DL_LINKMAP) == 0 ||
        owner != linkMapOf(handle_)) {
        return nullptr;
    }
    return reinterpret_cast<ModuleSymbol>(address);
}
