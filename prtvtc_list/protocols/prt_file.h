#pragma once

#include <filesystem>
#include <string>

// Writing one PRT file: whole or not at all, never over a file that is not a
// PRT file, nor over one that differs unless asked to, keeping the one it
// replaces as NAME.bak; a file that already holds the text is left alone.
enum class PrtWrite { Written, Replaced, Unchanged };

// False, with why in UTF-8, when the file is not written.
bool writePrtFile(const std::filesystem::path &path, const std::string &text, bool replace,
                  PrtWrite &outcome, std::string &why);
