#pragma once

#include <string>
#include <string_view>

// Text put into the report page: HTML-escaped UTF-8, and numbers as people
// read them.

// For element content and attribute values alike.
std::string escaped(std::string_view utf8);

// At most three decimals, without trailing zeros: 12.5, 4, 0.001.
std::string decimal(double value);
