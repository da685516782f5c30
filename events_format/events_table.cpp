/*
 * Reads the bytes of an events file into a header and rows. readEventsTable strips the byte-order
 * mark, cuts the text into lines, checks their encoding, then splits each at its tabs through
 * fieldsOf, which unquotes each field. Problems are gathered rather than stopping at the first,
 * and are appended to the caller's list, so success is judged by whether that list has grown.
 */
#include "events_format/events_table.h"

#include "list_format/list_encoding.h"

#include <string_view>

namespace {

// A spreadsheet that saves tab-separated text quotes a cell that holds a
// space or a quote ("famous face", "a ""quoted"" word"): the quotes are the
// spreadsheet's, not the cell's.
std::string unquoted(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    const std::size_t last = field.find_last_not_of(' ');
    // A lone quote is both first and last and so no pair; such a field is returned as it stands,
    // spaces included. For a quoted one, spaces outside the quotes are dropped.
    if (first == std::string_view::npos || last - first < 1 || field[first] != '"' ||
        field[last] != '"') {
        return std::string(field);
    }
    std::string cell;
    for (std::size_t i = first + 1; i < last; ++i) {
        cell += field[i];
        // Of a doubled quote one is kept and the second skipped: a ""quoted"" word becomes a
        // "quoted" word. A single quote inside stays.
        if (field[i] == '"' && i + 1 < last && field[i + 1] == '"') {
            ++i;
        }
    }
    return cell;
}

std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further tab the count runs past the end and substr cuts it there. An empty
        // line gives one empty field, and a tab inside quotes still splits.
        fields.push_back(unquoted(line.substr(start, tab - start)));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::string trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::size_t EventsTable::columnOf(const std::string &name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Case counts, and of two columns with one name the first is found.
        if (columns[i] == name) {
            return i;
        }
    }
    return std::string::npos;
}

bool readEventsTable(const std::string &bytes, EventsTable &table,
                     std::vector<EventsProblem> &problems) {
    std::string_view text(bytes);
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first column's name, and a lookup would
    // miss it.
    if (text.substr(0, kMark.size()) == kMark) {
        text.remove_prefix(kMark.size());
    }
    // Each line is checked on its own, so that the problem has its line.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    // A blank line between rows stays, to keep the line numbers right, and is judged by its width
    // like any other.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back(); // blank lines at the end are no events
    }
    const std::size_t before = problems.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isValidUtf8(lines[i].data(), lines[i].size())) {
            problems.push_back({i + 1, "it is not UTF-8 text; save the file as UTF-8"});
        }
    }
    // Encoding problems end the reading before the table is touched, with every bad line reported.
    if (problems.size() != before) {
        return false;
    }
    if (lines.empty()) {
        problems.push_back({1, "it has no header row"});
        return false;
    }
    for (const std::string &column : fieldsOf(lines[0])) {
        // Only the names are trimmed here; fields keep their spaces, so users of a row must trim
        // them. Columns and rows are appended, so the table should come in empty.
        table.columns.push_back(trimmed(column));
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EventsRow row{i + 1, fieldsOf(lines[i])};
        if (row.fields.size() != table.columns.size()) {
            problems.push_back({row.line, "it has " + std::to_string(row.fields.size()) +
                                              (row.fields.size() == 1 ? " field" : " fields") +
                                              ", the header " +
                                              std::to_string(table.columns.size())});
            continue;
        }
        // Only rows as wide as the header get here, so any column's index is valid in every stored
        // row.
        table.rows.push_back(std::move(row));
    }
    return problems.size() == before;
}
