#include "prtvtc_list/report/run_owner.h"

#include "events_format/bids_name.h"
#include "prtvtc_list/ascii_case.h"

#include <vector>

// Until the study's names have one reader of their own, this is the report's
// reading of them, kept in this one place.

namespace {

std::vector<std::string> piecesOf(const std::string &path) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : path) {
        if (c == '/' || c == '\\') {
            if (!piece.empty()) {
                pieces.push_back(piece);
            }
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    return pieces;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The part of a folder's name before the digits it ends in, folded and
// without a '-', '_', '.' or space at its end: "s" of S01, "ses" of ses-2.
// Empty for a name that does not end in digits.
std::string kindOfLabel(const std::string &name) {
    std::size_t digits = name.size();
    while (digits > 0 && isDigit(name[digits - 1])) {
        --digits;
    }
    if (digits == name.size()) {
        return {};
    }
    std::string kind = foldedAscii(name.substr(0, digits));
    while (!kind.empty() &&
           (kind.back() == '-' || kind.back() == '_' || kind.back() == '.' || kind.back() == ' ')) {
        kind.pop_back();
    }
    return kind.empty() ? std::string("#") : kind;
}

// "run3" or "run-03" in a name that is not BIDS-style: the run's number.
std::string runInName(const std::string &name) {
    const std::string folded = foldedAscii(name);
    for (std::size_t at = folded.find("run"); at != std::string::npos;
         at = folded.find("run", at + 1)) {
        std::size_t digits = at + 3;
        if (digits < name.size() && (name[digits] == '-' || name[digits] == '_')) {
            ++digits;
        }
        std::size_t end = digits;
        while (end < name.size() && isDigit(name[end])) {
            ++end;
        }
        const bool startsPiece = at == 0 || !isLetter(name[at - 1]);
        if (end > digits && startsPiece) {
            return name.substr(digits, end - digits);
        }
    }
    return {};
}

} // namespace

RunOwner ownerOfRun(const std::string &vtc) {
    const std::vector<std::string> pieces = piecesOf(vtc);
    const std::string &name = pieces.back();
    const std::vector<BidsEntity> entities = bidsEntitiesOf(name);
    RunOwner owner{bidsValueOf(entities, "sub"), bidsValueOf(entities, "ses"),
                   bidsValueOf(entities, "task"), bidsValueOf(entities, "run")};
    if (owner.run.empty()) {
        owner.run = runInName(name);
    }
    // The folders, nearest first: sub-01/ and ses-2/ as entities, S01/ and
    // ses2/ as labels (a study's own folder, Study1/, stands farther away).
    for (std::size_t i = pieces.size() - 1; i-- > 0;) {
        const std::string &folder = pieces[i];
        const std::vector<BidsEntity> folderEntities = bidsEntitiesOf(folder);
        const std::string kind = folderEntities.size() == 1 && folder.find('_') == std::string::npos
                                     ? foldedAscii(folderEntities[0].key)
                                     : kindOfLabel(folder);
        if (kind.empty()) {
            continue;
        }
        const bool session = kind == "ses" || kind == "session" || kind == "sess";
        std::string &field = session ? owner.session : owner.subject;
        if (field.empty()) {
            field = kind == "sub" || kind == "ses" ? folderEntities.at(0).value : folder;
        }
    }
    return owner;
}

std::string ownerText(const RunOwner &owner) {
    std::string text;
    const auto add = [&text](const char *key, const std::string &value) {
        if (!value.empty()) {
            text += (text.empty() ? "" : ", ") + std::string(key) + " " + value;
        }
    };
    add("sub", owner.subject);
    add("ses", owner.session);
    add("task", owner.task);
    add("run", owner.run);
    return text;
}
