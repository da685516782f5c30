#include "prtvtc_list/report/html_text.h"

#include <cmath>
#include <cstdio>

std::string escaped(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '>':
            text += "&gt;";
            break;
        case '"':
            text += "&quot;";
            break;
        case '\'':
            text += "&#39;";
            break;
        default:
            text += c;
        }
    }
    return text;
}

std::string decimal(double value) {
    char text[64];
    const double rounded = std::round(value * 1000) / 1000;
    static_cast<void>(std::snprintf(text, sizeof text, "%.3f", rounded == 0 ? 0.0 : rounded));
    std::string result = text;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') {
        result.pop_back();
    }
    return result;
}
