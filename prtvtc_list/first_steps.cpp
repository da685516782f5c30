/*
 * Composes what the tool says to a newcomer and returns it as text, printing nothing itself. The
 * wording follows how the program was reached: a drop is described where files can be dropped or
 * the console is the program's own, a typed command elsewhere. notADropMessage and stepAfterDrop
 * wrap their text to the console's width, while introduction carries its own line breaks.
 */
#include "prtvtc_list/first_steps.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/text_wrap.h"
#include "prtvtc_list/tool_platform.h"

#include <filesystem>

namespace {

// What a file dropped onto the program is by its name, said of a file that
// is surely no list.
const char *kindOfFile(const std::string &name) {
    // .prt.txt must be named here, because a plain .txt may be a list and gets nullptr, as does
    // any name not tested below.
    if (endsWithFolded(name, ".prt") || endsWithFolded(name, ".prt.txt")) {
        return "a PRT file";
    }
    if (endsWithFolded(name, ".vtc")) {
        return "a VTC file";
    }
    if (endsWithFolded(name, ".vmr")) {
        return "a VMR file";
    }
    return endsWithFolded(name, "_events.tsv") ? "a BIDS events file" : nullptr;
}

} // namespace

std::string introduction(bool inAWindowOfItsOwn) {
    const std::string folder = exampleStudyFolder();
    // A sibling of the example folder: /data/Study1 would give /data/My Study. The folder must not
    // end in a slash, or parent_path would drop just that.
    const std::string withASpace =
        (std::filesystem::u8path(folder).parent_path() / "My Study").u8string();
    std::string text = "prtvtc-list makes and checks the PRT-VTC lists that the Protocol to VTC "
                       "linker\nplugin reads, and writes PRT files from BIDS events files.\n\n";
    if (inAWindowOfItsOwn) {
        text += "Drop a study folder onto this program: it makes the folder's list\n"
                "(prtvtcfilelist.txt), checks it, and opens a page that draws each run's\n"
                "protocol. Drop a list onto it: it checks the list.\n\n"
                "From a command prompt, in this program's folder:\n";
    }
    // folder stands here without quotes, so the example holds only while exampleStudyFolder
    // returns a path with no space.
    return text +
           "  prtvtc-list make FOLDER       pairs each VTC file with its PRT file: the list\n"
           "  prtvtc-list check LIST        says which pairs the plugin would not link\n"
           "  prtvtc-list report LIST       draws each pair's protocol in a web page\n"
           "  prtvtc-list protocols FOLDER  writes PRT files from BIDS events files\n"
           "  prtvtc-list FOLDER            makes FOLDER's list, checks it, writes its page\n"
           "  prtvtc-list --help            tells more\n"
           "\n"
           "For example:\n  prtvtc-list make " +
           folder + "\nA path with a space goes in double quotes:\n  prtvtc-list make \"" +
           withASpace + "\"\n";
}

std::string notADropMessage(const std::string &name) {
    const char *kind = kindOfFile(name);
    if (kind == nullptr) {
        return {};
    }
    const std::string instead =
        takesDroppedFiles()
            ? "drop the study's folder onto prtvtc-list to make its list of PRT-VTC pairs, or a "
              "list (a .txt file) to check it"
            : "prtvtc-list FOLDER, with the study's folder, makes its list of PRT-VTC pairs; "
              "prtvtc-list LIST, with a list (a .txt file), checks it";
    return wrappedText(name + " is " + kind + ": " + instead, kConsoleWidth);
}

// list is the file to pick in the host, while given is what the user handed over, perhaps the
// folder it was made from, and so what has to be given again.
std::string stepAfterDrop(const std::string &list, int status, const std::string &given) {
    // Dropped onto the program, it is dropped again; typed, the command to
    // type again, on a line of its own, with the path as a shell takes it.
    const std::string again =
        hasConsoleOfItsOwn()
            ? "drop it onto prtvtc-list again. "
            : "run it again:\n  prtvtc-list " +
                  (given.find_first_of(" \t") == std::string::npos ? given : "\"" + given + "\"") +
                  "\n";
    // Any status but 0 asks for mending first. Both forms of again end in a space or a line break,
    // so "The list:" can follow directly.
    const std::string step =
        status == 0 ? "Next: in the host, open the VMR document that these runs belong to, run "
                      "the plugin \"Protocol to VTC linker\" and pick this list: " +
                          list
                    : "Mend what is named above, then " + again + "The list: " + list;
    return wrappedText(step, kConsoleWidth);
}
