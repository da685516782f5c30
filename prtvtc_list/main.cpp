// prtvtc-list: makes and checks the PRT-VTC lists that the Protocol to VTC
// linker reads, outside the host, with the plugin's own reader. Each command
// defines its options and runs in its own folder; here the command line is
// handed to the one it names.
#include "prtvtc_list/check/check_command_line.h"
#include "prtvtc_list/command_names.h"
#include "prtvtc_list/first_steps.h"
#include "prtvtc_list/given_alone.h"
#include "prtvtc_list/help_format.h"
#include "prtvtc_list/make/make_command_line.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/parse_failure.h"
#include "prtvtc_list/protocols/protocols_command_line.h"
#include "prtvtc_list/report/report_command_line.h"
#include "prtvtc_list/tool_platform.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program's own options and help, made before its commands: a command
// takes the formatter when it is added.
struct Program {
    // The help texts are wrapped by HelpFormatter to the console's width; a
    // line break in them ends a paragraph.
    CLI::App app{"Makes and checks PRT-VTC lists for the Protocol to VTC linker, and writes PRT "
                 "files from BIDS events files.",
                 "prtvtc-list"};
    Program() {
        app.formatter(std::make_shared<HelpFormatter>());
        // The program has no options that begin with '/': on Windows, /Studies/Faces is a path.
        app.allow_windows_style_options(false);
        app.set_version_flag("--version,-V", std::string("prtvtc-list ") + kProjectVersion);
        app.require_subcommand(1);
        app.footer("prtvtc-list FOLDER makes a list of FOLDER, checks it and writes its page (see "
                   "report); prtvtc-list LIST checks LIST. prtvtc-list help COMMAND tells more of "
                   "a command. A path with a space goes "
                   "in double quotes.\nThe user guide: USER-GUIDE.html or USER-GUIDE.txt in the "
                   "package.");
    }
};

// The commands in the order the help lists them.
struct CommandLine : Program {
    CheckCommandLine check{app};
    MakeCommandLine make{app};
    ProtocolsCommandLine protocols{app};
    ReportCommandLine report{app};

    int runTheOneGiven() {
        if (check.given()) {
            return check.run();
        }
        if (protocols.given()) {
            return protocols.run();
        }
        if (report.given()) {
            return report.run();
        }
        return make.run();
    }
};

int runCommandLine(std::vector<std::string> arguments) {
    // Double-clicked, with nothing to work on and no prompt to type a command
    // at; or typed alone at a prompt: what it is and how to use it.
    if (arguments.empty() && (hasConsoleOfItsOwn() || isTerminal(stdout))) {
        say(introduction(hasConsoleOfItsOwn()));
        return 0;
    }
    const bool firstIsWord = !arguments.empty() && arguments[0].rfind('-', 0) != 0;
    if (firstIsWord && !isCommandName(arguments[0])) {
        std::error_code error;
        if (arguments.size() == 1 &&
            std::filesystem::exists(std::filesystem::u8path(arguments[0]), error)) {
            return runGivenAlone(arguments[0]);
        }
        if (isUnquotedPath(arguments)) {
            complain(unquotedPathMessage(arguments));
            return 2;
        }
        complain(unknownCommandMessage(arguments[0]));
        return 2;
    }
    // "help make" is "make --help"; "help" alone, "--help".
    if (firstIsWord && arguments[0] == "help") {
        arguments.erase(arguments.begin());
        arguments.resize(std::min<std::size_t>(arguments.size(), 1));
        if (!arguments.empty() && !isCommandName(arguments[0])) {
            complain(unknownCommandMessage(arguments[0]));
            return 2;
        }
        arguments.emplace_back("--help");
    }
    CommandLine line;
    std::vector<std::string> lastFirst(arguments.rbegin(), arguments.rend()); // as CLI11 takes them
    try {
        line.app.parse(lastFirst);
    } catch (const CLI::ParseError &parseError) {
        return parseFailure(line.app, parseError, arguments);
    }
    return line.runTheOneGiven();
}

int runGuarded(int argc, char **argv) {
    try {
        return runCommandLine(commandLineArguments(argc, argv));
    } catch (const std::exception &error) {
        complain(error.what());
    } catch (...) {
        complain("an unexpected error");
    }
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    const int status = runGuarded(argc, argv);
    // A window opened for this program alone closes when it ends: let the
    // user read it first.
    if (hasConsoleOfItsOwn()) {
        say("Press Enter to close this window.");
        static_cast<void>(std::getchar());
    }
    return status;
}
