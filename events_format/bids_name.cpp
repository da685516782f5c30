/*
 * Splits a BIDS file name into its entities with bidsEntitiesOf, whose lists, kept in the name's
 * order, the other two functions search and compare.
 */
#include "events_format/bids_name.h"

#include <algorithm>

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool allLettersOrDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isLetterOrDigit);
}

} // namespace

std::vector<BidsEntity> bidsEntitiesOf(std::string_view fileName) {
    std::vector<BidsEntity> entities;
    const std::string_view stem = fileName.substr(0, fileName.find('.'));
    // <= lets an empty last piece be looked at too; start then becomes size + 1 and ends the loop.
    for (std::size_t start = 0; start <= stem.size();) {
        std::size_t end = stem.find('_', start);
        end = end == std::string_view::npos ? stem.size() : end;
        const std::string_view piece = stem.substr(start, end - start);
        const std::size_t dash = piece.find('-');
        // A second dash is neither letter nor digit, so it drops the piece:
        // sub-01_task-a-b_events.tsv holds only sub 01.
        if (dash != std::string_view::npos && allLettersOrDigits(piece.substr(0, dash)) &&
            allLettersOrDigits(piece.substr(dash + 1))) {
            entities.push_back(
                {std::string(piece.substr(0, dash)), std::string(piece.substr(dash + 1))});
        }
        start = end + 1;
    }
    return entities;
}

std::string bidsValueOf(const std::vector<BidsEntity> &entities, std::string_view key) {
    // When a key stands twice, the first value wins.
    for (const BidsEntity &entity : entities) {
        if (entity.key == key) {
            return entity.value;
        }
    }
    return {};
}

bool holdsAll(const std::vector<BidsEntity> &whole, const std::vector<BidsEntity> &part) {
    // An empty part is held by every whole.
    return std::all_of(part.begin(), part.end(), [&whole](const BidsEntity &entity) {
        return std::find(whole.begin(), whole.end(), entity) != whole.end();
    });
}
