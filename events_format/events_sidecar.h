#pragma once

#include <string>
#include <vector>

// An events file's JSON sidecar: what it says of each column, by the
// column's name. Of one column the PRT files need only its Levels, the
// values it takes, in the order the sidecar gives them.
class EventsSidecar {
public:
    // False, with the reason in error, when text is not a JSON object.
    bool read(const std::string &text, std::string &error);

    // Whether the sidecar describes the column at all: a nearer sidecar that
    // does overrides what farther ones say of it.
    bool describes(const std::string &column) const;
    // The column's Levels, in the sidecar's order; false when it gives none.
    bool levelsOf(const std::string &column, std::vector<std::string> &levels) const;

private:
    struct Column {
        std::string name;
        bool hasLevels = false;
        std::vector<std::string> levels;
    };
    std::vector<Column> columns_;
};
