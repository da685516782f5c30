#pragma once

#include "prtvtc_list/report/report_command.h"

#include <CLI/CLI.hpp>

// report on prtvtc-list's command line: its options, its help, and what it
// runs once they are read.
class ReportCommandLine {
public:
    explicit ReportCommandLine(CLI::App &app);
    ReportCommandLine(const ReportCommandLine &) = delete;
    ReportCommandLine &operator=(const ReportCommandLine &) = delete;

    bool given() const { return command_->parsed(); }
    int run() const { return runReport(options_); }

private:
    CLI::App *command_;
    ReportOptions options_;
};
