#pragma once

#include <filesystem>
#include <string>

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder();

    const std::filesystem::path &path() const { return path_; }

    // Writes bytes, exactly as given, to name inside the folder; returns its path.
    std::string write(const std::string &name, const std::string &bytes) const;

private:
    std::filesystem::path path_;
};
