// prtvtc-list: makes and checks the PRT-VTC lists that the Protocol to VTC
// linker reads, outside the host, with the plugin's own reader.
#include "prtvtc_list/check/check_command.h"
#include "prtvtc_list/command_names.h"
#include "prtvtc_list/first_steps.h"
#include "prtvtc_list/help_format.h"
#include "prtvtc_list/make/make_command.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/protocols/protocols_command.h"
#include "prtvtc_list/report/report_command.h"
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

namespace fs = std::filesystem;

namespace {

// The help texts are wrapped by HelpFormatter to the console's width; a
// line break in them ends a paragraph.
struct CommandLine {
    CLI::App app{"Makes and checks PRT-VTC lists for the Protocol to VTC linker, and writes PRT "
                 "files from BIDS events files.",
                 "prtvtc-list"};
    CheckOptions check;
    MakeOptions make;
    ProtocolsOptions protocols;
    ReportOptions report;
    // --report of check and make: the page of the list they checked or made.
    bool checkReport = false;
    bool makeReport = false;
    CLI::App *checkCommand = nullptr;
    CLI::App *makeCommand = nullptr;
    CLI::App *protocolsCommand = nullptr;
    CLI::App *reportCommand = nullptr;

    void addCheckCommand();
    void addMakeCommand();
    void addProtocolsCommand();
    void addReportCommand();

    CommandLine();
};

// Where a BIDS dataset's files of ours go, in this system's paths.
std::string derivativeFolder(const char *dataset) {
    return (fs::path(dataset) / "derivatives" / "prtvtc-list").u8string();
}

// "Example:" and a command on a line of its own, in this system's paths.
std::string example(const std::string &command, const fs::path &underTheFolder = {}) {
    const fs::path folder = fs::u8path(exampleStudyFolder());
    const fs::path path = underTheFolder.empty() ? folder : folder / underTheFolder;
    return "Example:\n  prtvtc-list " + command + " " + path.u8string();
}

CommandLine::CommandLine() {
    // Help fits a console 80 columns wide; subcommands take the formatter when made.
    app.formatter(std::make_shared<HelpFormatter>());
    // The program has no options that begin with '/': on Windows, /Studies/Faces is a path.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version,-V", std::string("prtvtc-list ") + kProjectVersion);
    app.require_subcommand(1);
    app.footer("prtvtc-list FOLDER makes a list of FOLDER, checks it and writes its page (see "
               "report); prtvtc-list LIST checks LIST. prtvtc-list help COMMAND tells more of a "
               "command. A path with a space goes "
               "in double quotes.\nThe user guide: USER-GUIDE.html or USER-GUIDE.txt in the "
               "package.");
    addCheckCommand();
    addMakeCommand();
    addProtocolsCommand();
    addReportCommand();
}

void CommandLine::addCheckCommand() {
    checkCommand = app.add_subcommand(
        "check", "Reports every pair of LIST that the plugin would not link, and why.\nExit "
                 "status 0 when every pair is ready, 1 when anything needs you, 2 when LIST "
                 "cannot be read as a list.");
    checkCommand->footer(example("check", "prtvtcfilelist.txt"));
    checkCommand->add_option("LIST", check.list, "The PRT-VTC list file")
        ->required()
        ->type_name("");
    checkCommand->add_flag("--verbose,-v", check.verbose, "Also list the pairs that are ready");
    checkCommand->add_flag("--report", checkReport,
                           "Also write the report page, LIST's name with .html (see report)");
}

void CommandLine::addMakeCommand() {
    makeCommand = app.add_subcommand(
        "make", "Pairs every VTC file under FOLDER with its PRT file and writes the list. A PRT "
                "file is given to a VTC file only when everything that tells it apart (each piece "
                "of its name, each folder that says whose it is) is in the VTC file's path; what "
                "cannot be told is left out, with the reason.\nExit status 0 when every VTC file "
                "was paired, 1 when some were left out, 2 on an error (no list is written then).");
    makeCommand->footer(example("make") +
                        "\n\nWhich PRT file each VTC file gets, and why one is left out: the user "
                        "guide's section \"Which PRT file a VTC file gets\"; where make cannot "
                        "read your names, say how they go (--vtc-pattern "
                        "\"VTC/{subject}/{task}_run{run}.vtc\" with --prt-pattern "
                        "\"PRT/{subject}_{task}.prt\"): \"When make cannot read your names\".");
    makeCommand->add_option("FOLDER", make.folder, "The study's folder")->required()->type_name("");
    makeCommand->add_option("--prt", make.prt, "Pair every VTC file with this one PRT file")
        ->type_name("FILE");
    makeCommand
        ->add_option("--output,-o", make.output,
                     "The list to write, a .txt file; a relative path, a name alone or with "
                     "folders, is taken from FOLDER, or in a BIDS dataset from " +
                         derivativeFolder("FOLDER") +
                         " (default: prtvtcfilelist.txt); a list it replaces is kept as LIST.bak")
        ->type_name("LIST")
        ->option_text("LIST");
    makeCommand
        ->add_option("--include", make.filter.include,
                     "Take only VTC files whose path under FOLDER matches GLOB: * and ? within a "
                     "folder's name, ** across folders; without a /, the file's name "
                     "(repeatable)")
        ->type_name("GLOB");
    makeCommand
        ->add_option("--exclude", make.filter.exclude,
                     "Leave out VTC files whose path matches GLOB (repeatable)")
        ->type_name("GLOB");
    makeCommand
        ->add_option_function<std::string>(
            "--split-by",
            [this](const std::string &by) {
                make.splitBy = by == "subject" ? SplitBy::Subject : SplitBy::Session;
            },
            "KIND is subject or session: a list for each, prtvtcfilelist.txt in its folder (in "
            "a BIDS dataset, at its folder's place under " +
                derivativeFolder("FOLDER") +
                "), since every run of a list is linked to the one VMR document open in the host "
                "(not with --output)")
        ->check(CLI::IsMember({"subject", "session"}))
        ->excludes("--output")
        // The kind alone: CLI11 would add the values and what it excludes.
        ->option_text("KIND");
    // How the study names its files, where make cannot read it (templates/).
    makeCommand
        ->add_option("--vtc-pattern", make.vtcPatterns,
                     "How the runs are named, where make cannot read it: a path below FOLDER "
                     "with / between folders, {NAME} for a field (subject, session, task, run or "
                     "any), * for any text within a name, ** for any folders; with "
                     "--prt-pattern, kept in prtvtc-list.patterns beside the list for the next "
                     "make (repeatable: a second naming)")
        ->type_name("TEMPLATE");
    makeCommand
        ->add_option("--prt-pattern", make.prtPatterns,
                     "How the PRT files are named, with fields of the --vtc-pattern before it: "
                     "each run gets the PRT file whose fields equal its own (run1 is run01)")
        ->type_name("TEMPLATE");
    makeCommand->add_flag("--absolute", make.absolute,
                          "Absolute paths (default: relative to the list's folder)");
    makeCommand->add_flag("--verbose,-v", make.verbose,
                          "A line for every pair and every VTC file left out, and the folders "
                          "not searched (hidden, or reached again through a link)");
    makeCommand->add_flag("--explain", make.explain,
                          "A line for every pair with each word of its PRT file's path and "
                          "where the VTC file's path holds it");
    makeCommand->add_flag("--report", makeReport,
                          "Also check the list and write its report page, the list's name with "
                          ".html (see report)");
}

void CommandLine::addReportCommand() {
    reportCommand = app.add_subcommand(
        "report", "Writes one web page about LIST that draws the protocol each pair's run will "
                  "get: check's verdict for each pair, its PRT file as coloured intervals on a "
                  "time axis, the runs of a task one under another on one scale, and in words "
                  "what differs between them. The page needs nothing else to open.\nExit status "
                  "0 when every pair is ready and no run differs, 1 when anything needs you, 2 "
                  "on an error (no page is written then).");
    reportCommand->footer(example("report", "prtvtcfilelist.txt") + "\nwrites " +
                          (fs::u8path(exampleStudyFolder()) / "prtvtcfilelist.html").u8string() +
                          ", the list's name with .html");
    reportCommand->add_option("LIST", report.list, "The PRT-VTC list file")
        ->required()
        ->type_name("");
    reportCommand
        ->add_option("--output,-o", report.output,
                     "The page to write, an .html file (default: LIST's name with .html, "
                     "beside it); a page it replaces is kept as PAGE.bak")
        ->type_name("PAGE");
}

void CommandLine::addProtocolsCommand() {
    protocolsCommand = app.add_subcommand(
        "protocols",
        "Writes a PRT file for every BIDS events file (NAME_events.tsv) under FOLDER: "
        "NAME_events.prt beside it; in a BIDS dataset (a folder with a "
        "dataset_description.json), which takes no other files among its own, at the same "
        "place under " +
            derivativeFolder("FOLDER") +
            "; with --output DIR, at the same place under DIR.\nExit status 0 "
            "when every one was written or unchanged, 1 when some had problems or events were left "
            "out, 2 on an error.");
    // Each example on a line of its own: a command broken over two lines is two commands.
    protocolsCommand->footer(
        "Examples: a dataset's PRT files, under " + derivativeFolder(exampleStudyFolder()) +
        "; in a folder of events files, PRT files under prt, which leaves the folder "
        "untouched:\n  prtvtc-list protocols " +
        exampleStudyFolder() + "\n  prtvtc-list protocols . --output prt");
    protocolsCommand->add_option("FOLDER", protocols.folder, "The BIDS dataset's folder")
        ->required()
        ->type_name("");
    protocolsCommand
        ->add_option("--output,-o", protocols.output,
                     "Write the PRT files under DIR, at the events files' places, and leave "
                     "FOLDER untouched")
        ->type_name("DIR");
    protocolsCommand
        ->add_option("--condition", protocols.condition,
                     "The column that names the conditions (default: trial_type)")
        ->type_name("COLUMN");
    protocolsCommand
        ->add_option("--include", protocols.filter.include,
                     "Take only events files whose path under FOLDER matches GLOB (repeatable)")
        ->type_name("GLOB");
    protocolsCommand
        ->add_option("--exclude", protocols.filter.exclude,
                     "Leave out events files whose path matches GLOB (repeatable)")
        ->type_name("GLOB");
    protocolsCommand->add_flag("--replace", protocols.replace,
                               "Replace a PRT file that differs, keeping it as NAME.bak");
    protocolsCommand->add_flag("--verbose,-v", protocols.verbose,
                               "A line for every PRT file, and the folders not searched");
}

// What follows the check of a dropped folder's list or of a dropped list:
// the next step, and the status.
int saidStepAfterDrop(const std::string &list, int status, const std::string &given) {
    if (status < 2) {
        say("");
        say(stepAfterDrop(list, status, given));
    }
    return status;
}

// Whether the words, given alone, are the pieces of a path with a space
// that the shell split: together, with a space between, they name a file or
// folder.
bool isUnquotedPath(const std::vector<std::string> &words) {
    if (words.size() < 2 || std::any_of(words.begin(), words.end(), [](const std::string &word) {
            return word.empty() || word[0] == '-';
        })) {
        return false;
    }
    std::string path;
    for (const std::string &word : words) {
        path += (path.empty() ? "" : " ") + word;
    }
    std::error_code error;
    return fs::exists(fs::u8path(path), error);
}

// What is dropped onto the program arrives as its only argument: a folder
// gets its list made and checked, and its report page, opened in the
// browser; a list gets checked.
int runDropped(const std::string &argument) {
    std::error_code error;
    const fs::path path = fs::u8path(argument);
    if (fs::is_directory(path, error)) {
        MakeOptions make;
        make.folder = argument;
        std::string list;
        const int made = runMake(make, &list);
        if (list.empty()) {
            return made;
        }
        say("");
        CheckOptions check;
        check.list = list;
        const int checked = std::max(made, runCheck(check));
        return saidStepAfterDrop(list, std::max(checked, reportDropped(list)), argument);
    }
    const std::string notADrop = notADropMessage(path.filename().u8string());
    if (!notADrop.empty()) {
        complain(notADrop);
        return 2;
    }
    CheckOptions check;
    check.list = argument;
    return saidStepAfterDrop(argument, runCheck(check), argument);
}

// What is said of the first word that reads as an option but is none of
// the command's: the option it was meant to be, or the command's options.
// Empty when the unexpected words hold none.
std::string unknownOptionOf(CLI::App &app, const std::vector<std::string> &arguments,
                            const std::vector<std::string> &unexpected) {
    const auto option =
        std::find_if(arguments.begin(), arguments.end(), [&unexpected](const std::string &word) {
            return word.size() > 1 && word[0] == '-' &&
                   std::find(unexpected.begin(), unexpected.end(), word) != unexpected.end();
        });
    if (option == arguments.end()) {
        return {};
    }
    const std::vector<CLI::App *> given = app.get_subcommands();
    CLI::App &command = given.empty() ? app : *given.front();
    std::vector<std::string> names;
    for (const CLI::Option *known : command.get_options()) {
        for (const std::string &name : known->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    return unknownOptionMessage(*option, given.empty() ? "prtvtc-list" : command.get_name(), names);
}

// CLI11's words for a command line it cannot take, or ours where they say more.
int parseFailure(CLI::App &app, const CLI::ParseError &failure,
                 const std::vector<std::string> &arguments) {
    if (dynamic_cast<const CLI::ExtrasError *>(&failure) != nullptr) {
        const std::vector<std::string> unexpected = app.remaining(true);
        const std::string misspelt = unknownOptionOf(app, arguments, unexpected);
        if (!misspelt.empty()) {
            complain(misspelt);
            return 2;
        }
        const std::string message = unexpectedWordsMessage(arguments, unexpected);
        if (!message.empty()) {
            complain(message);
            return 2;
        }
    }
    const int status = app.exit(failure); // help and version on stdout, errors on stderr
    return status == 0 ? 0 : 2;
}

// The page of a list that check or make --report read or wrote, beside it;
// check has said its findings, make has not.
int reportOf(const std::string &list, bool findingsSaid) {
    ReportOptions options;
    options.list = list;
    options.findingsSaid = findingsSaid;
    return runReport(options);
}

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
        if (arguments.size() == 1 && fs::exists(fs::u8path(arguments[0]), error)) {
            return runDropped(arguments[0]);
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
    if (line.checkCommand->parsed()) {
        const int checked = runCheck(line.check);
        return line.checkReport && checked != 2 ? std::max(checked, reportOf(line.check.list, true))
                                                : checked;
    }
    if (line.protocolsCommand->parsed()) {
        line.protocols.filter.takeSystemSeparators();
        return runProtocols(line.protocols);
    }
    if (line.reportCommand->parsed()) {
        return runReport(line.report);
    }
    line.make.filter.takeSystemSeparators();
    std::string list;
    const int made = runMake(line.make, &list);
    return line.makeReport && !list.empty() ? std::max(made, reportOf(list, false)) : made;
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
