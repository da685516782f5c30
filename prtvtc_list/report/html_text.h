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

// Escaped for element content, with a place to break the line (<wbr>) after
// each separator: '/' or '\\' between folders, '_' or '-' between the pieces
// of a name. A path in a narrow column then breaks there, never inside a
// piece such as 3DMCTS.vtc; words break at their spaces as ever.
void appendBreakable(std::string &page, std::string_view utf8);
std::string breakable(std::string_view utf8);

// At most three decimals, without trailing zeros: 12.5, 4, 0.001.
void appendDecimal(std::string &page, double value);
std::string decimal(double value);

// A list of items, each escaped and breakable (they name paths), of the
// class given; nothing for no items.
void appendItems(std::string &page, const std::vector<std::string> &items, const char *listClass);
