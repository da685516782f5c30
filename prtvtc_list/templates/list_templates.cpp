/*
 * Judges a list's pairs by the templates kept beside the list. The constructor reads those
 * templates and sets the base that listed paths are made relative to; learnRuns then gathers how
 * the runs' folders write field values, and judge uses both. Call learnRuns before judge, which
 * otherwise compares values with a default FieldTwoWays.
 */
#include "prtvtc_list/templates/list_templates.h"

#include "prtvtc_list/templates/template_pairing.h"

#include <system_error>

namespace fs = std::filesystem;

ListTemplates::ListTemplates(const std::string &listPath) {
    std::error_code error;
    const fs::path list = fs::absolute(fs::u8path(listPath), error).lexically_normal();
    if (error) {
        return;
    }
    if (!readPatternsBeside(list, patterns_, present_, unreadable_)) {
        unreadable_ += ": its pairs are judged by make's reading of the names";
    }
    // Needs patterns_ already read, since the study's place is taken from it together with the
    // list's folder.
    inStudy_ = StudyRelativePaths(list.parent_path(), patterns_);
}

bool ListTemplates::judge(const std::string &prtListed, const std::string &vtcListed,
                          std::string &fields, std::string &why) const {
    const std::string vtc = inStudy_.of(vtcListed);
    const std::string prt = inStudy_.of(prtListed);
    const std::string file = std::string(kPatternsFileName);
    if (vtc.empty()) {
        why = "its VTC file is not under the study of " + file + " (" + patterns_.study + ")";
        return false;
    }
    std::vector<std::string> vtcValues;
    std::vector<std::string> prtValues;
    const TemplatePair *read = nullptr;
    std::vector<std::string> readValues;
    for (const TemplatePair &pair : patterns_.pairs) {
        if (!pair.vtc.match(vtc, vtcValues)) {
            continue;
        }
        // The first pair whose VTC template reads the run is kept for the message only; later
        // pairs are still tried and may yet accept it.
        if (read == nullptr) {
            read = &pair;
            readValues = vtcValues;
        }
        if (prt.empty() || !pair.prt.match(prt, prtValues)) {
            continue;
        }
        // Stays true for a PRT template without fields, so its one protocol suits every run the
        // VTC template reads.
        bool equal = true;
        for (std::size_t i = 0; i < prtValues.size() && equal; ++i) {
            const std::string &field = pair.prt.fields()[i];
            // vtcFieldOf maps the PRT template's field order to the VTC's: for {run}_{subject}
            // against {subject}/{run} it holds 1, 0.
            equal = twoWays_.keyOf(field, prtValues[i]) ==
                    twoWays_.keyOf(field, vtcValues[pair.vtcFieldOf[i]]);
        }
        if (equal) {
            fields = fieldsText(pair.vtc, vtcValues);
            return true;
        }
    }
    if (read == nullptr) {
        why = "its VTC file matches none of the VTC templates in " + file;
        return false;
    }
    std::vector<std::string> wanted;
    // The run's values are put in the PRT template's field order, as fieldsText names them by that
    // template.
    for (const std::size_t field : read->vtcFieldOf) {
        wanted.push_back(readValues[field]);
    }
    why = "the templates in " + file + " give its run the PRT file that " + read->prt.text() +
          " reads" + (wanted.empty() ? std::string() : " with " + fieldsText(read->prt, wanted)) +
          ", not this one";
    return false;
}

void ListTemplates::learnRuns(const std::vector<std::string> &vtcsListed) {
    std::vector<std::string> vtcs;
    for (const std::string &listed : vtcsListed) {
        const std::string vtc = inStudy_.of(listed);
        if (!vtc.empty()) {
            vtcs.push_back(vtc);
        }
    }
    twoWays_ = FieldTwoWays::of(patterns_.pairs, vtcs);
}
