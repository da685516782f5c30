#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Which PRT file a VTC file of a study gets. Paths are relative to the
// study's folder, with '/' between folders, in UTF-8; names are compared
// without regard to the case of ASCII letters.
//
// Whose a PRT file is. A folder named as a subject's or a session's is
// labelled: a name "key-value" of letters and digits (sub-01, ses-pre) is of
// kind key; another name that ends in digits (S01, ses2, Subject_03, 007) is
// of the kind that the part before its digits names, without a '-', '_', '.'
// or space at its end; numbers compare as numbers (S1 is S01). A labelled
// folder on a PRT file's path, of a kind that some VTC file's path holds too,
// makes the PRT file that subject's or session's: it serves only VTC files
// whose path holds a folder of that kind with that label, wherever it stands
// (S01/prt/run1.prt serves S01/vtc/, never S03/vtc/, whether or not S01/
// holds runs yet; PRT/S01/ serves VTC/S01/). Folders of no kind (prt, vtc,
// protocols) say nothing. Besides, a PRT file serves only the VTC files under
// the nearest folder, at or above its own, that holds VTC files at any depth
// (the study's folder at most), so that Mueller/run2.prt is never given to
// Schmidt/run2.vtc once Mueller/ holds runs.
//
// Names: when both names are BIDS-style (split at '_', their first piece is
// an entity "key-value" of letters and digits), the PRT file matches when
// each of its entities is in the VTC's name with an equal value, values of
// digits alone compared as numbers; other pieces are ignored. Its
// specificity is the number of its entities. Otherwise its name without
// extension must be a prefix of the VTC's that ends there or at '_', '-' or
// '.'; the specificity is the prefix's length.
//
// Choice: of the matching PRT files that serve the VTC file, the nearest
// (the most leading folders shared with the VTC's folder), then one matched
// by entities before one matched by prefix, then the most specific. A tie on
// all of these leaves the VTC file out, and so does a nearest one that is
// less specific than another one farther away: nearness and names disagree,
// and neither can be trusted.
//
// Siblings: the runs of one task (the task entity of a BIDS name; else the
// same name) that mostly get a PRT file of their own (one that does not serve
// the whole study) leave out the few that would get only one that serves the
// whole study: their own protocol is missing.

struct Pairing {
    enum Outcome {
        Paired,
        NoMatch,            // no PRT file's name fits
        BelongsElsewhere,   // prt fits, but is owner's: another subject's, session's or folder's
        Tie,                // prt and rival fit equally well
        NearerLessSpecific, // prt is nearest, rival farther but more specific
        UnlikeSiblings,     // prt serves the whole study; the task's other runs have their own
    } outcome = NoMatch;
    std::size_t prt = 0;   // index into the PRT files; for all but NoMatch
    std::size_t rival = 0; // for Tie and NearerLessSpecific
    // For BelongsElsewhere: the folder prt belongs to, ending in '/', as the
    // start of prt's path.
    std::string_view owner;
};

// One pairing for each VTC file, in their order. Time grows with the number
// of files, not with their product: the PRT files are indexed once.
std::vector<Pairing> pairProtocols(const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts);

// The task of a BIDS-style VTC name ("rest" for sub-01_task-rest_bold.vtc),
// folded; empty for a name without one.
std::string taskOf(const std::string &vtc);
