/*
 * Carries make's work with templates from the options to the files beside the lists.
 * templatesOfMake fills only the patterns; the pairings must be filled from them before the
 * functions that report, split or convert are called. Those functions look a run up by its VTC
 * file's place, so pairings.runs must stand in the same order as the vtcs they are given, and the
 * PRT indexes must fit the same prts. keepTemplates needs the patterns alone.
 */
#include "prtvtc_list/templates/make_by_templates.h"

#include "prtvtc_list/messages.h"

#include <algorithm>

namespace fs = std::filesystem;

bool templatesOfMake(const std::vector<std::string> &vtcPatterns,
                     const std::vector<std::string> &prtPatterns, bool onePrt,
                     const fs::path &listFolder, TemplateMake &out) {
    // Equal counts let the loop below pair the nth with the nth. Both lists empty also passes, and
    // leads on to the kept file.
    if (vtcPatterns.size() != prtPatterns.size()) {
        complain(vtcPatterns.size() > prtPatterns.size()
                     ? std::string("--vtc-pattern needs its --prt-pattern: a VTC template says "
                                   "how the runs are named, a PRT template which protocol each "
                                   "gets")
                     : std::string("--prt-pattern needs its --vtc-pattern: a PRT template says "
                                   "how the protocols are named, a VTC template how the runs "
                                   "are"));
        return false;
    }
    if (!vtcPatterns.empty() && onePrt) {
        complain("--prt gives every run one PRT file; the templates pair each with its own: "
                 "give one or the other");
        return false;
    }
    std::string error;
    for (std::size_t i = 0; i < vtcPatterns.size(); ++i) {
        TemplatePair pair;
        if (!parseTemplatePair(vtcPatterns[i], prtPatterns[i], pair, error)) {
            complain(error);
            return false;
        }
        // Pairs parsed before a bad one stay in out, so a caller must not use out after false.
        out.patterns.pairs.push_back(std::move(pair));
    }
    if (!vtcPatterns.empty()) {
        return true;
    }
    const fs::path kept = listFolder / kPatternsFileName;
    // Passing an error code keeps exists from throwing; a folder that cannot be looked into counts
    // as having no kept file.
    std::error_code missing;
    if (onePrt) {
        if (fs::exists(kept, missing)) {
            say("The templates in " + kept.u8string() +
                " are not used: --prt gives every run that one PRT file.");
        }
        // Succeeds with no pairs in out, which is how the caller sees that templates play no part.
        return true;
    }
    bool found = false;
    // No file is not a failure: found stays false, and the function ends in true with no pairs.
    if (!readPatternsIn(listFolder, out.patterns, found, error)) {
        complain(error + "; correct it, or give the templates with --vtc-pattern and "
                         "--prt-pattern");
        return false;
    }
    if (found) {
        out.fromFile = true;
        say("Pairs by the templates in " + kept.u8string() + ":");
        for (const TemplatePair &pair : out.patterns.pairs) {
            say("  " + pair.vtc.text() + " with " + pair.prt.text());
        }
    }
    return true;
}

std::vector<Pairing> pairingsByTemplates(const TemplateMake &templates,
                                         const std::vector<std::string> &vtcs) {
    // Every entry starts with Pairing's default outcome, and only paired runs are overwritten, so
    // the result has one entry for each VTC file, in the same order.
    std::vector<Pairing> pairings(vtcs.size());
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        const TemplateRun &run = templates.pairings.runs[i];
        if (run.outcome == TemplateRun::Paired) {
            pairings[i].outcome = Pairing::Paired;
            pairings[i].prt = run.prt;
        }
    }
    return pairings;
}

// Gives one reason in three wordings: for a single run, in short, and for several runs together,
// which starts with a colon to follow other text. A paired run gets an empty reason.
LeftOutReason templateLeftOut(const TemplateMake &templates, std::size_t vtc,
                              const std::vector<std::string> &prts) {
    const TemplateRun &run = templates.pairings.runs[vtc];
    const std::vector<TemplatePair> &pairs = templates.patterns.pairs;
    switch (run.outcome) {
    case TemplateRun::NoTemplate:
        return {"its path matches no VTC template", "no template",
                ": their paths match no VTC template"};
    case TemplateRun::NoProtocol: {
        const std::string prtTemplate = pairs[run.pair].prt.text();
        // The short wording names the template and not the run's values, so runs that fail on the
        // same PRT template share it.
        return {templateReason(run, pairs, prts), "no protocol " + prtTemplate,
                ": no PRT file matches " + prtTemplate + " with their fields"};
    }
    case TemplateRun::TwoProtocols: {
        const std::string one = templateReason(run, pairs, prts);
        return {one, one, ": " + one};
    }
    case TemplateRun::Paired:
        break;
    }
    return {};
}

std::string templateEvidence(const TemplateMake &templates, std::size_t vtc) {
    // Meant for a run that some template read: run.pair indexes the pairs unchecked here.
    const TemplateRun &run = templates.pairings.runs[vtc];
    const TemplatePair &pair = templates.patterns.pairs[run.pair];
    const std::string fields = fieldsText(pair.vtc, run.values);
    return (fields.empty() ? std::string("no fields") : fields) + ", by " + pair.vtc.text() +
           " and " + pair.prt.text();
}

std::size_t sayTemplateFindings(const TemplateMake &templates,
                                const std::vector<std::string> &prts) {
    for (const std::string &nothing : templates.pairings.matchedNothing) {
        say(nothing);
    }
    const std::vector<std::size_t> &untaken = templates.pairings.untaken;
    for (std::size_t i = 0; i < untaken.size(); ++i) {
        say("not taken: " + shown(prts[untaken[i]]) +
            (templates.pairings.untakenRead[i] ? ": no run's fields are its own"
                                               : ": it matches no PRT template"));
    }
    if (!untaken.empty()) {
        say(plural(untaken.size(), "PRT file", "PRT files") + " no run takes.");
    }
    // The closing count line is left out of the sum: two templates that matched nothing and three
    // untaken files give 5, though six lines were said.
    return templates.pairings.matchedNothing.size() + untaken.size();
}

// Changes only the places it can decide, so places must come in already sized to vtcs and filled
// by make's reading of the names; an entry skipped here keeps that reading.
void splitByTemplates(const TemplateMake &templates, const std::vector<std::string> &vtcs,
                      SplitBy by, SplitPlaces &places) {
    const std::string field = splitNoun(by);
    std::vector<std::string> values;
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        const TemplateRun &run = templates.pairings.runs[i];
        if (run.outcome == TemplateRun::NoTemplate) {
            continue;
        }
        const PathTemplate &vtcTemplate = templates.patterns.pairs[run.pair].vtc;
        const auto place =
            std::find(vtcTemplate.fields().begin(), vtcTemplate.fields().end(), field);
        // The run is matched again because its stored values do not tell which folder each field
        // stood in.
        if (place == vtcTemplate.fields().end() || !vtcTemplate.match(vtcs[i], values, folders)) {
            continue; // the template says nothing of it: as make reads the names
        }
        // fields() and folders run parallel, so the field's position in one indexes the other.
        const std::string &folder =
            folders[static_cast<std::size_t>(place - vtcTemplate.fields().begin())];
        places.folders[i] = folder;
        // An empty folder means the field was read from the file's name. With
        // {subject}/{session}_*.vtc, splitting by subject has a folder to use and splitting by
        // session has none.
        if (folder.empty()) {
            places.whyNone[i] = "the VTC template's {" + field +
                                "} stands in its name, not in a folder where its list would go";
            places.whyNoneOfMany[i] = ": the VTC template's {" + field +
                                      "} stands in their names, not in a folder where their "
                                      "list would go";
        }
    }
}

bool keepTemplates(const TemplateMake &templates, const fs::path &study,
                   const std::vector<fs::path> &folders, std::string &error) {
    std::vector<fs::path> written;
    for (const fs::path &folder : folders) {
        // Several lists can go into one folder; its patterns file is written once.
        if (std::find(written.begin(), written.end(), folder) != written.end()) {
            continue;
        }
        StudyPatterns patterns = templates.patterns;
        const fs::path relative = study.lexically_relative(folder);
        // The study is written as seen from the list's folder: for study /d/s and folder
        // /d/s/lists it is "..", and for the study's own folder ".". Where no relative path
        // exists, as between two drives, the study's path is written as given. A failed write
        // leaves the earlier folders' files in place.
        patterns.study = relative.empty() ? study.generic_u8string() : relative.generic_u8string();
        if (!writePatternsFile(folder, patterns, error)) {
            return false;
        }
        written.push_back(folder);
    }
    return true;
}
