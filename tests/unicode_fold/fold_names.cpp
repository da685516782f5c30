// Folds names for check_against_python.py: each line of standard input is a
// name's bytes in hexadecimal, and the same line of standard output the bytes
// of its folded form. Hexadecimal carries any byte, newlines too, through
// pipes that may translate line ends.
#include "study_names/unicode_fold.h"

#include <iostream>
#include <string>

namespace {

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

bool bytesOf(const std::string &hex, std::string &bytes) {
    bytes.clear();
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const int high = hexValue(hex[at]);
        const int low = hexValue(hex[at + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

void writeHex(const std::string &bytes, std::string &out) {
    constexpr const char *digits = "0123456789abcdef";
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        out += digits[value / 16];
        out += digits[value % 16];
    }
    out += '\n';
}

} // namespace

int main() {
    std::string line;
    std::string name;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!bytesOf(line, name)) {
            std::cerr << "fold_names: not hexadecimal: " << line << '\n';
            return 2;
        }
        writeHex(foldedName(name), out);
    }
    std::cout << out;
    std::cout.flush();
    return std::cout ? 0 : 1;
}
