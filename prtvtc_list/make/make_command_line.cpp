/*
 * Declares the make subcommand to CLI11 and ties its options to the members that hold their
 * values, so that parsing fills options_ and report_. CLI11 keeps references to those members, and
 * the --split-by callback keeps this, so the object must stay alive and in place until parsing is
 * done. run comes after that: it hands the options to runMake and, where asked, the written list
 * to the report.
 */
#include "prtvtc_list/make/make_command_line.h"

#include "prtvtc_list/help_format.h"
#include "prtvtc_list/report/report_command.h"

#include <algorithm>
#include <string>

MakeCommandLine::MakeCommandLine(CLI::App &app)
    : command_(app.add_subcommand(
          "make",
          "Pairs every VTC file under FOLDER with its PRT file and writes the list. A PRT "
          "file is given to a VTC file only when everything that tells it apart (each piece "
          "of its name, each folder that says whose it is) is in the VTC file's path; what "
          "cannot be told is left out, with the reason.\nExit status 0 when every VTC file "
          "was paired, 1 when some were left out, 2 on an error (no list is written then).")) {
    command_->footer(exampleHelp("make") +
                     "\n\nWhich PRT file each VTC file gets, and why one is left out: the user "
                     "guide's section \"Which PRT file a VTC file gets\"; where make cannot "
                     "read your names, say how they go (--vtc-pattern "
                     "\"VTC/{subject}/{task}_run{run}.vtc\" with --prt-pattern "
                     "\"PRT/{subject}_{task}.prt\"): \"When make cannot read your names\".");
    // The order of the help's lines.
    addWhatIsRead();
    // More than the help hangs on this place: --split-by names --output in excludes, and CLI11
    // looks that name up at once and throws when it is not registered yet, so this call stays
    // ahead of addHowTheListsAreWritten.
    addWhereTheListGoes();
    addWhichVtcFiles();
    addHowTheListsAreWritten();
    addWhatIsSaid();
}

void MakeCommandLine::addWhatIsRead() {
    // A name without dashes makes a positional argument; the empty type name keeps CLI11 from
    // printing TEXT after it.
    command_->add_option("FOLDER", options_.folder, "The study's folder")
        ->required()
        ->type_name("");
    command_->add_option("--prt", options_.prt, "Pair every VTC file with this one PRT file")
        ->type_name("FILE");
}

void MakeCommandLine::addWhereTheListGoes() {
    // Stored as typed and left empty when not given, which stands for the default name; nothing is
    // resolved against FOLDER here.
    command_
        ->add_option("--output,-o", options_.output,
                     "The list to write, a .txt file; a relative path, a name alone or with "
                     "folders, is taken from FOLDER, or in a BIDS dataset from " +
                         derivativeFolderHelp("FOLDER") +
                         " (default: prtvtcfilelist.txt); a list it replaces is kept as LIST.bak")
        ->type_name("LIST")
        ->option_text("LIST");
}

void MakeCommandLine::addWhichVtcFiles() {
    command_
        ->add_option("--include", options_.filter.include,
                     "Take only VTC files whose path under FOLDER matches GLOB: * and ? within a "
                     "folder's name, ** across folders; without a /, the file's name "
                     "(repeatable)")
        ->type_name("GLOB");
    command_
        ->add_option("--exclude", options_.filter.exclude,
                     "Leave out VTC files whose path matches GLOB (repeatable)")
        ->type_name("GLOB");
}

void MakeCommandLine::addHowTheListsAreWritten() {
    command_
        ->add_option_function<std::string>(
            "--split-by",
            [this](const std::string &by) {
                // CLI11 runs the check below before this callback, so what is not subject is
                // session; a third kind added to IsMember alone would be split by session too.
                // Without the option, splitBy stays None.
                options_.splitBy = by == "subject" ? SplitBy::Subject : SplitBy::Session;
            },
            "KIND is subject or session: a list for each, prtvtcfilelist.txt in its folder (in "
            "a BIDS dataset, at its folder's place under " +
                derivativeFolderHelp("FOLDER") +
                "), since every run of a list is linked to the one VMR document open in the host "
                "(not with --output)")
        ->check(CLI::IsMember({"subject", "session"}))
        ->excludes("--output")
        // The kind alone: CLI11 would add the values and what it excludes.
        ->option_text("KIND");
    // How the study names its files, where make cannot read it (templates/).
    command_
        ->add_option("--vtc-pattern", options_.vtcPatterns,
                     "How the runs are named, where make cannot read it: a path below FOLDER "
                     "with / between folders, {NAME} for a field (subject, session, task, run or "
                     "any), * for any text within a name, ** for any folders; with "
                     "--prt-pattern, kept in prtvtc-list.patterns beside the list for the next "
                     "make (repeatable: a second naming)")
        ->type_name("TEMPLATE");
    // Each pattern option fills its own vector and only the order within each survives, so pairs
    // go by index: VTC patterns A, C and PRT patterns B, D give A with B and C with D.
    command_
        ->add_option("--prt-pattern", options_.prtPatterns,
                     "How the PRT files are named, with fields of the --vtc-pattern before it: "
                     "each run gets the PRT file whose fields equal its own (run1 is run01)")
        ->type_name("TEMPLATE");
    command_->add_flag("--absolute", options_.absolute,
                       "Absolute paths (default: relative to the list's folder)");
}

void MakeCommandLine::addWhatIsSaid() {
    command_->add_flag("--verbose,-v", options_.verbose,
                       "A line for every pair and every VTC file left out, and the folders "
                       "not searched (hidden, or reached again through a link)");
    command_->add_flag("--explain", options_.explain,
                       "A line for every pair with each word of its PRT file's path and "
                       "where the VTC file's path holds it");
    command_->add_flag("--report", report_,
                       "Also check the list and write its report page, the list's name with "
                       ".html (see report)");
}

int MakeCommandLine::run() {
    options_.filter.takeSystemSeparators();
    std::string list;
    const int made = runMake(options_, &list);
    // list stays empty when runMake wrote none, and then its status stands alone. Otherwise the
    // higher status wins: made 1 with a report of 0 gives 1, so that a VTC file left out still
    // shows.
    return report_ && !list.empty() ? std::max(made, reportOfList(list, false)) : made;
}
