#pragma once

#include <CLI/CLI.hpp>

#include <string>

// CLI11's help, made to fit a console 80 columns wide: the options' column
// narrower than CLI11's own, and every description, footer and command's
// summary wrapped at its spaces, never in the middle of a word.
class HelpFormatter final : public CLI::Formatter {
public:
    HelpFormatter();

    std::string make_description(const CLI::App *app) const override;
    std::string make_footer(const CLI::App *app) const override;
    std::string make_subcommand(const CLI::App *command) const override;
    std::string make_option_desc(const CLI::Option *option) const override;
};
