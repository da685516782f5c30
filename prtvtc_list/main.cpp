// prtvtc-list: makes and checks the PRT-VTC lists that the Protocol to VTC
// linker reads, outside the host, with the plugin's own reader.
#include "prtvtc_list/check_command.h"
#include "prtvtc_list/make_command.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

namespace {

int runCommandLine(int argc, char **argv) {
    CLI::App app{"Makes and checks PRT-VTC lists for the Protocol to VTC linker.", "prtvtc-list"};
    app.set_version_flag("--version", std::string("prtvtc-list ") + kProjectVersion);
    app.require_subcommand(1);

    CheckOptions check;
    CLI::App *checkCommand = app.add_subcommand(
        "check", "Reports every pair of LIST that the plugin would not link, and why.\n"
                 "Exit status 0 when every pair is ready, 1 when any has a problem,\n"
                 "2 when LIST cannot be read as a list.");
    checkCommand->add_option("LIST", check.list, "The PRT-VTC list file")->required();
    checkCommand->add_flag("--verbose,-v", check.verbose, "Also list the pairs that are ready");

    MakeOptions make;
    CLI::App *makeCommand = app.add_subcommand(
        "make", "Pairs every VTC file under FOLDER with its PRT file and writes the list.\n"
                "Exit status 0 when every VTC file was paired, 1 when some were left out,\n"
                "2 on an error (no list is written then).");
    makeCommand->add_option("FOLDER", make.folder, "The study's folder")->required();
    makeCommand->add_option("--prt", make.prt, "Pair every VTC file with this one PRT file");
    makeCommand->add_option("--output,-o", make.output,
                            "The list to write (default: prtvtcfilelist.txt in FOLDER)");
    makeCommand->add_flag("--absolute", make.absolute,
                          "Absolute paths (default: relative to the list's folder)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        const int status = app.exit(error); // help and version on stdout, errors on stderr
        return status == 0 ? 0 : 2;
    }
    return checkCommand->parsed() ? runCheck(check) : runMake(make);
}

} // namespace

int main(int argc, char **argv) {
    try {
        return runCommandLine(argc, argv);
    } catch (const std::exception &error) {
        static_cast<void>(std::fprintf(stderr, "prtvtc-list: %s\n", error.what()));
    } catch (...) {
        static_cast<void>(std::fputs("prtvtc-list: an unexpected error\n", stderr));
    }
    return 2;
}
