#pragma once

#include "prtvtc_list/templates/path_template.h"

#include <string>
#include <string_view>
#include <vector>

// A VTC template and the PRT template that pairs with it: the run whose
// path the first reads gets the PRT file the second reads with every field
// of it equal. The PRT template may leave out fields of the VTC template (a
// task's one protocol: protocols/{task}.prt serves every run of that task);
// a field of its own could never be equal to a run's, and is refused.
struct TemplatePair {
    PathTemplate vtc;
    PathTemplate prt;
    // For each field of the PRT template, its number among the VTC template's.
    std::vector<std::size_t> vtcFieldOf;
};

// False, with the message to give in error (which template, what is wrong
// and where), when either template is not well formed or the two do not go
// together.
bool parseTemplatePair(std::string_view vtc, std::string_view prt, TemplatePair &out,
                       std::string &error);
