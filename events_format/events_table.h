#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A BIDS events file as read: tab-separated UTF-8 text (a byte-order mark
// allowed), lines ending in LF or CR LF, a header row of column names, then
// one row per event with as many fields as the header. A field in double
// quotes, as a spreadsheet saves a cell with a space, is read without them.

struct EventsRow {
    std::size_t line = 0; // in the file, from 1
    std::vector<std::string> fields;
};

struct EventsTable {
    std::vector<std::string> columns; // trimmed of spaces at their ends
    std::vector<EventsRow> rows;

    // The column's place, or npos.
    std::size_t columnOf(const std::string &name) const;
};

// A problem that keeps a file's PRT file from being written, on its line.
struct EventsProblem {
    std::size_t line = 0;
    std::string text;
};

// Reads the file's bytes; false, with the problems, when they are not an
// events table (not UTF-8, no header, a row of another width).
bool readEventsTable(const std::string &bytes, EventsTable &table,
                     std::vector<EventsProblem> &problems);
