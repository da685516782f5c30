#pragma once

#include <cstddef>
#include <string>

// Text for a console 80 columns wide, where a line any longer breaks in the
// middle of a word.

// The widest line the program writes for a person to read: one column short
// of the console, whose cursor would otherwise wrap onto an empty line.
constexpr std::size_t kConsoleWidth = 79;

// Each line of text (UTF-8) broken at its spaces so that none is wider than
// width characters; a word wider than that stands on a line of its own,
// whole. The lines a line breaks into keep its indent.
std::string wrappedText(const std::string &text, std::size_t width);

// The characters of UTF-8 text, as a console counts columns for the
// alphabets that the guide's examples use.
std::size_t columnsOf(const std::string &utf8);
