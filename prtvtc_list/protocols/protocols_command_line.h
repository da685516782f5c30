#pragma once

#include "prtvtc_list/protocols/protocols_command.h"

#include <CLI/CLI.hpp>

// protocols on prtvtc-list's command line: its options, its help, and what
// it runs once they are read.
class ProtocolsCommandLine {
public:
    explicit ProtocolsCommandLine(CLI::App &app);
    ProtocolsCommandLine(const ProtocolsCommandLine &) = delete;
    ProtocolsCommandLine &operator=(const ProtocolsCommandLine &) = delete;

    bool given() const { return command_->parsed(); }
    int run();

private:
    CLI::App *command_;
    ProtocolsOptions options_;
};
