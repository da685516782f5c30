// Lists in every encoding Windows tools write, with line ends of every kind,
// and what the host gets of them in its own code page.
#include "host_interface/host_code_page.h"
#include "list_format/byte_source.h"
#include "list_format/list_encoding.h"
#include "list_format/read_buffer.h"
#include "tests/support/linking_run_fixture.h"
#include "tests/support/list_bytes.h"

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The code-page suites run once per code page; each run checks that it got
// the one it is for, so that a setting the system ignored fails, not passes.
TEST(HostCodePage, IsTheOneThisRunIsFor) {
    // getenv gives null when the variable is unset, so a plain local run skips this check and does
    // not fail it.
    const char *expected = std::getenv("PTVL_EXPECTED_CODE_PAGE");
    if (expected == nullptr) {
        GTEST_SKIP() << "run without a code page to check";
    }
    // Both sides are compared as decimal text, "1252" against 1252 turned into a string. The
    // variable is never parsed, so a mistyped value fails here as well.
    EXPECT_EQ(std::to_string(hostCodePage()), expected);
}

using Saves = std::vector<std::pair<std::string, std::string>>;

// The bytes of a list never come from this path, as run() feeds them from memory. Its folder still
// matters: a relative VTC path is expected to be saved below C:\Studie\lists\.
constexpr char kListPath[] = "C:\\Studie\\lists\\prtvtcfilelist.txt";
// The message texts here are compared as whole log lines, so a change of wording in the plugin has
// to be made here too.
constexpr char kOutside[] = "Path has characters outside the system code page; pair skipped.";
constexpr char kMalformed[] = "Malformed text in the PRT-VTC file list; pair skipped.";
constexpr char kUnterminatedQuote[] =
    "Unterminated quote in the PRT-VTC file list; reading stopped.";
constexpr unsigned kUtf8 = 65001; // POSIX, and Windows set to UTF-8

// What the host sees of a list: the log between start and end, and the saves.
struct HostView {
    // run() cuts off the first and last log lines after checking them, so expected views leave out
    // kStarted and kFinished.
    Lines log;
    // Each pair holds the path the VTC was saved to, then the protocol name in its header. The
    // order of the saves counts.
    Saves saved;
};

// One pair linked, in host bytes.
HostView linkedOne(const std::string &vtc, const std::string &name) {
    // The same two strings serve for the log and for the save, which fits an absolute VTC path. A
    // relative one is logged as listed but saved below the list's folder, so those cases spell out
    // their view.
    return {
        joined({{"Number of PRT-VTC pairs: 1"}, linked(vtc, name), account(1, 1), {kSucceeded}}),
        {{vtc, name}}};
}

// The count line still says 1, then the pair is skipped: 0 of 1 linked, with pair 1 named as
// skipped. Its VTC path is not shown, since the host's code page cannot hold it, and no kSucceeded
// line follows.
const HostView kOutsideOne = {
    joined({{"Number of PRT-VTC pairs: 1", kOutside}, account(0, 1, {"1"})}), {}};

// Needed for text such as ö, which is two bytes in UTF-8; the std::string fill constructor can
// repeat a single char at most. Zero or fewer times gives an empty string.
std::string repeated(const std::string &text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// A list's text, and what each host code page gets of it; a code page that
// is not in the table does not apply.
struct EncodedCase {
    const char *description;
    // encodeList turns this into the bytes of one encoding and one kind of line end, so a case is
    // written once and run in each combination.
    std::string text; // UTF-8, "\n" for line ends
    // Strings in here are host bytes, so the same folder is K, F6, l, n under 1252 but K, C3, B6,
    // l, n under kUtf8.
    std::map<unsigned, HostView> byCodePage;
};

const std::string kJapaneseFolder = "C:\\\x8C\xA4\x8B\x86\\"; // C:\研究\ in code page 932
// The same six letters in two code pages: one byte each in 1251, two each in 932.
const std::string kMoscow1251 = "\xCC\xEE\xF1\xEA\xE2\xE0";
// Some trail bytes here are plain ASCII values, such as M, { and r, so code that looks at single
// bytes would see letters and signs that are not in the name.
const std::string kMoscow932 = "\x84M\x84\x80\x84\x83\x84{\x84r\x84p";

// Non-ASCII literals in this table must be compiled as UTF-8: they are handed to encodeList as
// UTF-8 text and, in the kUtf8 views, compared byte for byte with what the host got.
std::vector<EncodedCase> encodedCases() {
    // ASCII has the same bytes in the four code pages listed, so one view can serve them all.
    const HostView twoLinked = {joined({{"Number of PRT-VTC pairs: 2"},
                                        linked("C:\\s\\a.vtc", "a.prt"),
                                        linked("C:\\s\\b.vtc", "b.prt"),
                                        account(2, 2),
                                        {kSucceeded}}),
                                {{"C:\\s\\a.vtc", "a.prt"}, {"C:\\s\\b.vtc", "b.prt"}}};
    // Takes the city in host bytes, so one lambda builds the views for UTF-8, 1251 and 932. The
    // second pair is ASCII and stays the same in each.
    auto moscow = [](const std::string &city) {
        return HostView{joined({{"Number of PRT-VTC pairs: 2"},
                                linked("C:\\" + city + "\\a.vtc", "a.prt"),
                                linked("C:\\data\\b.vtc", "b.prt"),
                                account(2, 2),
                                {kSucceeded}}),
                        {{"C:\\" + city + "\\a.vtc", "a.prt"}, {"C:\\data\\b.vtc", "b.prt"}}};
    };
    // Reading stops inside the first pair, so neither pair is linked. The account is 0 of 2, with
    // no skipped pair named, as reading stopped and did not pass over a pair.
    const HostView quoteLeftOpen = {
        joined({{"Number of PRT-VTC pairs: 2", kUnterminatedQuote}, account(0, 2)}), {}};
    return {
        {"ASCII pairs",
         "2\nC:\\s\\a.prt C:\\s\\a.vtc\nC:\\s\\b.prt C:\\s\\b.vtc\n",
         {{kUtf8, twoLinked}, {1252, twoLinked}, {1251, twoLinked}, {932, twoLinked}}},
        {"a German study",
         "1\nC:\\Köln\\prt\\lauf1.prt C:\\Köln\\vtc\\lauf1.vtc\n",
         {{kUtf8, linkedOne("C:\\Köln\\vtc\\lauf1.vtc", "lauf1.prt")},
          {1252, linkedOne("C:\\K\xF6ln\\vtc\\lauf1.vtc", "lauf1.prt")},
          {1251, kOutsideOne},
          {932, kOutsideOne}}},
        {"a Russian study, then a pair any code page has",
         "2\nC:\\Москва\\a.prt C:\\Москва\\a.vtc\nC:\\data\\b.prt C:\\data\\b.vtc\n",
         {{kUtf8, moscow("Москва")},
          {1251, moscow(kMoscow1251)},
          {932, moscow(kMoscow932)},
          {1252,
           {joined({{"Number of PRT-VTC pairs: 2", kOutside},
                    linked("C:\\data\\b.vtc", "b.prt"),
                    account(1, 2, {"1"})}),
            {{"C:\\data\\b.vtc", "b.prt"}}}}}},
        {"a Japanese study whose names end in a trail byte equal to a backslash",
         "1\nC:\\研究\\表.prt C:\\研究\\表.vtc\n",
         {{kUtf8, linkedOne("C:\\研究\\表.vtc", "表.prt")},
          {932, linkedOne(kJapaneseFolder + "\x95\\.vtc", "\x95\\.prt")},
          {1252, kOutsideOne},
          {1251, kOutsideOne}}},
        // Best fit would turn ā into a, and so name another folder.
        {"a character best fit would swap for a similar one",
         "1\nC:\\Bārta\\a.prt C:\\Bārta\\a.vtc\n",
         {{kUtf8, linkedOne("C:\\Bārta\\a.vtc", "a.prt")},
          {1252, kOutsideOne},
          {1251, kOutsideOne}}},
        {"quoted paths with spaces",
         "1\n\"C:\\Mein Ordner\\Köln 1.prt\" \"C:\\Mein Ordner\\Köln 1.vtc\"\n",
         {{kUtf8, linkedOne("C:\\Mein Ordner\\Köln 1.vtc", "Köln 1.prt")},
          {1252, linkedOne("C:\\Mein Ordner\\K\xF6ln 1.vtc", "K\xF6ln 1.prt")}}},
        {"a relative VTC path, in the list's folder",
         "1\nprt\\Köln.prt vtc\\Köln.vtc\n",
         {{kUtf8,
           {joined({{"Number of PRT-VTC pairs: 1"},
                    linked("vtc\\Köln.vtc", "Köln.prt"),
                    account(1, 1),
                    {kSucceeded}}),
            {{"C:\\Studie\\lists\\" + hostSeparated("vtc\\Köln.vtc"), "Köln.prt"}}}},
          {1252,
           {joined({{"Number of PRT-VTC pairs: 1"},
                    linked("vtc\\K\xF6ln.vtc", "K\xF6ln.prt"),
                    account(1, 1),
                    {kSucceeded}}),
            {{"C:\\Studie\\lists\\vtc\\K\xF6ln.vtc", "K\xF6ln.prt"}}}}}},
        // A reader that let the quote run on past a lone CR would link pair 2.
        {"a quote left open at the end of its line",
         "2\n\"C:\\Köln\\a.prt\" \"C:\\Köln\\a.vtc\n\"C:\\b.prt\" C:\\b.vtc\n",
         {{kUtf8, quoteLeftOpen},
          {1252, quoteLeftOpen},
          {1251, quoteLeftOpen},
          {932, quoteLeftOpen}}},
        {"a Ctrl+Z ends the list",
         "1\nC:\\Köln\\a.prt C:\\Köln\\a.vtc\n\x1A\n2 garbage",
         {{kUtf8, linkedOne("C:\\Köln\\a.vtc", "a.prt")},
          {1252, linkedOne("C:\\K\xF6ln\\a.vtc", "a.prt")}}},
        {"a control character",
         "2\nC:\\Köln\\a\x01.prt C:\\Köln\\a.vtc\nC:\\b.prt C:\\b.vtc\n",
         {{kUtf8,
           {joined({{"Number of PRT-VTC pairs: 2",
                     "Control character in the PRT-VTC file list; pair skipped."},
                    linked("C:\\b.vtc", "b.prt"),
                    account(1, 2, {"1, C:\\Köln\\a.vtc"})}),
            {{"C:\\b.vtc", "b.prt"}}}},
          {1251,
           {joined({{"Number of PRT-VTC pairs: 2",
                     "Control character in the PRT-VTC file list; pair skipped."},
                    linked("C:\\b.vtc", "b.prt"),
                    account(1, 2, {"1"})}),
            {{"C:\\b.vtc", "b.prt"}}}}}},
        // A checker that took a continuation byte's range one short would
        // call these lists code page 1252.
        {"continuation bytes at the top of their range",
         "1\nC:\\ÿ¿\\a.prt C:\\ÿ¿\\a.vtc\n",
         {{kUtf8, linkedOne("C:\\ÿ¿\\a.vtc", "a.prt")},
          {1252, linkedOne("C:\\\xFF\xBF\\a.vtc", "a.prt")},
          {1251, kOutsideOne},
          {932, kOutsideOne}}},
        {"a Cyrillic letter whose continuation byte is the top of its range",
         "1\nC:\\п\\a.prt C:\\п\\a.vtc\n",
         {{kUtf8, linkedOne("C:\\п\\a.vtc", "a.prt")},
          {1251, linkedOne("C:\\\xEF\\a.vtc", "a.prt")},
          {932, linkedOne("C:\\\x84\x81\\a.vtc", "a.prt")},
          {1252, kOutsideOne}}},
        // Surrogate pairs in UTF-16; four bytes each in UTF-8.
        {"characters beyond the Basic Multilingual Plane",
         "1\nC:\\a.prt C:\\\U00010000\U0010FFFD\U0001F400\U0001F600\\a.vtc\n",
         {{kUtf8, linkedOne("C:\\\xF0\x90\x80\x80\xF4\x8F\xBF\xBD\xF0\x9F\x90\x80"
                            "\xF0\x9F\x98\x80\\a.vtc",
                            "a.prt")},
          {1252, kOutsideOne},
          {1251, kOutsideOne},
          {932, kOutsideOne}}},
        {"a list that ends early after its only pair",
         "3\nKöln\\a.prt Köln\\a.vtc\n",
         {{kUtf8,
           {joined({{"Number of PRT-VTC pairs: 3"},
                    linked("Köln\\a.vtc", "a.prt"),
                    {"The PRT-VTC file list ends after 1 of 3 pairs."},
                    account(1, 3)}),
            {{"C:\\Studie\\lists\\" + hostSeparated("Köln\\a.vtc"), "a.prt"}}}},
          {1252,
           {joined({{"Number of PRT-VTC pairs: 3"},
                    linked("K\xF6ln\\a.vtc", "a.prt"),
                    {"The PRT-VTC file list ends after 1 of 3 pairs."},
                    account(1, 3)}),
            {{"C:\\Studie\\lists\\K\xF6ln\\a.vtc", "a.prt"}}}}}},
        // 261 bytes in UTF-8, 260 in code page 1252; the pair after it is
        // still read as a pair.
        {"a relative PRT path of 261 bytes in UTF-8",
         "2\n" + std::string(253, 'p') + "/ö1.prt C:\\a.vtc\nC:\\b.prt C:\\b.vtc\n",
         {{kUtf8,
           {joined({{"Number of PRT-VTC pairs: 2", kTooLong},
                    linked("C:\\b.vtc", "b.prt"),
                    account(1, 2, {"1, C:\\a.vtc"})}),
            {{"C:\\b.vtc", "b.prt"}}}},
          {1252,
           {joined({{"Number of PRT-VTC pairs: 2"},
                    linked("C:\\a.vtc", "\xF6"
                                        "1.prt"),
                    linked("C:\\b.vtc", "b.prt"),
                    account(2, 2),
                    {kSucceeded}}),
            {{"C:\\a.vtc", "\xF6"
                           "1.prt"},
             {"C:\\b.vtc", "b.prt"}}}}}},
        // 260 bytes in code page 1252, 517 in UTF-8.
        {"a path the host gets in 260 bytes",
         "1\nC:\\a.prt C:\\" + repeated("ö", 257) + "\n",
         {{kUtf8, {joined({{"Number of PRT-VTC pairs: 1", kTooLong}, account(0, 1, {"1"})}), {}}},
          {1252, linkedOne("C:\\" + std::string(257, '\xF6'), "a.prt")}}},
        {"a path the host gets in 261 bytes",
         "1\nC:\\a.prt C:\\" + repeated("ö", 258) + "\n",
         {{1252, {joined({{"Number of PRT-VTC pairs: 1", kTooLong}, account(0, 1, {"1"})}), {}}}}},
    };
}

// Unicode forms with and without a mark, in both byte orders of UTF-16. Lists in a code page
// cannot be made from each text here, so RawCase holds those as bytes.
const ListBytes kEncodings[] = {ListBytes::Utf8,    ListBytes::Utf8WithMark,
                                ListBytes::Utf16LE, ListBytes::Utf16LEWithMark,
                                ListBytes::Utf16BE, ListBytes::Utf16BEWithMark};
// With the six encodings this makes 18 runs of each EncodedCase.
const char *const kLineEnds[] = {"\n", "\r\n", "\r"};

// Runs the plugin over list bytes from memory, as if chosen at kListPath.
class ListInMemory : public testing::Test {
protected:
    // Runs the plugin once over the bytes and returns what the host saw. The start and finish
    // lines are checked here, so that the views need hold just what differs between cases.
    HostView run(const std::string &bytes) {
        host.chosenListFile = kListPath;
        MemoryByteSource list(bytes.data(), bytes.size());
        // True means the run was carried through, not that pairs were linked: it is expected as
        // well for lists whose pairs are skipped or missing.
        EXPECT_TRUE(runProtocolLinkingFrom(list));
        Saves saves;
        for (const FakeHost::SavedVtc &saved : host.saved) {
            saves.emplace_back(saved.path, saved.header.protocolName);
            // The name passed is the saved one itself, so this call cannot notice a wrong name.
            // That check is made by expectView, through the saves collected here.
            expectSavedHeader(saved, saved.header.protocolName);
        }
        EXPECT_GE(host.log.size(), 2U);
        EXPECT_EQ(host.log.front(), kStarted);
        EXPECT_EQ(host.log.back(), kFinished);
        // Drops one line at each end: a log of start, count, account and finish comes back as
        // count and account.
        return {Lines(host.log.begin() + 1, host.log.end() - 1), saves};
    }

    // Both checks are EXPECT, so a wrong log does not hide what was saved. Lines and saves must
    // match in number and order, not just in content.
    void expectView(const HostView &actual, const HostView &expected) {
        EXPECT_EQ(actual.log, expected.log);
        EXPECT_EQ(actual.saved, expected.saved);
    }

    // GoogleTest builds a new fixture for each test, so log and saves start fresh. run() does not
    // clear them itself, which is why a test calls it once.
    FakeHost host;
};

using EncodedParam = std::tuple<EncodedCase, ListBytes, const char *>;

// The tuple's order, case, encoding, line end, must match the order of the generators given to
// Combine and of the bindings that take it apart.
class EncodedLists : public ListInMemory, public testing::WithParamInterface<EncodedParam> {};

TEST_P(EncodedLists, ReachTheHostInItsCodePage) {
    const auto &[c, encoding, lineEnd] = GetParam();
    // The table is searched by the code page the process really has. Under 932, for example, the
    // Latvian folder case has no entry and is skipped.
    const auto expected = c.byCodePage.find(hostCodePage());
    if (expected == c.byCodePage.end()) {
        GTEST_SKIP() << "not a case for code page " << hostCodePage();
    }
    // The expected view does not depend on encoding or line end, so any difference the host could
    // see between the 18 forms of a list fails.
    expectView(run(encodeList(c.text, encoding, lineEnd)), expected->second);
}

// Test names may hold letters, digits and underscores but no spaces, so the description cannot be
// used. The index keeps names unique, as encoding and line end repeat from case to case.
std::string encodedName(const testing::TestParamInfo<EncodedParam> &info) {
    const auto &[c, encoding, lineEnd] = info.param;
    std::string name = std::to_string(info.index) + "_" + nameOf(encoding) + "_";
    // Compared as std::string, because == on two const char pointers would compare addresses and
    // not the characters.
    name += lineEnd == std::string("\n") ? "LF" : lineEnd == std::string("\r\n") ? "CRLF" : "CR";
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryEncodingAndLineEnd, EncodedLists,
                         testing::Combine(testing::ValuesIn(encodedCases()),
                                          testing::ValuesIn(kEncodings),
                                          testing::ValuesIn(kLineEnds)),
                         encodedName);

// Raw list bytes, the same host view in every code page.
struct RawCase {
    const char *description;
    // Passed to run() as it stands, without encodeList, so it can hold text no encoder would
    // write. The UTF-16 rows use utf16Units, since a narrow literal made into a string would end
    // at its first zero byte.
    std::string bytes;
    // Keyed by code page; 0 stands for every code page not listed.
    std::map<unsigned, HostView> byCodePage;
};

// GoogleTest prints a failing parameter through this operator. Without it, the report would show
// the object's raw bytes and not tell which case failed.
std::ostream &operator<<(std::ostream &out, const RawCase &c) {
    return out << c.description;
}

std::ostream &operator<<(std::ostream &out, const EncodedCase &c) {
    return out << c.description;
}

// Takes a single parameter, as the bytes of a case already settle its encoding and line ends.
class RawLists : public ListInMemory, public testing::WithParamInterface<RawCase> {};

TEST_P(RawLists, AreReadAsTheirEncodingDemands) {
    const RawCase &c = GetParam();
    auto expected = c.byCodePage.find(hostCodePage());
    if (expected == c.byCodePage.end()) {
        // A code page with its own entry wins over 0. The list in code page 1251 has one for 932,
        // so that page gets the longer name, and 1251, 1252 or UTF-8 fall back to the shared view.
        expected = c.byCodePage.find(0);
    }
    // Here a case with neither entry is a failure, not a skip as in EncodedLists, because raw
    // cases are meant to hold under any code page.
    ASSERT_NE(expected, c.byCodePage.end());
    expectView(run(c.bytes), expected->second);
}

std::u16string withUnit(const std::u16string &before, char16_t unit, const std::u16string &after) {
    return before + unit + after;
}

// For a first pair malformed in its PRT path: the VTC path was still read, so the account can name
// it.
const HostView kSecondLinked = {joined({{"Number of PRT-VTC pairs: 2", kMalformed},
                                        linked("C:\\b.vtc", "b.prt"),
                                        account(1, 2, {"1, C:\\a.vtc"})}),
                                {{"C:\\b.vtc", "b.prt"}}};
// For a first pair malformed in its VTC path, which leaves just the pair's number to name. In both
// views the second pair is linked, so one bad path must not shift the paths after it.
const HostView kSecondLinkedFirstVtcUnread = {joined({{"Number of PRT-VTC pairs: 2", kMalformed},
                                                      linked("C:\\b.vtc", "b.prt"),
                                                      account(1, 2, {"1"})}),
                                              {{"C:\\b.vtc", "b.prt"}}};

// A mark settles the encoding, so a byte that does not fit spoils its pair: F6 after a UTF-8 mark
// gives kSecondLinked. Without a mark the same byte makes the list one in the code page, and it
// reaches the host unchanged. The second argument of utf16Units is false for little endian and
// true for big endian. In the last case the odd byte x follows the VTC path directly, so that path
// counts as malformed though its own characters are whole.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RawLists,
    testing::Values(
        // Lists that worked before the encodings were known reach the host byte for byte.
        RawCase{"a list in code page 1252",
                "1\r\nC:\\K\xF6ln\\a.prt C:\\K\xF6ln\\a.vtc\r\n",
                {{0, linkedOne("C:\\K\xF6ln\\a.vtc", "a.prt")}}},
        RawCase{"a list in code page 1251",
                "1\r\nC:\\" + kMoscow1251 + "\\a.prt C:\\" + kMoscow1251 + "\\a.vtc\r\n",
                // In code page 932 its last byte before the backslash leads a
                // character, whose trail byte the backslash then is.
                {{932, linkedOne("C:\\" + kMoscow1251 + "\\a.vtc", kMoscow1251 + "\\a.prt")},
                 {0, linkedOne("C:\\" + kMoscow1251 + "\\a.vtc", "a.prt")}}},
        // Only a double-byte code page keeps the trail byte 0x5C out of the separators.
        RawCase{"a list in code page 932",
                "1\r\n" + kJapaneseFolder + "\x95\\.prt " + kJapaneseFolder + "\x95\\.vtc\r\n",
                {{932, linkedOne(kJapaneseFolder + "\x95\\.vtc", "\x95\\.prt")},
                 {0, linkedOne(kJapaneseFolder + "\x95\\.vtc", ".prt")}}},
        RawCase{"UTF-8 with a mark and an invalid sequence",
                "\xEF\xBB\xBF"
                "2\nC:\\K\xF6ln\\a.prt C:\\a.vtc\nC:\\b.prt C:\\b.vtc\n",
                {{0, kSecondLinked}}},
        // Beyond U+10FFFF: no UTF-8 lead byte.
        RawCase{"UTF-8 with a mark and the lead byte F5",
                "\xEF\xBB\xBF"
                "2\nC:\\\xF5\x80\x80\x80.prt C:\\a.vtc\nC:\\b.prt C:\\b.vtc\n",
                {{0, kSecondLinked}}},
        RawCase{"UTF-8 with a mark and the lead byte F6",
                "\xEF\xBB\xBF"
                "2\nC:\\\xF6\x80\x80\x80.prt C:\\a.vtc\nC:\\b.prt C:\\b.vtc\n",
                {{0, kSecondLinked}}},
        RawCase{"UTF-8 with a mark and the lead byte F7",
                "\xEF\xBB\xBF"
                "2\nC:\\\xF7\xBF\xBF\xBF.prt C:\\a.vtc\nC:\\b.prt C:\\b.vtc\n",
                {{0, kSecondLinked}}},
        RawCase{"UTF-8 with a mark and a token that ends inside a sequence",
                "\xEF\xBB\xBF"
                "2\nC:\\a.prt C:\\b\xC3\nC:\\b.prt C:\\b.vtc\n",
                {{0, kSecondLinkedFirstVtcUnread}}},
        // Not UTF-8 once cut: read in the code page, as a list cut at its end is.
        RawCase{"UTF-8 without a mark cut by a Ctrl+Z inside a sequence",
                "1\r\nK\xC3\xB6ln.prt b\xC3\x1A",
                {{0,
                  {joined({{"Number of PRT-VTC pairs: 1"},
                           linked("b\xC3", "K\xC3\xB6ln.prt"),
                           account(1, 1),
                           {kSucceeded}}),
                   {{"C:\\Studie\\lists\\b\xC3", "K\xC3\xB6ln.prt"}}}}}},
        RawCase{"UTF-16 LE with an unpaired high surrogate",
                utf16Units(withUnit(u"\uFEFF2\r\nC:\\a", 0xD800,
                                    u".prt C:\\a.vtc\r\nC:\\b.prt C:\\b.vtc\r\n"),
                           false),
                {{0, kSecondLinked}}},
        // The unit after the surrogate is kept: the pair is skipped whole, and
        // the later paths do not shift.
        RawCase{"UTF-16 LE with an unpaired high surrogate before a space",
                utf16Units(withUnit(u"\uFEFF2\r\nC:\\a", 0xD800,
                                    u" C:\\a.vtc\r\nC:\\b.prt C:\\b.vtc\r\n"),
                           false),
                {{0, kSecondLinked}}},
        RawCase{
            "UTF-16 LE with an unpaired high surrogate before a line break",
            utf16Units(withUnit(u"\uFEFF2\nC:\\a.prt C:\\a", 0xD800, u"\nC:\\b.prt C:\\b.vtc\n"),
                       false),
            {{0, kSecondLinkedFirstVtcUnread}}},
        RawCase{"UTF-16 BE with an unpaired low surrogate",
                utf16Units(withUnit(u"2\nC:\\a.prt C:\\a", 0xDC00, u".vtc\nC:\\b.prt C:\\b.vtc\n"),
                           true),
                {{0, kSecondLinkedFirstVtcUnread}}},
        RawCase{
            "UTF-16 whose last byte has no partner",
            utf16Units(u"\uFEFF1\nC:\\a.prt C:\\a.vtc", false) + "x",
            {{0,
              {joined({{"Number of PRT-VTC pairs: 1", kMalformed}, account(0, 1, {"1"})}), {}}}}}));

// An 8-bit list whose first path that is not ASCII comes after the reader's
// first buffer, and that goes on past the second: the encoding is decided from
// the whole list, and reading goes on where it was, every pair once and in
// order.
class ListsAcrossBuffers : public ListInMemory, public testing::WithParamInterface<int> {};

TEST_P(ListsAcrossBuffers, AreReadOnceInOrder) {
    const int missingPairs = GetParam();
    // ö has to exist in the host's code page for the pair in the middle to be linked, so the test
    // runs for these two and is skipped elsewhere.
    const std::map<unsigned, std::string> koelnInHost = {{kUtf8, "Köln"}, {1252, "K\xF6ln"}};
    const auto koeln = koelnInHost.find(hostCodePage());
    if (koeln == koelnInHost.end()) {
        GTEST_SKIP() << "not a case for code page " << hostCodePage();
    }
    std::string pairs;
    Lines expectedLinks;
    Saves expectedSaves;
    int count = 0;
    // A pair in folder listed, which the host gets as inHost; only the VTC
    // path's folder shows in what the host sees.
    auto add = [&](const std::string &listed, const std::string &inHost) {
        // Counted up first, so numbers start at 1. The number goes into both file names, which
        // makes a pair that is lost, repeated or out of order show up in the comparison.
        ++count;
        const std::string number = std::to_string(count);
        // The long folder is used for the VTC path alone. A short PRT folder keeps the start of
        // the long name before the end of the second buffer.
        const std::string prtFolder = listed.size() > 100 ? "prt" : listed;
        pairs += prtFolder + "\\p" + number + ".prt " + listed + "\\v" + number + ".vtc\r\n";
        // The log shows the VTC path as listed, while the save below has the list's folder in
        // front and the host's separators.
        const Lines lines = linked(inHost + "\\v" + number + ".vtc", "p" + number + ".prt");
        expectedLinks.insert(expectedLinks.end(), lines.begin(), lines.end());
        expectedSaves.emplace_back("C:\\Studie\\lists\\" +
                                       hostSeparated(inHost + "\\v" + number + ".vtc"),
                                   "p" + number + ".prt");
    };
    // Fills the first buffer with ASCII and 100 bytes more. A decision made from that buffer alone
    // would see ASCII only, choose the host's code page, and under 1252 pass on the two UTF-8
    // bytes of ö as two characters.
    while (pairs.size() < kListReadBuffer + 100) {
        add("ascii", "ascii");
    }
    add("Köln", koeln->second);
    // Stops less than one short pair beyond the point 100 bytes before the second buffer's end.
    // The count line and the long pair's PRT path add a few tens of bytes, so the 200 x's begin
    // before that end and run across it.
    while (pairs.size() < 2 * kListReadBuffer - 100) {
        add("ascii", "ascii");
    }
    // Reading resumes at the end of the second buffer, inside this pair's
    // VTC folder name: a byte read twice or lost there changes the path.
    const std::string longName(200, 'x');
    add(longName, longName);
    // One more pair after the boundary shows that reading goes on in step once the long name is
    // done.
    add("ascii", "ascii");
    // The count line may promise more than the list holds. With 300 pairs and 2 missing it says
    // 302, and the log must then report an end after 300 of 302 pairs.
    const int listed = count + missingPairs;
    Lines expectedLog =
        joined({{"Number of PRT-VTC pairs: " + std::to_string(listed)}, expectedLinks});
    if (missingPairs > 0) {
        expectedLog.push_back("The PRT-VTC file list ends after " + std::to_string(count) + " of " +
                              std::to_string(listed) + " pairs.");
    }
    // The order is that of the log: count, links, the early end if there is one, the account, and
    // kSucceeded when no pair is missing.
    expectedLog = joined({expectedLog, account(count, listed)});
    if (missingPairs == 0) {
        expectedLog.emplace_back(kSucceeded);
    }

    // The count line is put in front last, as the number is not known until the pairs are built.
    // It moves them by a few bytes, which the margins of 100 above allow for.
    expectView(run(std::to_string(listed) + "\r\n" + pairs), {expectedLog, expectedSaves});
}

INSTANTIATE_TEST_SUITE_P(AllPairsOrTwoMissing, ListsAcrossBuffers, testing::Values(0, 2));

// How the encoding is decided from the list's first bytes.
struct DecisionCase {
    const char *description;
    // The UTF-16 rows without a mark give their length, 4, because a string made from a bare
    // literal ends at the first zero byte, and those zeros are what tells UTF-16 from ASCII.
    std::string bytes;
    ListEncoding expected;
};

std::ostream &operator<<(std::ostream &out, const DecisionCase &c) {
    return out << c.description;
}

class EncodingDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(EncodingDecision, FollowsTheFirstBytes) {
    const DecisionCase &c = GetParam();
    MemoryByteSource source(c.bytes.data(), c.bytes.size());
    ListEncoding encoding = ListEncoding::HostCodePage;
    // The source is read here to decide, and the same source is read again below, so it must come
    // back at its start.
    ASSERT_TRUE(decideListEncoding(source, encoding));
    EXPECT_EQ(encoding, c.expected);
    unsigned char first = 0;
    std::size_t count = 0;
    // An empty list has no first byte to read again; for it the decision alone is checked.
    if (!c.bytes.empty()) {
        // The start means before any mark: for the UTF-16 LE mark the byte read here must be FF,
        // not the first character after it.
        ASSERT_EQ(source.read(&first, 1, count), SourceRead::Bytes) << "rewound to the start";
        // char may be signed, in which case FF would be -1 and differ from the 255 in first; the
        // cast makes both sides unsigned.
        EXPECT_EQ(first, static_cast<unsigned char>(c.bytes[0]));
    }
}

// Valid UTF-8 whose first multi-byte sequence straddles the reader's buffer.
std::string multiByteAcrossTheBuffer() {
    // Two bytes and kListReadBuffer - 3 letters make kListReadBuffer - 1, so C3, the first byte of
    // ö, is the last in the buffer and B6 the first in the next. A check that forgot its state
    // between reads would call this list invalid.
    return "1 " + std::string(kListReadBuffer - 3, 'a') + "ö";
}

// The rows show an order of rules. A mark decides even before invalid text; without one, zero
// bytes beside ASCII mean UTF-16; then text that is valid and has a multi-byte sequence is UTF-8.
// The rest, ASCII and an empty list included, is in the host's code page. Valid is strict: C0 AF
// is a long form of a slash, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000. The
// check ends at a Ctrl+Z, so F6 after it does not count, but a sequence it cuts does.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingDecision,
    testing::Values(
        DecisionCase{"UTF-16 LE mark",
                     "\xFF\xFE"
                     "1\0",
                     ListEncoding::Utf16LittleEndian},
        DecisionCase{"UTF-16 BE mark",
                     "\xFE\xFF\0"
                     "1",
                     ListEncoding::Utf16BigEndian},
        DecisionCase{"UTF-8 mark",
                     "\xEF\xBB\xBF"
                     "1",
                     ListEncoding::Utf8},
        DecisionCase{"UTF-8 mark before invalid text",
                     "\xEF\xBB\xBF"
                     "1 \xF6",
                     ListEncoding::Utf8},
        DecisionCase{"UTF-16 LE without a mark", std::string("1\0\n\0", 4),
                     ListEncoding::Utf16LittleEndian},
        DecisionCase{"UTF-16 BE without a mark",
                     std::string("\0"
                                 "1\0\n",
                                 4),
                     ListEncoding::Utf16BigEndian},
        DecisionCase{"ASCII only", "2\na.prt a.vtc", ListEncoding::HostCodePage},
        DecisionCase{"an empty list", "", ListEncoding::HostCodePage},
        DecisionCase{"valid UTF-8", "1 K\xC3\xB6ln.prt a.vtc", ListEncoding::Utf8},
        DecisionCase{"a four-byte sequence", "1 \xF0\x9F\x98\x80.prt", ListEncoding::Utf8},
        DecisionCase{"code page 1252", "1 K\xF6ln.prt a.vtc", ListEncoding::HostCodePage},
        DecisionCase{"UTF-8, then one invalid byte", "1 \xC3\xB6 \xF6", ListEncoding::HostCodePage},
        DecisionCase{"a sequence cut off at the end", "1 \xE2\x82", ListEncoding::HostCodePage},
        DecisionCase{"an overlong form", "1 \xC0\xAF", ListEncoding::HostCodePage},
        DecisionCase{"an encoded surrogate", "1 \xED\xA0\x80", ListEncoding::HostCodePage},
        DecisionCase{"beyond U+10FFFF", "1 \xF4\x90\x80\x80", ListEncoding::HostCodePage},
        DecisionCase{"continuation bytes at the top of their range", "1 \xD0\xBF\xC3\xBF\xC2\xBF",
                     ListEncoding::Utf8},
        DecisionCase{"the lead byte F5", "1 \xF5\x80\x80\x80", ListEncoding::HostCodePage},
        DecisionCase{"the lead byte F6", "1 \xF6\x80\x80\x80", ListEncoding::HostCodePage},
        DecisionCase{"the lead byte F7", "1 \xF7\xBF\xBF\xBF", ListEncoding::HostCodePage},
        DecisionCase{"a sequence cut by a Ctrl+Z", "1\r\nK\xC3\xB6ln.prt b\xC3\x1A",
                     ListEncoding::HostCodePage},
        DecisionCase{"UTF-8 up to a Ctrl+Z, anything after it", "1 \xC3\xB6\x1A\xF6",
                     ListEncoding::Utf8},
        DecisionCase{"a sequence across the first buffer", multiByteAcrossTheBuffer(),
                     ListEncoding::Utf8}));

// A plain TEST, since it needs no parameter. The parameterized suite runs under the prefix Cases/,
// so the shared name does not clash.
TEST(EncodingDecision, FailsWhenTheSourceFails) {
    FailingByteSource source("1 a.prt a.vtc", 5);
    ListEncoding encoding = ListEncoding::HostCodePage;
    // A failed read must not pass for the end of the list: the text is ASCII, so taking it as
    // ended would give a decision, the host's code page, for a list not fully read.
    EXPECT_FALSE(decideListEncoding(source, encoding));
}

} // namespace
