/*
 * Binds the words of the command line to one ProtocolsOptions and hands that to runProtocols. The
 * constructor only registers the subcommand with the app; the fields are filled when the app
 * parses, so given and run mean something only after that. CLI11 keeps references to the fields of
 * options_, so this object must stay where it is and outlive the parsing.
 */
#include "prtvtc_list/protocols/protocols_command_line.h"

#include "prtvtc_list/help_format.h"
#include "prtvtc_list/tool_platform.h"

ProtocolsCommandLine::ProtocolsCommandLine(CLI::App &app)
    : command_(app.add_subcommand(
          "protocols",
          "Writes a PRT file for every BIDS events file (NAME_events.tsv) under FOLDER: "
          "NAME_events.prt beside it; in a BIDS dataset (a folder with a "
          "dataset_description.json), which takes no other files among its own, at the same "
          "place under " +
              derivativeFolderHelp("FOLDER") +
              "; with --output DIR, at the same place under DIR.\nExit status 0 "
              "when every one was written or unchanged, 1 when some had problems or events were "
              "left out, 2 on an error.")) {
    // Each example on a line of its own: a command broken over two lines is two commands.
    command_->footer("Examples: a dataset's PRT files, under " +
                     derivativeFolderHelp(exampleStudyFolder()) +
                     "; in a folder of events files, PRT files under prt, which leaves the folder "
                     "untouched:\n  prtvtc-list protocols " +
                     exampleStudyFolder() + "\n  prtvtc-list protocols . --output prt");
    // Required, so parsing fails without it and run never sees a folder that was not named.
    command_->add_option("FOLDER", options_.folder, "The BIDS dataset's folder")
        ->required()
        ->type_name("");
    command_
        ->add_option("--output,-o", options_.output,
                     "Write the PRT files under DIR, at the events files' places, and leave "
                     "FOLDER untouched")
        ->type_name("DIR");
    // The default itself is the initializer in ProtocolsOptions; the help text only repeats it, so
    // a change must be made in both places.
    command_
        ->add_option("--condition", options_.condition,
                     "The column that names the conditions (default: trial_type)")
        ->type_name("COLUMN");
    command_
        ->add_option("--include", options_.filter.include,
                     "Take only events files whose path under FOLDER matches GLOB (repeatable)")
        ->type_name("GLOB");
    command_
        ->add_option("--exclude", options_.filter.exclude,
                     "Leave out events files whose path matches GLOB (repeatable)")
        ->type_name("GLOB");
    command_->add_flag("--replace", options_.replace,
                       "Replace a PRT file that differs, keeping it as NAME.bak");
    command_->add_flag("--verbose,-v", options_.verbose,
                       "A line for every PRT file, and the folders not searched");
}

int ProtocolsCommandLine::run() {
    // Has to wait until here: the patterns are filled in by the parsing, and runProtocols takes
    // the filter as it then stands.
    options_.filter.takeSystemSeparators();
    return runProtocols(options_);
}
