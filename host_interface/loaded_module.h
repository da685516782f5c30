#pragma once

// The one place where Windows and POSIX differ: finding a module that is
// already loaded in this process and looking up what it exports by name.

using ModuleSymbol = void (*)();

class LoadedModule {
public:
    // The loaded module whose file name is fileName, compared without regard
    // to case as Windows does, the main program included. Never loads anything.
    static LoadedModule find(const char *fileName);

    LoadedModule(const LoadedModule &) = delete;
    LoadedModule &operator=(const LoadedModule &) = delete;
    LoadedModule(LoadedModule &&other) noexcept;
    LoadedModule &operator=(LoadedModule &&) = delete;
    ~LoadedModule();

    explicit operator bool() const { return handle_ != nullptr; }

    // The function the module itself exports under name; null when it has none.
    ModuleSymbol symbol(const char *name) const;

private:
    explicit LoadedModule(void *handle) : handle_(handle) {}
    void *handle_;
};
