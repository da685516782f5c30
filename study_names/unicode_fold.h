#pragma once

#include <string>
#include <string_view>

// Names in the form that two names share exactly when a person reads them as
// one: ÖZDEMIR and özdemir, Jürgens as a Mac writes it (u and a combining
// diaeresis) and as Windows does (ü), Straße and STRASSE. That is Unicode's
// canonical caseless match: the name decomposed, fully case folded (ß to ss,
// never the Turkic folding of I) and normalised again; given here composed
// (NFC), since a folded name is also shown. Besides, the dotless ı and the
// dotted İ are i, so that IŞIK, as Turkish writes ışık in capitals, is ışık.
//
// A name is UTF-8. A byte that is not part of well-formed UTF-8 (a Linux
// name may hold any bytes) is kept as it is, in its place, and marks do not
// combine across it: two names that differ in such bytes stay two.

// True when text has no byte above 0x7F: its folded form is its bytes with
// A-Z lowered.
bool isAsciiOnly(std::string_view text);

// Appends the folded form of name to out, which name must not view. An
// ASCII-only name costs one copy and one pass, and no allocation but out's
// growth.
void appendFoldedName(std::string_view name, std::string &out);

// The folded form of name.
std::string foldedName(std::string_view name);
