// check on a list whose reading fails part-way.
#include "prtvtc_list/check/check_command.h"
#include "tests/support/list_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// A list whose reading fails part-way is no list check can vouch for: exit 2,
// with what was read, wherever the failure comes.
TEST(CheckCommand, StopsWithStatus2WhenReadingFails) {
    const std::string three = "3\r\na.prt a.vtc\r\nb.prt b.vtc\r\nc.prt c.vtc\r\n";
    const std::string one = "1\r\na.prt a.vtc\r\n";
    struct Row {
        const std::string &list;
        std::size_t failAt;
        const char *complaint;
    };
    // A pair cut short is not counted: failing at byte 37, two characters into c.vtc, leaves 2 of
    // 3. At size() every pair is in and the failure comes in place of the end, which still must
    // not pass for a complete list.
    const Row rows[] = {
        {three, 0, "prtvtc-list: Not able to read the PRT-VTC file list. (list.txt)\n"},
        {three, three.find("b.prt"),
         "prtvtc-list: reading the list failed after 1 of 3 pairs (list.txt)\n"},
        {three, three.find("c.vtc") + 2,
         "prtvtc-list: reading the list failed after 2 of 3 pairs (list.txt)\n"},
        {three, three.size(),
         "prtvtc-list: reading the list failed after its 3 counted pairs (list.txt)\n"},
        {one, one.size(),
         "prtvtc-list: reading the list failed after its 1 counted pair (list.txt)\n"},
    };
    for (const Row &row : rows) {
        FailingByteSource source(row.list, row.failAt);
        CheckOptions options;
        options.list = "list.txt";
        // Both captures end before the first EXPECT, since GoogleTest prints its failures to
        // stdout, where a running capture would swallow them.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = checkList(source, "/no/such/folder/list.txt", options);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << row.failAt;
        EXPECT_EQ(err, row.complaint) << row.failAt;
        EXPECT_EQ(out.find("ready"), std::string::npos) << "no account of a list half read";
    }
}

} // namespace
