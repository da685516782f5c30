/*
 * Wraps the help's texts to the console's width and builds the paths its examples quote. The
 * overrides pass CLI11's own text, or a command's description, through wrappedText; what stands in
 * the right-hand column is wrapped to the width that the option column leaves, so both must use
 * the same constant.
 */
#include "prtvtc_list/help_format.h"

#include "prtvtc_list/text_wrap.h"
#include "prtvtc_list/tool_platform.h"

#include <sstream>

namespace {

// "  -o,--output LIST" and "  --include GLOB ..." fit, with a space after them.
constexpr std::size_t kOptionColumn = 22;

} // namespace

HelpFormatter::HelpFormatter() {
    column_width(kOptionColumn);
}

std::string HelpFormatter::make_description(const CLI::App *app) const {
    return wrappedText(CLI::Formatter::make_description(app), kConsoleWidth);
}

std::string HelpFormatter::make_footer(const CLI::App *app) const {
    return wrappedText(CLI::Formatter::make_footer(app), kConsoleWidth);
}

std::string HelpFormatter::make_subcommand(const CLI::App *command) const {
    std::stringstream out;
    CLI::detail::format_help(out, command->get_display_name(true),
                             wrappedText(command->get_description(), kConsoleWidth - kOptionColumn),
                             kOptionColumn);
    return out.str();
}

std::string HelpFormatter::make_option_desc(const CLI::Option *option) const {
    return wrappedText(CLI::Formatter::make_option_desc(option), kConsoleWidth - kOptionColumn);
}

std::string derivativeFolderHelp(const char *dataset) {
    return (std::filesystem::path(dataset) / "derivatives" / "prtvtc-list").u8string();
}

std::string exampleHelp(const std::string &command, const std::filesystem::path &underTheFolder) {
    const std::filesystem::path folder = std::filesystem::u8path(exampleStudyFolder());
    // Appending an empty path would leave a separator at the end of the folder, so the folder is
    // then taken as it is. An absolute underTheFolder would replace the folder.
    const std::filesystem::path path = underTheFolder.empty() ? folder : folder / underTheFolder;
    return "Example:\n  prtvtc-list " + command + " " + path.u8string();
}
