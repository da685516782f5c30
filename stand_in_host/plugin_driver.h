#pragma once

#include <optional>
#include <string>

// Drives a plugin library the way a host built by another compiler does: by
// its plain exports and the raw slots 0 (execute) and 1 (isAvailable) of its
// object's table of virtual functions, never through the plugin's headers.
struct PluginTexts {
    std::string name;
    std::string description;
    std::string author;
    std::string helpFile;
};

class PluginDriver {
public:
    // Loads the library; empty, with a reason on stderr, when that fails.
    static std::optional<PluginDriver> load(const std::string &libraryPath);

    PluginTexts texts() const;
    // Creates the plugin object (kept until the process ends: a host that
    // holds only the interface cannot destroy it) and calls isAvailable, then execute.
    std::optional<bool> createAndExecute() const;

private:
    using TextExport = const char *(*)();
    using CreateExport = void *(*)();
    TextExport name_ = nullptr;
    TextExport description_ = nullptr;
    TextExport author_ = nullptr;
    TextExport helpFile_ = nullptr;
    CreateExport create_ = nullptr;
};
