/*
 * Reads a sidecar's JSON once into a list of columns, which describes and levelsOf then search by
 * exact name.
 */
#include "events_format/events_sidecar.h"

#include <nlohmann/json.hpp>

#include <algorithm>

bool EventsSidecar::read(const std::string &text, std::string &error) {
    // An ordered object keeps the Levels in the sidecar's order; a parse that
    // fails returns a discarded value rather than throwing.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "it is not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    // Cleared only after the checks above, so a failed read keeps what an earlier one stored.
    columns_.clear();
    for (const auto &[name, description] : json.items()) {
        Column column{name, false, {}};
        if (description.is_object()) {
            const auto levels = description.find("Levels");
            if (levels != description.end() && levels->is_object()) {
                // Set apart from the list, so that an empty Levels object still counts as given.
                column.hasLevels = true;
                for (const auto &level : levels->items()) {
                    column.levels.push_back(level.key());
                }
            }
        }
        // A column is kept even when its description is not an object or has no Levels: describes
        // is then true while levelsOf is false.
        columns_.push_back(std::move(column));
    }
    return true;
}

bool EventsSidecar::describes(const std::string &column) const {
    return std::any_of(columns_.begin(), columns_.end(),
                       [&column](const Column &described) { return described.name == column; });
}

bool EventsSidecar::levelsOf(const std::string &column, std::vector<std::string> &levels) const {
    for (const Column &described : columns_) {
        if (described.name == column && described.hasLevels) {
            // levels is replaced here and left as it was when the answer is false.
            levels = described.levels;
            return true;
        }
    }
    return false;
}
