/*
 * Parses both templates of a pair and links each PRT field to the VTC field of the same name, so
 * that pairing can pick a run's values by number.
 */
#include "prtvtc_list/templates/template_pair.h"

#include <algorithm>

bool parseTemplatePair(std::string_view vtc, std::string_view prt, TemplatePair &out,
                       std::string &error) {
    std::string why;
    if (!PathTemplate::parse(vtc, out.vtc, why)) {
        error = "the VTC template " + std::string(vtc) + " is not well formed: " + why;
        return false;
    }
    if (!PathTemplate::parse(prt, out.prt, why)) {
        error = "the PRT template " + std::string(prt) + " is not well formed: " + why;
        return false;
    }
    // Filled in the order of the PRT template's fields. For VTC fields subject, task, run and the
    // PRT template protocols/{task}.prt it becomes {1}. It is emptied first because out may hold
    // an earlier pair.
    out.vtcFieldOf.clear();
    const std::vector<std::string> &vtcFields = out.vtc.fields();
    for (std::size_t i = 0; i < out.prt.fields().size(); ++i) {
        const std::string &field = out.prt.fields()[i];
        const auto place = std::find(vtcFields.begin(), vtcFields.end(), field);
        if (place == vtcFields.end()) {
            error = "the PRT template " + std::string(prt) + " has a field {" + field + "} (" +
                    placeInTemplate(prt, out.prt.fieldPlace(i)) + ") that the VTC template " +
                    std::string(vtc) + " lacks: no run could ever match it";
            return false;
        }
        out.vtcFieldOf.push_back(static_cast<std::size_t>(place - vtcFields.begin()));
    }
    return true;
}
