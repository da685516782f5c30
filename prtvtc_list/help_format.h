#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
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

// Where a BIDS dataset's files of ours go, in this system's paths, as the
// help names it.
std::string derivativeFolderHelp(const char *dataset);

// "Example:" and a command on a line of its own, in this system's paths:
// the example study's folder, or underTheFolder in it.
std::string exampleHelp(const std::string &command,
                        const std::filesystem::path &underTheFolder = {});
