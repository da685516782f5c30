/*
 * Decides which VTC paths are taken by matching wildcard patterns against them, and reports the
 * patterns that choose or leave out nothing. Both jobs go through matchesPattern, which picks the
 * file's name or the whole path and hands it to a matcher that fills a table. That matcher splits
 * folders at '/' alone, so takeSystemSeparators has to run before any matching where patterns were
 * typed with another separator.
 */
#include "prtvtc_list/path_filter.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/messages.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Whether text matches pattern, by a table of which ends of the pattern
// match which ends of the text, filled from the back: no backtracking, so
// that no pattern can take long.
bool matchesWhole(const std::string &pattern, const std::string &text) {
    const std::size_t width = text.size() + 1;
    // matches[p * width + t]: pattern from p matches text from t.
    std::vector<char> matches((pattern.size() + 1) * width, 0);
    const auto at = [&](std::size_t p, std::size_t t) -> char & { return matches[p * width + t]; };
    // Of the empty end of the pattern, only the empty end of the text is a match; the rest of that
    // row stays 0, so text left over fails.
    at(pattern.size(), text.size()) = 1;
    // A cell reads rows further down and its own row one place to the right, so both loops must
    // run backwards.
    for (std::size_t p = pattern.size(); p-- > 0;) {
        const char c = pattern[p];
        const bool twoStars = c == '*' && p + 1 < pattern.size() && pattern[p + 1] == '*';
        const bool starsAndSlash = twoStars && p + 2 < pattern.size() && pattern[p + 2] == '/';
        for (std::size_t t = text.size() + 1; t-- > 0;) {
            const bool more = t < text.size();
            bool match = false;
            if (twoStars) {
                // Nothing, one more character, or ("**/") no folder at all.
                match = at(p + 2, t) != 0 || (more && at(p, t + 1) != 0) ||
                        (starsAndSlash && at(p + 3, t) != 0);
            } else if (c == '*') {
                match = at(p + 1, t) != 0 || (more && text[t] != '/' && at(p, t + 1) != 0);
            } else if (c == '?') {
                match = more && text[t] != '/' && at(p + 1, t + 1) != 0;
            } else {
                match = more && foldedLetter(c) == foldedLetter(text[t]) && at(p + 1, t + 1) != 0;
            }
            at(p, t) = match ? 1 : 0;
        }
    }
    return at(0, 0) != 0;
}

} // namespace

bool matchesPattern(const std::string &pattern, const std::string &path) {
    if (pattern.find('/') == std::string::npos) {
        return matchesWhole(pattern, std::string(nameOf(path)));
    }
    return matchesWhole(pattern, path);
}

bool PathFilter::includes(const std::string &path) const {
    return include.empty() ||
           std::any_of(include.begin(), include.end(), [&path](const std::string &pattern) {
               return matchesPattern(pattern, path);
           });
}

// Exclusion wins: a path that patterns of both lists match is left out.
bool PathFilter::takes(const std::string &path) const {
    return includes(path) &&
           std::none_of(exclude.begin(), exclude.end(), [&path](const std::string &pattern) {
               return matchesPattern(pattern, path);
           });
}

void PathFilter::takeSystemSeparators() {
    for (std::vector<std::string> *patterns : {&include, &exclude}) {
        for (std::string &pattern : *patterns) {
            pattern = withSlashes(std::move(pattern));
        }
    }
}

std::size_t sayIdlePatterns(const PathFilter &filter, const std::vector<std::string> &paths,
                            const char *noun) {
    std::size_t idle = 0;
    const auto check = [&](const char *option, const std::string &pattern, const auto &candidates,
                           const std::string &what) {
        // With no candidates this holds too, so each pattern checked then counts as idle.
        if (std::none_of(candidates.begin(), candidates.end(),
                         [&pattern](const auto &path) { return matchesPattern(pattern, path); })) {
            ++idle;
            say(std::string(option) + " \"" + pattern + "\" " + what +
                (pattern.find('*') == std::string::npos
                     ? "; a pattern without * matches a whole name"
                     : ""));
        }
    };
    for (const std::string &pattern : filter.include) {
        check("--include", pattern, paths, std::string("matches no ") + noun);
    }
    if (filter.exclude.empty()) {
        return idle; // as nearly always: no path needs a second look
    }
    // Exclude patterns are tried on included paths only: with --include "run1*", an --exclude
    // "run2*" is idle even if run2.vtc exists. The references avoid copying the paths, which
    // outlive this call.
    std::vector<std::reference_wrapper<const std::string>> included;
    for (const std::string &path : paths) {
        if (filter.includes(path)) {
            included.emplace_back(path);
        }
    }
    for (const std::string &pattern : filter.exclude) {
        check("--exclude", pattern, included,
              std::string("matches no ") + noun + " that is taken, so it leaves out nothing");
    }
    return idle;
}
