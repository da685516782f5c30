#include "stand_in_host/plugin_driver.h"

#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
// Member functions of a 32-bit Windows C++ object: the object in ECX. On
// x86-64 Windows members and plain functions share one convention, and GCC
// ignores the attribute.
#define MEMBER_CALL __attribute__((thiscall))
#else
#include <dlfcn.h>
#define MEMBER_CALL
#endif

namespace {

using Symbol = void (*)();

void *openLibrary(const std::string &path) {
#if defined(_WIN32)
    return reinterpret_cast<void *>(LoadLibraryA(path.c_str()));
#else
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "[stand-in host] %s\n", dlerror());
    }
    return library;
#endif
}

Symbol exportOf(void *library, const char *name) {
#if defined(_WIN32)
    return reinterpret_cast<Symbol>(
        reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name)));
#else
    return reinterpret_cast<Symbol>(dlsym(library, name));
#endif
}

std::string textOf(const char *(*get)()) {
    const char *text = get();
    return text != nullptr ? text : "<null>";
}

// Kept here so the object stays reachable until the process ends.
void *pluginObject = nullptr;

} // namespace

std::optional<PluginDriver> PluginDriver::load(const std::string &libraryPath) {
    void *library = openLibrary(libraryPath);
    if (library == nullptr) {
        std::fprintf(stderr, "[stand-in host] cannot load %s\n", libraryPath.c_str());
        return std::nullopt;
    }
    PluginDriver driver;
    driver.name_ = reinterpret_cast<TextExport>(exportOf(library, "getPluginName"));
    driver.description_ = reinterpret_cast<TextExport>(exportOf(library, "getPluginDescription"));
    driver.author_ = reinterpret_cast<TextExport>(exportOf(library, "getAuthor"));
    driver.helpFile_ = reinterpret_cast<TextExport>(exportOf(library, "getHelpFile"));
    driver.create_ = reinterpret_cast<CreateExport>(exportOf(library, "createPlugin"));
    if (!driver.name_ || !driver.description_ || !driver.author_ || !driver.helpFile_ ||
        !driver.create_) {
        std::fprintf(stderr, "[stand-in host] %s lacks a plugin export\n", libraryPath.c_str());
        return std::nullopt;
    }
    return driver;
}

PluginTexts PluginDriver::texts() const {
    return {textOf(name_), textOf(description_), textOf(author_), textOf(helpFile_)};
}

std::optional<bool> PluginDriver::createAndExecute() const {
    pluginObject = create_();
    if (pluginObject == nullptr) {
        std::fprintf(stderr, "[stand-in host] createPlugin returned null\n");
        return std::nullopt;
    }
#if defined(_WIN32)
    // GCC warns that thiscall belongs to class methods, yet honours it on a
    // plain function pointer: the object goes in ECX, as the host passes it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#endif
    using Slot = bool(MEMBER_CALL *)(void *self);
#if defined(_WIN32)
#pragma GCC diagnostic pop
#endif
    Slot *const table = *static_cast<Slot **>(pluginObject);
    if (!table[1](pluginObject)) { // isAvailable
        std::fprintf(stderr, "[stand-in host] the plugin is not available\n");
        return std::nullopt;
    }
    return table[0](pluginObject); // execute
}
