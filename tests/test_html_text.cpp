// The report page's text: what is escaped, and numbers as people read them.
#include "prtvtc_list/report/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReportText, WritesNumbersWithAtMostThreeDecimals) {
    struct Row {
        double value;
        const char *written;
    };
    const Row rows[] = {
        {0, "0"},
        {4, "4"},
        {12.5, "12.5"},
        {0.001, "0.001"},
        {356.992, "356.992"},
        {12.919, "12.919"}, // 12918.999... thousandths
        {0.0004, "0"},      // rounds to nothing
        {-0.0004, "0"},     // and never to "-0"
        {-3.25, "-3.25"},
        {999.9996, "1000"}, // rounding carries into the whole number
        {2.0005, "2.001"},  // a half rounds away from zero
        {1e15, "1000000000000000"},
        {1e17, "100000000000000000"}, // beyond exact thousandths
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.written);
        EXPECT_EQ(decimal(row.value), row.written);
        std::string page = "x=";
        appendDecimal(page, row.value);
        EXPECT_EQ(page, std::string("x=") + row.written);
    }
}

TEST(ReportText, EscapesWhatMarkupWouldTakeForItsOwn) {
    EXPECT_EQ(escaped("sub-01/func/run 1.prt"), "sub-01/func/run 1.prt");
    EXPECT_EQ(escaped("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&#39;d");
    EXPECT_EQ(escaped("K\xC3\xB6ln & \xE7\xA0\x94\xE7\xA9\xB6"),
              "K\xC3\xB6ln &amp; \xE7\xA0\x94\xE7\xA9\xB6");
    std::string page = "<p>";
    appendEscaped(page, "&");
    EXPECT_EQ(page, "<p>&amp;");
}

TEST(ReportText, PutsAPlaceToBreakAfterEachSeparatorOfAPath) {
    struct Row {
        const char *text;
        const char *written;
    };
    const Row rows[] = {
        {"sub-01/func/run1_3DMCTS.vtc", "sub-<wbr>01/<wbr>func/<wbr>run1_<wbr>3DMCTS.vtc"},
        {"C:\\R&D <x>\\a.prt", "C:\\<wbr>R&amp;D &lt;x&gt;\\<wbr>a.prt"},
        {"/a/", "/<wbr>a/"}, // none after the last
        {"plain words.", "plain words."},
        {"", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(breakable(row.text), row.written);
    }
}

} // namespace
