#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text put into the report page: HTML-escaped UTF-8, and numbers as people
// read them. The append forms write straight into the page, which holds a
// study's every row.

// For element content and attribute values alike.
void appendEscaped(std::string &page, std::string_view utf8);
std::string escaped(std::string_view utf8);

// At most three decimals, without trailing zeros: 12.5, 4, 0.001.
void appendDecimal(std::string &page, double value);
std::string decimal(double value);

// A list of items, each escaped, of the class given; nothing for no items.
void appendItems(std::string &page, const std::vector<std::string> &items, const char *listClass);
