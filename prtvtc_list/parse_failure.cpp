#include "prtvtc_list/parse_failure.h"

#include "prtvtc_list/command_names.h"
#include "prtvtc_list/messages.h"

#include <algorithm>

namespace {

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

} // namespace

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
