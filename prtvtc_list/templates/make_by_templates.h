#pragma once

#include "prtvtc_list/make/left_out_report.h"
#include "prtvtc_list/make/list_split.h"
#include "prtvtc_list/make/protocol_pairing.h"
#include "prtvtc_list/templates/patterns_file.h"
#include "prtvtc_list/templates/template_pairing.h"

#include <filesystem>
#include <string>
#include <vector>

// What make does with the user's templates (--vtc-pattern, --prt-pattern),
// where the study's names are not what make can read: it pairs by them
// instead of by its reading, says what they left unpaired, and keeps them
// beside the list for the next make, check and report.
struct TemplateMake {
    StudyPatterns patterns;
    TemplatePairings pairings;
    bool fromFile = false; // read from the patterns file beside the list
};

// The templates make pairs by: those on the command line (the nth VTC
// template with the nth PRT template), else those kept in listFolder's
// patterns file, which it says it read. False, having said why, when they
// are not well formed, one kind comes alone, or the file cannot be read;
// patterns.pairs stays empty where there are none.
bool templatesOfMake(const std::vector<std::string> &vtcPatterns,
                     const std::vector<std::string> &prtPatterns, bool onePrt,
                     const std::filesystem::path &listFolder, TemplateMake &out);

// The pairings by templates in the form of make's own: the paired ones
// Paired, each other NoMatch (whose reason templateLeftOut gives).
std::vector<Pairing> pairingsByTemplates(const TemplateMake &templates,
                                         const std::vector<std::string> &vtcs);

LeftOutReason templateLeftOut(const TemplateMake &templates, std::size_t vtc,
                              const std::vector<std::string> &prts);

// make --explain's evidence of a pair: the fields the templates took.
std::string templateEvidence(const TemplateMake &templates, std::size_t vtc);

// Says each template that matched nothing, and the PRT files no run takes,
// by name and with a count; the number of things said.
std::size_t sayTemplateFindings(const TemplateMake &templates,
                                const std::vector<std::string> &prts);

// With --split-by: where the templates have the field (subject or session)
// in a folder, the run's list goes into that folder; else as make reads the
// names.
void splitByTemplates(const TemplateMake &templates, const std::vector<std::string> &vtcs,
                      SplitBy by, SplitPlaces &places);

// Writes the templates into each folder that got a list, with the study's
// folder as seen from there; false, with why, when one cannot be written.
bool keepTemplates(const TemplateMake &templates, const std::filesystem::path &study,
                   const std::vector<std::filesystem::path> &folders, std::string &error);
