#pragma once

#include "prtvtc_list/make/make_command.h"

#include <CLI/CLI.hpp>

// make on prtvtc-list's command line: its options, its help, and what it
// runs once they are read.
class MakeCommandLine {
public:
    explicit MakeCommandLine(CLI::App &app);
    MakeCommandLine(const MakeCommandLine &) = delete;
    MakeCommandLine &operator=(const MakeCommandLine &) = delete;

    bool given() const { return command_->parsed(); }
    // make, and with --report the page of the list it wrote; the worse exit status.
    int run();

private:
    // The options by what they decide, in the order of the help; a new
    // option joins its group.
    void addWhatIsRead();            // the study's folder, the one PRT file
    void addWhereTheListGoes();      // --output
    void addWhichVtcFiles();         // --include, --exclude
    void addHowTheListsAreWritten(); // --split-by, --absolute
    void addWhatIsSaid();            // --verbose, --explain, --report

    CLI::App *command_;
    MakeOptions options_;
    bool report_ = false; // check the list it wrote and write its page
};
