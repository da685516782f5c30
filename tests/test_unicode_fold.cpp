#include "study_names/unicode_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct FoldCase {
    std::string name;
    std::string folded;
};

// The bytes of text, so that a mark or a stray byte shows in a failure.
std::string hexOf(const std::string &text) {
    constexpr const char *digits = "0123456789abcdef";
    std::string hex;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        hex += digits[value / 16];
        hex += digits[value % 16];
        hex += ' ';
    }
    return hex;
}

class FoldedName : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldedName, IsTheCanonicalCaselessForm) {
    const FoldCase &c = GetParam();
    EXPECT_EQ(hexOf(foldedName(c.name)), hexOf(c.folded)) << "name " << hexOf(c.name);
    // What is folded already stays as it is.
    EXPECT_EQ(hexOf(foldedName(c.folded)), hexOf(c.folded)) << "folded " << hexOf(c.folded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldedName,
    testing::Values(
        FoldCase{"", ""}, FoldCase{"PRT", "prt"},
        FoldCase{"Sub-01_Task-Faces_RUN-1.vtc", "sub-01_task-faces_run-1.vtc"},
        FoldCase{"AZaz@[`{ 09~\x7f", "azaz@[`{ 09~\x7f"},
        // Latin-1 letters, typed composed (as Windows does) or decomposed (as
        // a Mac does): one composed form.
        FoldCase{"ÖZDEMIR", "özdemir"}, FoldCase{"özdemir", "özdemir"},
        FoldCase{"Ju\u0308rgens", "jürgens"}, FoldCase{"JÜRGENS", "jürgens"}, FoldCase{"É", "é"},
        FoldCase{"E\u0301", "é"}, FoldCase{"Cafe\u0301", "café"},
        FoldCase{"Köln_RUN1", "köln_run1"},
        // Full folds, one letter to several.
        FoldCase{"Straße", "strasse"}, FoldCase{"STRASSE", "strasse"}, FoldCase{"\u1E9E", "ss"},
        FoldCase{"\uFB01le", "file"}, FoldCase{"\u1FBC", "αι"}, FoldCase{"\u1FB3", "αι"},
        // The plain I folds to i, not to the dotless ı (the Turkic folding
        // is a locale's, and a name has none); the dotless ı and the dotted
        // İ are i, so that IŞIK, ışık written in capitals, is ışık. A dot
        // over an i of another letter's marks stays.
        FoldCase{"İstanbul", "istanbul"}, FoldCase{"ISPARTA", "isparta"}, FoldCase{"ı", "i"},
        FoldCase{"IŞIK", "işik"}, FoldCase{"ışık", "işik"}, FoldCase{"Işık", "işik"},
        FoldCase{"i\u0307", "i"}, FoldCase{"a\u0307", "\u0227"},
        FoldCase{"i\u0301\u0307", "í\u0307"},
        // Greek: both sigmas fold to σ; ΰ folds to three code points.
        FoldCase{"ΟΔΥΣΣΕΥΣ", "οδυσσευσ"}, FoldCase{"Οδυσσεύς", "οδυσσεύσ"},
        FoldCase{"\u03B0", "\u03B0"}, FoldCase{"МОСКВА", "москва"}, FoldCase{"Москва", "москва"},
        FoldCase{"研究", "研究"},
        // Singletons decompose to another letter: Ångström's sign, Ohm's.
        FoldCase{"\u212B", "å"}, FoldCase{"\u2126", "ω"},
        // A composition exclusion stays decomposed: क़ is क and a nukta.
        FoldCase{"\u0958", "\u0915\u093C"}, FoldCase{"\u0915\u093C", "\u0915\u093C"},
        // Marks of two classes in either order are one name; of one class,
        // their order tells two names apart.
        FoldCase{"a\u0323\u0301", "\u1EA1\u0301"}, FoldCase{"a\u0301\u0323", "\u1EA1\u0301"},
        FoldCase{"a\u0301\u0300", "á\u0300"}, FoldCase{"a\u0300\u0301", "à\u0301"},
        // Many marks of two classes: each class's marks keep their order.
        FoldCase{"a\u0300\u0316\u0301\u0317\u0302\u0318\u0303\u0319\u0304\u031C\u0305\u031D"
                 "\u0306\u031E\u0307\u031F\u0308\u0320\u0309\u0323",
                 "\u00E0\u0316\u0317\u0318\u0319\u031C\u031D\u031E\u031F\u0320\u0323\u0301"
                 "\u0302\u0303\u0304\u0305\u0306\u0307\u0308\u0309"},
        // A mark of the class of the one between blocks it: the acute stays.
        FoldCase{"a\u0305\u0301", "a\u0305\u0301"},
        // Ǖ is Ü and a macron, Ü is U and a diaeresis: the dot below goes
        // before both.
        FoldCase{"\u01D5\u0323", "\u1EE5\u0308\u0304"},
        // U+0345 is a mark that folds to the letter ι.
        FoldCase{"A\u0345\u0301", "á\u03B9"}, FoldCase{"A\u0301\u0345", "á\u03B9"},
        // Hangul syllables compose from their jamo by number; U+11A7 is no
        // trailing consonant, and a mark with no starter before it stays.
        FoldCase{"\uD55C", "\uD55C"}, FoldCase{"\u1112\u1161\u11AB", "\uD55C"},
        FoldCase{"\u1112\u1161", "\uD558"}, FoldCase{"\uAC00\u11A7", "\uAC00\u11A7"},
        FoldCase{"\uAC00\u11C2", "\uAC1B"}, FoldCase{"\uAC01\u11A8", "\uAC01\u11A8"},
        FoldCase{"\u0301e", "\u0301e"}, FoldCase{"\U0001D15E", "\U0001D157\U0001D165"},
        // Bytes that are no UTF-8 are kept where they stand, and a mark after
        // one does not reach back over it.
        FoldCase{"A\xff"
                 "B",
                 "a\xff"
                 "b"},
        FoldCase{"\xc3(", "\xc3("}, FoldCase{"Ö\xc3", "ö\xc3"},
        FoldCase{"e\xff\xcc\x81", "e\xff\xcc\x81"}, FoldCase{"\xc0\xaf", "\xc0\xaf"},
        FoldCase{"\xe0\x9f\xbf", "\xe0\x9f\xbf"}, FoldCase{"\xed\xa0\x80", "\xed\xa0\x80"},
        FoldCase{"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"}, FoldCase{"\xe2\x84", "\xe2\x84"},
        FoldCase{"\xe2\x84\xabX", "åx"}, FoldCase{"\xf0\x9f\x98", "\xf0\x9f\x98"},
        FoldCase{"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}, FoldCase{"\x80\xbf", "\x80\xbf"}));

TEST(FoldedName, KeepsDifferentStrayBytesApart) {
    EXPECT_NE(foldedName("S\xfc"
                         "d"),
              foldedName("S\xdc"
                         "d"));
    EXPECT_NE(foldedName("a\xc3"), foldedName("a\xc3\xc3"));
    EXPECT_NE(foldedName("\xc3\xa9"), foldedName("\xc3\xa9\xa9"));
}

TEST(FoldedName, ReadsNoFurtherThanItsName) {
    // A view that ends inside a sequence: Å (e2 84 ab) cut before its last byte.
    const std::string angstrom = "\xe2\x84\xab";
    EXPECT_EQ(hexOf(foldedName(std::string_view(angstrom).substr(0, 2))), hexOf("\xe2\x84"));
    EXPECT_EQ(hexOf(foldedName(std::string_view(angstrom).substr(0, 1))), hexOf("\xe2"));
}

TEST(FoldedName, IsAppendedAfterWhatIsThere) {
    std::string out = "T";
    appendFoldedName("ÖZ", out);
    appendFoldedName("DEMIR", out);
    EXPECT_EQ(out, "Tözdemir");
}

struct AsciiCase {
    const char *text;
    bool ascii;
};

class IsAsciiOnly : public testing::TestWithParam<AsciiCase> {};

TEST_P(IsAsciiOnly, SaysWhetherEveryByteIsBelow0x80) {
    EXPECT_EQ(isAsciiOnly(GetParam().text), GetParam().ascii) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, IsAsciiOnly,
                         testing::Values(AsciiCase{"", true}, AsciiCase{"sub-01_RUN1.vtc", true},
                                         AsciiCase{"\x7f", true}, AsciiCase{"K\xc3\xb6ln", false},
                                         AsciiCase{"run\x80", false}, AsciiCase{"\xff", false}));

} // namespace
