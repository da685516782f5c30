/*
 * Parses a path template into parts, one for each folder or name, and matches paths against them.
 * Within a part, pieces are literal text, * or a {field}; a part that is ** stands for any number
 * of folders, none included. parse refuses whatever would leave a match ambiguous, and the
 * matchers count on that. matchParts walks the folders and calls matchPieces on each, which writes
 * field values as it goes; match and deepestMatch both go through matchParts, the latter with only
 * leading parts and folders.
 */
#include "prtvtc_list/templates/path_template.h"

#include "prtvtc_list/ascii_case.h"
#include "study_names/name_label.h"

#include <algorithm>

namespace {

// A place in the template as a person counts it: the characters before
// offset, and one, in a template that may be written in any alphabet.
std::size_t characterAt(std::string_view text, std::size_t offset) {
    std::size_t characters = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so an offset
        // just after a two-byte letter gives character 2, not 3.
        characters += (static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    return characters;
}

// Whether the template's text matches segment at, in either case of ASCII letters.
bool textAt(std::string_view segment, std::size_t at, const std::string &text) {
    // Needs at to be no greater than the segment's size, or the unsigned subtraction wraps. The
    // matchers keep to that.
    if (segment.size() - at < text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the segment is folded here, because parse has already folded the template's text.
        if (foldedLetter(segment[at + i]) != text[i]) {
            return false;
        }
    }
    return true;
}

// Keeps empty segments: a//b gives three, a/ ends in an empty one, and an empty path gives one
// empty segment. parse relies on this to find empty folder names. The views point into path, which
// must outlive them.
std::vector<std::string_view> segmentsOf(std::string_view path) {
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(
            path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) {
            return segments;
        }
        start = slash + 1;
    }
}

// Reads the first character unchecked, so parse rejects an empty template before calling it.
bool isDriveOrRoot(std::string_view text) {
    return text.front() == '/' ||
           (text.size() >= 2 && text[1] == ':' &&
            ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')));
}

constexpr auto kNone = static_cast<std::size_t>(-1); // no wildcard passed yet

} // namespace

std::string placeInTemplate(std::string_view text, std::size_t offset) {
    return "at character " + std::to_string(characterAt(text, offset));
}

std::string comparableFieldValue(std::string_view value) {
    return comparableName(value);
}

bool PathTemplate::parse(std::string_view text, PathTemplate &out, std::string &error) {
    // Starting afresh lets a template object be reused. After a failure out holds what was parsed
    // so far and is not fit for matching.
    out = PathTemplate();
    out.text_ = std::string(text);
    if (text.empty()) {
        error = "a template is a path below the study's folder; this one is empty";
        return false;
    }
    if (isDriveOrRoot(text)) {
        error = "a template is a path below the study's folder, not from the top of a drive: "
                "leave out the study's own folder";
        return false;
    }
    const auto *const control = std::find_if(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20U || c == '\x7F';
    });
    if (control != text.end()) {
        error = "a template holds no control character (a tab, a line break); one stands " +
                placeInTemplate(text, static_cast<std::size_t>(control - text.begin()));
        return false;
    }
    const std::size_t backslash = text.find('\\');
    if (backslash != std::string_view::npos) {
        error = "a template separates folders by /, on every system; the \\ " +
                placeInTemplate(text, backslash) + " is none";
        return false;
    }
    // The offset of the current segment in the whole template, so errors can name a place in what
    // the user typed. Each way through the loop must add the segment's length and one for its
    // slash.
    std::size_t start = 0;
    for (const std::string_view written : segmentsOf(text)) {
        Part part;
        part.written = std::string(written);
        if (written.empty()) {
            error = "an empty folder name " + placeInTemplate(text, start) +
                    (start == text.size() ? ": a template ends in a file's name" : "");
            return false;
        }
        if (written == "." || written == "..") {
            error = "a template is a path below the study's folder: the " + part.written + " " +
                    placeInTemplate(text, start) + " goes elsewhere";
            return false;
        }
        if (written == "**") {
            // A closing ** would leave no part for the file's name, and deepestMatch counts on the
            // last part being that name.
            if (start + written.size() == text.size()) {
                error = "the ** " + placeInTemplate(text, start) +
                        " ends the template, which ends in a file's name";
                return false;
            }
            part.anyFolders = true;
            out.parts_.push_back(std::move(part));
            start += written.size() + 1;
            continue;
        }
        for (std::size_t i = 0; i < written.size();) {
            const std::size_t at = start + i;
            const char c = written[i];
            // Tells whether the previous piece is a wildcard. Two in a row, as in {subject}{run},
            // are refused, since S011 could be split in several places; {subject}_{run} passes.
            const bool afterWildcard =
                !part.pieces.empty() && part.pieces.back().kind != Piece::Text;
            if (c == '}') {
                error = "the } " + placeInTemplate(text, at) + " closes no {";
                return false;
            }
            if (c == '*' || c == '{') {
                if (c == '*' && i + 1 < written.size() && written[i + 1] == '*') {
                    error = "the ** " + placeInTemplate(text, at) +
                            " stands for whole folders: give it a folder of its own (a/**/b)";
                    return false;
                }
                if (afterWildcard) {
                    error = "two wildcards side by side " + placeInTemplate(text, at) +
                            ", so where one ends cannot be told: put text between them";
                    return false;
                }
            }
            if (c == '*') {
                part.pieces.push_back({Piece::AnyText, {}, 0});
                ++i;
                continue;
            }
            if (c == '{') {
                // Searching for either brace catches a { opened inside another. Only this segment
                // is searched, so a field cannot span a slash.
                const std::size_t close = written.find_first_of("{}", i + 1);
                if (close == std::string_view::npos || written[close] == '{') {
                    error = "the { " + placeInTemplate(text, at) +
                            " is not closed in its folder or name";
                    return false;
                }
                const std::string name(written.substr(i + 1, close - i - 1));
                if (name.empty()) {
                    error = "an empty field name " + placeInTemplate(text, at);
                    return false;
                }
                if (name.find('*') != std::string::npos) {
                    error =
                        "the field name {" + name + "} " + placeInTemplate(text, at) + " holds a *";
                    return false;
                }
                // A name may stand once in the whole template, not just once in a folder, because
                // each field has a single slot in values.
                const auto seen = std::find(out.fields_.begin(), out.fields_.end(), name);
                if (seen != out.fields_.end()) {
                    const std::size_t first =
                        out.fieldPlaces_[static_cast<std::size_t>(seen - out.fields_.begin())];
                    error = "the field {" + name + "} stands twice, " +
                            placeInTemplate(text, first) + " and " +
                            std::to_string(characterAt(text, at));
                    return false;
                }
                // The field's number is its place in fields_, taken before the name is added. The
                // same number indexes values, folders and fieldPlaces_.
                part.pieces.push_back({Piece::Field, {}, out.fields_.size()});
                out.fields_.push_back(name);
                out.fieldPlaces_.push_back(at);
                i = close + 1;
                continue;
            }
            if (part.pieces.empty() || part.pieces.back().kind != Piece::Text) {
                part.pieces.push_back({Piece::Text, {}, 0});
            }
            // Neighbouring literal characters gather into one piece, folded so that matching
            // ignores ASCII case. Field names and the written form keep their case.
            part.pieces.back().text += foldedLetter(c);
            ++i;
        }
        out.parts_.push_back(std::move(part));
        start += written.size() + 1;
    }
    return true;
}

// Both matchers go as a glob is matched: each wildcard takes as little as it
// can, and where what follows cannot be matched, the last wildcard takes one
// more (character, or folder), never an earlier one. That finds a match
// wherever there is one, since an earlier wildcard's text could as well go to
// the later; and it takes time in proportion to the path's length for each
// wildcard, not to its product with the others.
bool PathTemplate::matchPieces(const Part &part, std::string_view segment,
                               std::vector<std::string> &values, std::size_t segmentNumber,
                               std::vector<std::size_t> *segmentOf) {
    const std::vector<Piece> &pieces = part.pieces;
    std::size_t piece = 0;
    std::size_t at = 0;
    std::size_t wildcard = kNone; // the last wildcard passed, its start and length
    std::size_t wildcardStart = 0;
    std::size_t wildcardLength = 0;
    // Called again each time a wildcard grows, so the latest text overwrites the earlier try. For
    // sub-{s}_run{r} on sub-01_run2, s is first "0", then "01" once _run fails to match at the 1;
    // r ends the name and takes "2". A failed match can leave values behind.
    const auto take = [&](std::size_t which, std::size_t from, std::size_t length) {
        const Piece &taking = pieces[which];
        if (taking.kind == Piece::Field) {
            values[taking.field] = std::string(segment.substr(from, length));
            if (segmentOf != nullptr) {
                (*segmentOf)[taking.field] = segmentNumber;
            }
        }
    };
    for (;;) {
        bool matched = false;
        // All pieces used but text left over is no match yet: *.vtc on a.vtc.vtc first stops after
        // a.vtc, then the * grows until it holds a.vtc and the rest fits.
        if (piece == pieces.size()) {
            if (at == segment.size()) {
                return true;
            }
        } else if (pieces[piece].kind == Piece::Text) {
            matched = textAt(segment, at, pieces[piece].text);
            if (matched) {
                at += pieces[piece].text.size();
                ++piece;
            }
        } else {
            // A wildcard is followed by text, or ends the name: no two stand side by side.
            const std::size_t least = pieces[piece].kind == Piece::Field ? 1 : 0;
            const bool last = piece + 1 == pieces.size();
            // A wildcard that ends the name takes all that is left at once, as no later piece can
            // need any of it.
            const std::size_t length = last ? segment.size() - at : least;
            // The second test refuses a closing field with nothing left for it; the first refuses
            // one in the middle at the segment's end.
            matched = at + length <= segment.size() && length >= least;
            if (matched) {
                take(piece, at, length);
                wildcard = piece;
                wildcardStart = at;
                wildcardLength = length;
                at += length;
                ++piece;
            }
        }
        if (matched) {
            continue;
        }
        // The last wildcard takes one character more.
        if (wildcard == kNone || wildcardStart + wildcardLength >= segment.size()) {
            return false;
        }
        ++wildcardLength;
        take(wildcard, wildcardStart, wildcardLength);
        at = wildcardStart + wildcardLength;
        piece = wildcard + 1;
    }
}

// Matches the first partEnd parts against exactly the first segmentEnd segments. match passes both
// in full; deepestMatch passes fewer to test how far a template gets.
bool PathTemplate::matchParts(std::size_t partEnd, const std::vector<std::string_view> &segments,
                              std::size_t segmentEnd, std::vector<std::string> &values,
                              std::vector<std::size_t> *segmentOf) const {
    std::size_t part = 0;
    std::size_t segment = 0;
    std::size_t anyFolders = kNone; // the last "**" passed, and the folder it stops before
    std::size_t anyFoldersEnd = 0;
    for (;;) {
        bool matched = false;
        if (part == partEnd) {
            if (segment == segmentEnd) {
                return true;
            }
        } else if (parts_[part].anyFolders) {
            anyFolders = part;
            anyFoldersEnd = segment;
            ++part;
            continue;
        } else {
            matched = segment < segmentEnd &&
                      matchPieces(parts_[part], segments[segment], values, segment, segmentOf);
            if (matched) {
                ++part;
                ++segment;
                continue;
            }
        }
        // The last "**" takes one folder more.
        if (anyFolders == kNone || anyFoldersEnd >= segmentEnd) {
            return false;
        }
        // Parts after the ** are matched anew from the next folder, which overwrites their fields;
        // fields before it keep their values.
        ++anyFoldersEnd;
        segment = anyFoldersEnd;
        part = anyFolders + 1;
    }
}

bool PathTemplate::match(std::string_view path, std::vector<std::string> &values) const {
    // values needs one slot for each field before matching starts, since the matcher writes by
    // index. Fields' old contents are cleared.
    values.assign(fields_.size(), std::string());
    const std::vector<std::string_view> segments = segmentsOf(path);
    return matchParts(parts_.size(), segments, segments.size(), values, nullptr);
}

bool PathTemplate::match(std::string_view path, std::vector<std::string> &values,
                         std::vector<std::string> &folders) const {
    values.assign(fields_.size(), std::string());
    folders.assign(fields_.size(), std::string());
    const std::vector<std::string_view> segments = segmentsOf(path);
    std::vector<std::size_t> segmentOf(fields_.size(), 0);
    if (!matchParts(parts_.size(), segments, segments.size(), values, &segmentOf)) {
        return false;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // A field in the last segment stands in the file's name and keeps an empty folder.
        if (segmentOf[i] + 1 < segments.size()) {
            const std::string_view folder = segments[segmentOf[i]];
            folders[i] = std::string(path.substr(
                0, static_cast<std::size_t>(folder.data() + folder.size() - path.data()) + 1));
        }
    }
    return true;
}

void PathTemplate::deepestMatch(const std::vector<std::string> &paths, std::string &matched,
                                std::string &unmatched) const {
    std::size_t deepest = 0;
    std::vector<std::string> values(fields_.size());
    for (const std::string &path : paths) {
        std::vector<std::string_view> segments = segmentsOf(path);
        segments.pop_back(); // its folders alone
        // Counts down from all parts but the file's name and stops above the best so far, so a
        // later path is tried only for a deeper match.
        for (std::size_t leading = parts_.size() - 1; leading > deepest; --leading) {
            bool found = false;
            // The number of folders is tried from none up, because a ** lets the same parts cover
            // different numbers of them.
            for (std::size_t folders = 0; folders <= segments.size() && !found; ++folders) {
                found = matchParts(leading, segments, folders, values, nullptr);
            }
            if (found) {
                deepest = leading;
                break;
            }
        }
        // Every folder part has matched, so no path can do better and the file's name is what
        // remains unmatched.
        if (deepest + 1 == parts_.size()) {
            break;
        }
    }
    matched.clear();
    for (std::size_t i = 0; i < deepest; ++i) {
        matched += parts_[i].written + "/";
    }
    unmatched = parts_[deepest].written;
}
