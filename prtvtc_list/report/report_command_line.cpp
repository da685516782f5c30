/*
 * Adds the report subcommand to the CLI11 app and binds its arguments to options_, so that after
 * the app has parsed, given() tells whether report was named and run() passes the filled options
 * to runReport.
 */
#include "prtvtc_list/report/report_command_line.h"

#include "prtvtc_list/help_format.h"
#include "prtvtc_list/tool_platform.h"

#include <filesystem>

ReportCommandLine::ReportCommandLine(CLI::App &app)
    : command_(app.add_subcommand(
          "report", "Writes one web page about LIST that draws the protocol each pair's run will "
                    "get: check's verdict for each pair, its PRT file as coloured intervals on a "
                    "time axis, the runs of a task one under another on one scale, and in words "
                    "what differs between them. The page needs nothing else to open.\nExit "
                    "status 0 when every pair is ready and no run differs, 1 when anything "
                    "needs you, 2 on an error (no page is written then).")) {
    command_->footer(
        exampleHelp("report", "prtvtcfilelist.txt") + "\nwrites " +
        (std::filesystem::u8path(exampleStudyFolder()) / "prtvtcfilelist.html").u8string() +
        ", the list's name with .html");
    // CLI11 writes into options_ only when it parses, so this object must outlive the parsing. The
    // empty type name keeps CLI11's own word for a string out of the help.
    command_->add_option("LIST", options_.list, "The PRT-VTC list file")->required()->type_name("");
    command_
        ->add_option("--output,-o", options_.output,
                     "The page to write, an .html file (default: LIST's name with .html, "
                     "beside it); a page it replaces is kept as PAGE.bak")
        ->type_name("PAGE");
}
