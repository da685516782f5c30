/*
 * Registers the check subcommand with the command-line parser, which fills this object's members
 * as it reads the arguments; run works from those members, so it belongs after parsing.
 */
#include "prtvtc_list/check/check_command_line.h"

#include "prtvtc_list/help_format.h"
#include "prtvtc_list/report/report_command.h"

#include <algorithm>

// The parser keeps references to options_ and report_, so this object must stay alive and in place
// until parsing ends.
CheckCommandLine::CheckCommandLine(CLI::App &app)
    : command_(app.add_subcommand(
          "check", "Reports every pair of LIST that the plugin would not link, and why.\nExit "
                   "status 0 when every pair is ready, 1 when anything needs you, 2 when LIST "
                   "cannot be read as a list.")) {
    command_->footer(exampleHelp("check", "prtvtcfilelist.txt"));
    command_->add_option("LIST", options_.list, "The PRT-VTC list file")->required()->type_name("");
    command_->add_flag("--verbose,-v", options_.verbose, "Also list the pairs that are ready");
    command_->add_flag("--report", report_,
                       "Also write the report page, LIST's name with .html (see report)");
}

// The higher status wins: a check that ends in 1 still gives 1 when the page returns 0.
int CheckCommandLine::run() const {
    const int checked = runCheck(options_);
    // A list that could not be read has no page.
    return report_ && checked != 2 ? std::max(checked, reportOfList(options_.list, true)) : checked;
}
