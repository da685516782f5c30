#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Which PRT file a VTC file of a study gets. Paths are relative to the
// study's folder, with '/' between folders, in UTF-8; names are compared
// without regard to the case of ASCII letters.
//
// Scope: a PRT file serves only the VTC files under the nearest folder, at or
// above its own, that holds VTC files at any depth (the study's folder at
// most). So S01/run2.prt serves S01/ alone, and S02/prt/run1.prt serves S02/
// when prt/ holds no VTC files but S02/ does.
//
// Names: when both names are BIDS-style (split at '_', their first piece is
// an entity "key-value" of letters and digits), the PRT file matches when
// each of its entities is in the VTC's name with an equal value, values of
// digits alone compared as numbers; other pieces are ignored. Its
// specificity is the number of its entities. Otherwise its name without
// extension must be a prefix of the VTC's that ends there or at '_', '-' or
// '.'; the specificity is the prefix's length.
//
// Choice: of the matching PRT files in scope, the nearest (the most leading
// folders shared with the VTC's folder), then one matched by entities before
// one matched by prefix, then the most specific. A tie on all of these leaves
// the VTC file out.

struct Pairing {
    enum Outcome {
        Paired,
        NoMatch,    // no PRT file's name fits
        OutOfScope, // prt fits, but serves only scope
        Tie,        // prt and rival fit equally well
    } outcome = NoMatch;
    std::size_t prt = 0;   // index into the PRT files; for Paired, OutOfScope, Tie
    std::size_t rival = 0; // for Tie
    std::string scope;     // for OutOfScope: the folder prt serves, ending in '/'
};

// One pairing for each VTC file, in their order. Time grows with the number
// of files, not with their product: the PRT files are indexed once.
std::vector<Pairing> pairProtocols(const std::vector<std::string> &vtcs,
                                   const std::vector<std::string> &prts);
