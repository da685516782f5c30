#pragma once

#include "prtvtc_list/check/check_command.h"

#include <CLI/CLI.hpp>

// check on prtvtc-list's command line: its options, its help, and what it
// runs once they are read.
class CheckCommandLine {
public:
    explicit CheckCommandLine(CLI::App &app);
    CheckCommandLine(const CheckCommandLine &) = delete;
    CheckCommandLine &operator=(const CheckCommandLine &) = delete;

    bool given() const { return command_->parsed(); }
    // check, and with --report the list's page; the worse exit status.
    int run() const;

private:
    CLI::App *command_;
    CheckOptions options_;
    bool report_ = false; // the page of the list it checked, beside it
};
