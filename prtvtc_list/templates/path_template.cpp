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
        characters += (static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    return characters;
}

// Whether the template's text matches segment at, in either case of ASCII letters.
bool textAt(std::string_view segment, std::size_t at, const std::string &text) {
    if (segment.size() - at < text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (foldedLetter(segment[at + i]) != text[i]) {
            return false;
        }
    }
    return true;
}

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

bool isDriveOrRoot(std::string_view text) {
    return text.front() == '/' ||
           (text.size() >= 2 && text[1] == ':' &&
            ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')));
}

} // namespace

std::string placeInTemplate(std::string_view text, std::size_t offset) {
    return "at character " + std::to_string(characterAt(text, offset));
}

std::string comparableFieldValue(std::string_view value) {
    return comparableName(value);
}

bool PathTemplate::parse(std::string_view text, PathTemplate &out, std::string &error) {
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
    const auto control = std::find_if(text.begin(), text.end(), [](char c) {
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
                const auto seen = std::find(out.fields_.begin(), out.fields_.end(), name);
                if (seen != out.fields_.end()) {
                    const std::size_t first =
                        out.fieldPlaces_[static_cast<std::size_t>(seen - out.fields_.begin())];
                    error = "the field {" + name + "} stands twice, " +
                            placeInTemplate(text, first) + " and " +
                            std::to_string(characterAt(text, at));
                    return false;
                }
                part.pieces.push_back({Piece::Field, {}, out.fields_.size()});
                out.fields_.push_back(name);
                out.fieldPlaces_.push_back(at);
                i = close + 1;
                continue;
            }
            if (part.pieces.empty() || part.pieces.back().kind != Piece::Text) {
                part.pieces.push_back({Piece::Text, {}, 0});
            }
            part.pieces.back().text += foldedLetter(c);
            ++i;
        }
        out.parts_.push_back(std::move(part));
        start += written.size() + 1;
    }
    return true;
}

bool PathTemplate::matchPieces(const Part &part, std::size_t piece, std::string_view segment,
                               std::size_t at, std::vector<std::string> &values,
                               std::size_t segmentNumber,
                               std::vector<std::size_t> *segmentOf) const {
    if (piece == part.pieces.size()) {
        return at == segment.size();
    }
    const Piece &here = part.pieces[piece];
    if (here.kind == Piece::Text) {
        return textAt(segment, at, here.text) &&
               matchPieces(part, piece + 1, segment, at + here.text.size(), values, segmentNumber,
                           segmentOf);
    }
    // A wildcard is followed by text, or ends the name: no two stand side by side.
    const std::size_t least = here.kind == Piece::Field ? 1 : 0;
    const bool last = piece + 1 == part.pieces.size();
    for (std::size_t length = last ? segment.size() - std::min(at, segment.size()) : least;
         at + length <= segment.size(); ++length) {
        if (length < least) {
            return false;
        }
        if (last || textAt(segment, at + length, part.pieces[piece + 1].text)) {
            if (here.kind == Piece::Field) {
                values[here.field] = std::string(segment.substr(at, length));
                if (segmentOf != nullptr) {
                    (*segmentOf)[here.field] = segmentNumber;
                }
            }
            if (matchPieces(part, piece + 1, segment, at + length, values, segmentNumber,
                            segmentOf)) {
                return true;
            }
        }
    }
    return false;
}

bool PathTemplate::matchParts(std::size_t part, std::size_t partEnd,
                              const std::vector<std::string_view> &segments, std::size_t segment,
                              std::size_t segmentEnd, std::vector<std::string> &values,
                              std::vector<std::size_t> *segmentOf) const {
    if (part == partEnd) {
        return segment == segmentEnd;
    }
    if (parts_[part].anyFolders) {
        for (std::size_t skipped = segment; skipped <= segmentEnd; ++skipped) {
            if (matchParts(part + 1, partEnd, segments, skipped, segmentEnd, values, segmentOf)) {
                return true;
            }
        }
        return false;
    }
    return segment < segmentEnd &&
           matchPieces(parts_[part], 0, segments[segment], 0, values, segment, segmentOf) &&
           matchParts(part + 1, partEnd, segments, segment + 1, segmentEnd, values, segmentOf);
}

bool PathTemplate::match(std::string_view path, std::vector<std::string> &values) const {
    values.assign(fields_.size(), std::string());
    const std::vector<std::string_view> segments = segmentsOf(path);
    return matchParts(0, parts_.size(), segments, 0, segments.size(), values, nullptr);
}

bool PathTemplate::match(std::string_view path, std::vector<std::string> &values,
                         std::vector<std::string> &folders) const {
    values.assign(fields_.size(), std::string());
    folders.assign(fields_.size(), std::string());
    const std::vector<std::string_view> segments = segmentsOf(path);
    std::vector<std::size_t> segmentOf(fields_.size(), 0);
    if (!matchParts(0, parts_.size(), segments, 0, segments.size(), values, &segmentOf)) {
        return false;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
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
        for (std::size_t leading = parts_.size() - 1; leading > deepest; --leading) {
            bool found = false;
            for (std::size_t folders = 0; folders <= segments.size() && !found; ++folders) {
                found = matchParts(0, leading, segments, 0, folders, values, nullptr);
            }
            if (found) {
                deepest = leading;
                break;
            }
        }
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
