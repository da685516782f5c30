/*
 * Pairs runs with PRT files by looking up keys rather than comparing each with each. The VTC paths
 * are read first to learn which field values are written in two ways, since that decides the form
 * of the keys. Then the PRT files are stored under their keys, and each run looks up its own key
 * under the pairs whose VTC template reads it. What is left over, PRT files and templates alike,
 * is reported in the result, and templateReason words why a run has no PRT file.
 */
#include "prtvtc_list/templates/template_pairing.h"

#include "prtvtc_list/messages.h"
#include "study_names/name_label.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The key of a PRT file or a run under one pair of templates: the pair's
// number and the PRT template's fields, each comparable, apart by a byte that
// no name holds.
std::string keyOf(std::size_t pair, const TemplatePair &templates,
                  const std::vector<std::string> &values, const std::vector<std::size_t> *order,
                  const FieldTwoWays &twoWays) {
    // values come in the PRT template's order when order is null, as for a PRT file; for a run,
    // order is vtcFieldOf and picks them from the VTC template's values. Both sides must build the
    // same key to meet. A PRT template without fields gives just the pair's number, so its files
    // match every run of that pair.
    std::string key = std::to_string(pair);
    const std::vector<std::string> &fields = templates.prt.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        key += '\0';
        key += twoWays.keyOf(fields[i], values[order == nullptr ? i : (*order)[i]]);
    }
    return key;
}

// What a template that read none of paths says: where it stops matching.
std::string matchedNothingText(const char *kind, const PathTemplate &pathTemplate,
                               const std::vector<std::string> &paths) {
    std::string matched;
    std::string unmatched;
    pathTemplate.deepestMatch(paths, matched, unmatched);
    // When the two pieces together are as long as the whole template, the part that failed is its
    // last one, the file's name; otherwise it is a folder.
    const bool last = matched.size() + unmatched.size() == pathTemplate.text().size();
    const std::string what = last ? "file" : "folder";
    return std::string("the ") + kind + " template " + pathTemplate.text() + " matched no " + kind +
           " file: " +
           (matched.empty()
                ? "no " + what + " at the study's top matches " + unmatched
                : matched + " matches folders, but no " + what + " in them matches " + unmatched);
}

} // namespace

// The first spelling of a value is kept, since emplace does not replace it. A later one that is
// equal by comparableFieldValue but not by comparableText marks the field and value as written two
// ways.
void FieldTwoWays::add(const std::string &field, std::string_view value) {
    const auto [first, isNew] =
        written_.emplace(field + '\0' + comparableFieldValue(value), comparableText(value));
    if (!isNew && first->second != comparableText(value)) {
        twoWays_.insert(first->first);
    }
}

// A value marked as written two ways is keyed by its comparableText, which keeps the spellings
// apart; any other by the looser form, under which run1 and run01 meet.
std::string FieldTwoWays::keyOf(const std::string &field, std::string_view value) const {
    std::string key = comparableFieldValue(value);
    return twoWays_.count(field + '\0' + key) != 0 ? comparableText(value) : key;
}

FieldTwoWays FieldTwoWays::of(const std::vector<TemplatePair> &pairs,
                              const std::vector<std::string> &vtcs) {
    // Only folders write a value two ways, as make's own reading says: run1
    // and run01 of the runs' names are one run however written.
    FieldTwoWays twoWays;
    std::vector<std::string> values;
    std::vector<std::string> folders;
    for (const std::string &vtc : vtcs) {
        for (const TemplatePair &pair : pairs) {
            if (pair.vtc.match(vtc, values, folders)) {
                for (std::size_t i = 0; i < values.size(); ++i) {
                    // An empty folder text means that the field was read from the file's name.
                    if (!folders[i].empty()) {
                        twoWays.add(pair.vtc.fields()[i], values[i]);
                    }
                }
            }
        }
    }
    return twoWays;
}

TemplatePairings pairByTemplates(const std::vector<TemplatePair> &pairs,
                                 const std::vector<std::string> &vtcs,
                                 const std::vector<std::string> &prts) {
    TemplatePairings result;
    std::unordered_map<std::string, std::vector<std::size_t>> prtsByKey;
    std::vector<bool> prtRead(pairs.size(), false);
    std::vector<bool> vtcRead(pairs.size(), false);
    std::vector<std::string> values;
    // Must be complete before the first key is made: a value marked later would give PRT files and
    // runs keys of different forms.
    const FieldTwoWays twoWays = FieldTwoWays::of(pairs, vtcs);
    std::vector<bool> read(prts.size(), false); // by PRT file
    for (std::size_t p = 0; p < prts.size(); ++p) {
        for (std::size_t j = 0; j < pairs.size(); ++j) {
            if (pairs[j].prt.match(prts[p], values)) {
                // A file is stored under each pair that reads it, and several files may share one
                // key.
                prtsByKey[keyOf(j, pairs[j], values, nullptr, twoWays)].push_back(p);
                prtRead[j] = true;
                read[p] = true;
            }
        }
    }
    std::vector<bool> taken(prts.size(), false);
    result.runs.resize(vtcs.size());
    for (std::size_t v = 0; v < vtcs.size(); ++v) {
        TemplateRun &run = result.runs[v];
        std::vector<std::size_t> found; // the PRT files with its fields, each once
        for (std::size_t j = 0; j < pairs.size(); ++j) {
            if (!pairs[j].vtc.match(vtcs[v], values)) {
                continue;
            }
            vtcRead[j] = true;
            // The first pair that reads the run is noted, for the reason given if no PRT file
            // turns up; the first file found puts its own pair and values in their place.
            if (run.outcome == TemplateRun::NoTemplate) {
                run.outcome = TemplateRun::NoProtocol;
                run.pair = j;
                run.values = values;
            }
            const auto place =
                prtsByKey.find(keyOf(j, pairs[j], values, &pairs[j].vtcFieldOf, twoWays));
            if (place == prtsByKey.end()) {
                continue;
            }
            for (const std::size_t p : place->second) {
                // Two pairs may lead to the same file, which must not count as a rival to itself.
                if (std::find(found.begin(), found.end(), p) == found.end()) {
                    found.push_back(p);
                    if (found.size() == 1) {
                        run.pair = j;
                        run.values = values;
                    }
                }
            }
        }
        if (found.size() == 1) {
            run.outcome = TemplateRun::Paired;
            run.prt = found.front();
        } else if (found.size() > 1) {
            // Only the first two files are named, however many were found.
            run.outcome = TemplateRun::TwoProtocols;
            run.prt = found[0];
            run.rival = found[1];
        }
        for (const std::size_t p : found) {
            // Files that a run could not choose between stay untaken, unless some run, earlier or
            // later, has one as its only match. One file may serve many runs.
            taken[p] = found.size() == 1 || taken[p];
        }
    }
    for (std::size_t p = 0; p < prts.size(); ++p) {
        if (!taken[p]) {
            result.untaken.push_back(p);
            // Runs parallel to untaken: whether a PRT template read the file at all, which tells a
            // file no run asked for from one no template knows.
            result.untakenRead.push_back(read[p]);
        }
    }
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        if (!vtcRead[j]) {
            result.matchedNothing.push_back(matchedNothingText("VTC", pairs[j].vtc, vtcs));
        }
        if (!prtRead[j]) {
            result.matchedNothing.push_back(matchedNothingText("PRT", pairs[j].prt, prts));
        }
    }
    return result;
}

// Values must be in the order of the given template's fields; for subject, task and run this gives
// "subject S01, task faces, run 1".
std::string fieldsText(const PathTemplate &vtcTemplate, const std::vector<std::string> &values) {
    std::string text;
    for (std::size_t i = 0; i < values.size() && i < vtcTemplate.fields().size(); ++i) {
        text += (i == 0 ? "" : ", ") + vtcTemplate.fields()[i] + " " + values[i];
    }
    return text;
}

std::string templateReason(const TemplateRun &run, const std::vector<TemplatePair> &pairs,
                           const std::vector<std::string> &prts) {
    switch (run.outcome) {
    case TemplateRun::NoTemplate:
        return "its path matches no VTC template";
    case TemplateRun::NoProtocol: {
        const TemplatePair &pair = pairs[run.pair];
        std::vector<std::string> wanted;
        // run.values follow the VTC template, so vtcFieldOf picks out those the PRT template asks
        // for, in its order. With protocols/{task}.prt, only the task is named.
        for (const std::size_t field : pair.vtcFieldOf) {
            wanted.push_back(run.values[field]);
        }
        return "no PRT file matches " + pair.prt.text() +
               (wanted.empty() ? std::string() : " with " + fieldsText(pair.prt, wanted));
    }
    case TemplateRun::TwoProtocols:
        return "both " + shown(prts[run.prt]) + " and " + shown(prts[run.rival]) +
               " match the PRT template with its fields";
    case TemplateRun::Paired:
        break;
    }
    return {};
}
