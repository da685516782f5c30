// What the list tool says when opened alone, when given what is no list, and
// what to do after a dropped list.
#include "prtvtc_list/first_steps.h"
#include "prtvtc_list/text_wrap.h"
#include "prtvtc_list/tool_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Lines a console window 80 columns wide shows whole.
void expectFitsAConsole(const std::string &text) {
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); start < text.size();
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(columnsOf(line), kConsoleWidth) << line;
        if (end == std::string::npos) {
            break;
        }
    }
}

TEST(Commands, OpenedAloneItSaysHowToUseIt) {
    for (const bool window : {true, false}) {
        const std::string text = introduction(window);
        for (const char *said :
             {"prtvtc-list make FOLDER", "prtvtc-list check LIST", "prtvtc-list protocols FOLDER",
              "prtvtc-list FOLDER", "A path with a space goes in double quotes"}) {
            EXPECT_NE(text.find(said), std::string::npos) << said;
        }
        // A drop is what a window of its own is for; at a prompt there is none.
        for (const char *said : {"Drop a study folder onto this program", "Drop a list onto it"}) {
            EXPECT_EQ(text.find(said) != std::string::npos, window) << said;
        }
        expectFitsAConsole(text);
    }
}

TEST(Commands, ADropSaysWhatToDropAndWhatComesNext) {
    struct Row {
        const char *name;
        const char *kind; // nullptr: it may be a list
    };
    const Row rows[] = {
        {"run1.prt", "a PRT file"},
        {"RUN1.PRT", "a PRT file"},
        {"run5.prt.txt", "a PRT file"},
        {"sub-01_task-a_bold.vtc", "a VTC file"},
        {"anatomy.vmr", "a VMR file"},
        {"sub-01_task-a_events.tsv", "a BIDS events file"},
        {"prtvtcfilelist.txt", nullptr},
        {"list", nullptr},
        {"prt", nullptr},
    };
    for (const Row &row : rows) {
        const std::string message = notADropMessage(row.name);
        if (row.kind == nullptr) {
            EXPECT_EQ(message, "") << row.name;
            continue;
        }
        // Explorer drops files onto a program; elsewhere the command is typed.
        const std::string instead =
            takesDroppedFiles() ? "drop the study's folder onto prtvtc-list"
                                : "prtvtc-list FOLDER, with the study's folder, makes its list";
        std::string unwrapped = message;
        std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
        EXPECT_EQ(unwrapped.rfind(std::string(row.name) + " is " + row.kind + ": " + instead, 0),
                  0U)
            << message;
        expectFitsAConsole(message);
    }
    const std::string list = "C:\\Studies\\Faces\\prtvtcfilelist.txt";
    const std::string ready = stepAfterDrop(list, 0, "Faces");
    EXPECT_EQ(ready.rfind("Next: in the host, open the VMR document", 0), 0U) << ready;
    EXPECT_NE(ready.find("\"Protocol to VTC linker\""), std::string::npos) << ready;
    EXPECT_EQ(ready.substr(ready.size() - list.size()), list);
    expectFitsAConsole(ready);
    // What to do after a list with problems: dropped onto the program (a
    // console of its own), drop it again; typed, as here, type the command
    // again with the path as given, in quotes where a shell would split it.
    struct Given {
        const char *path;
        const char *typed;
    };
    const Given given[] = {
        {"Faces", "  prtvtc-list Faces\n"},
        {"../lab 2", "  prtvtc-list \"../lab 2\"\n"},
        {"tab\tbed/list.txt", "  prtvtc-list \"tab\tbed/list.txt\"\n"},
    };
    for (const Given &row : given) {
        const std::string mend = stepAfterDrop(list, 1, row.path);
        EXPECT_EQ(mend, hasConsoleOfItsOwn() ? "Mend what is named above, then drop it onto "
                                               "prtvtc-list again. The list:\n" +
                                                   list
                                             : "Mend what is named above, then run it again:\n" +
                                                   std::string(row.typed) + "The list: " + list);
        expectFitsAConsole(mend);
    }
}

} // namespace
