#include "prtvtc_list/make/make_command.h"

#include "list_format/list_writer.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/make/given_protocol.h"
#include "prtvtc_list/make/left_out_report.h"
#include "prtvtc_list/make/list_split.h"
#include "prtvtc_list/make/listable_pair.h"
#include "prtvtc_list/make/look_on_walk.h"
#include "prtvtc_list/make/make_hints.h"
#include "prtvtc_list/make/output_place.h"
#include "prtvtc_list/make/protocol_pairing.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/natural_order.h"
#include "prtvtc_list/study_outputs.h"
#include "prtvtc_list/study_walk.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/templates/make_by_templates.h"
#include "prtvtc_list/tool_paths.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/unsearched_folders.h"
#include "prtvtc_list/vtc_on_disk.h"
#include "prtvtc_list/whole_file.h"
#include "study_names/file_name.h"
#include "study_names/name_label.h"
#include "study_names/pair_evidence.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path pathFromArgument(const std::string &argument) {
    return fs::absolute(fs::u8path(argument)).lexically_normal();
}

// How the list names the study's files: relative to the list's folder, or absolute.
class ListedForm {
public:
    ListedForm(const fs::path &folder, const fs::path &listFolder, bool absolute)
        : folder_(folder), listFolder_(listFolder), absolute_(absolute),
          listInFolder_(!absolute && folder == listFolder) {}

    // path is relative to the study's folder, with '/'.
    std::string of(const std::string &relative) const {
        if (listInFolder_) {
            return shown(relative); // the common case, and the one that needs no path algebra
        }
        // The files of a folder come one after the other: the folder's form is
        // found once, and each file's is that form and its name.
        std::string_view folder = folderOf(relative);
        if (!folder.empty()) {
            folder.remove_suffix(1); // its '/': the folder as a path names it
        }
        if (!folderKnown_ || folder != lastFolder_) {
            folderForm_ =
                of(folder.empty() ? folder_ : folder_ / fs::u8path(shown(std::string(folder))));
            lastFolder_ = folder;
            folderKnown_ = true;
        }
        const std::string_view name = nameOf(relative);
        if (folderForm_ == ".") {
            return std::string(name); // the list's own folder
        }
        return joinedInSystemForm(folderForm_, name);
    }
    std::string of(const fs::path &path) const {
        // A path on another drive than the list has no relative form.
        const fs::path relative = path.lexically_relative(listFolder_);
        return (absolute_ || relative.empty() ? path : relative).u8string();
    }

private:
    const fs::path &folder_;
    const fs::path &listFolder_;
    bool absolute_;
    bool listInFolder_;
    mutable bool folderKnown_ = false;
    mutable std::string lastFolder_; // the folder whose form is folderForm_
    mutable std::string folderForm_;
};

// Files in natural order, what the walk saw of each beside it (where it looked).
template <typename Seen>
void sortAlongside(std::vector<std::string> &paths, std::vector<Seen> &seen) {
    const std::vector<std::size_t> order = naturalOrderOf(paths);
    std::vector<std::string> sorted;
    std::vector<Seen> sortedSeen;
    sorted.reserve(paths.size());
    sortedSeen.reserve(seen.size());
    for (const std::size_t i : order) {
        sorted.push_back(std::move(paths[i]));
        if (i < seen.size()) {
            sortedSeen.push_back(std::move(seen[i]));
        }
    }
    paths = std::move(sorted);
    seen = std::move(sortedSeen);
}

LeftOutReason reasonOf(const std::string &why) {
    return {why, why, ": " + why};
}

// Why the VTC file vtc has no pair; nothing when it has one.
LeftOutReason whyLeftOut(const Pairing &pairing, const std::vector<std::string> &vtcs,
                         const std::vector<std::string> &prts) {
    // NoMatch names no PRT file, and there may be none.
    const std::string prt = pairing.outcome == Pairing::NoMatch ? "" : shown(prts[pairing.prt]);
    switch (pairing.outcome) {
    case Pairing::NoMatch: {
        // The runs of a task are one group whatever the case of its letters;
        // the task is written as their first file writes it (task-MotorImagery).
        const std::string &task = pairing.task;
        if (pairing.nearMiss) {
            // The way on, where a PRT file nearly matches: each run its own line.
            const std::string near = shown(prts[pairing.prt]);
            return reasonOf(
                "no PRT file matches its name; " + near + " comes nearest, but " +
                (pairing.lacking.empty() ? std::string("its name does not begin the run's")
                                         : "the VTC file's path does not hold " + pairing.lacking) +
                ": rename the PRT file for the run, give it with --prt, say how the study is named "
                "with --vtc-pattern and --prt-pattern, or write the pair by hand");
        }
        return {"no PRT file matches its name", "none " + comparableText(task),
                (task.empty() ? "" : " of task " + task) + ": no PRT file matches their names"};
    }
    case Pairing::BelongsElsewhere: {
        const std::string owner = shown(std::string(pairing.owner));
        // The run's own protocol is missing: the way on is the same as for a
        // run that nothing matches (the line for many runs names only their owner).
        return {prt + " matches but belongs to " + owner +
                    ": add the run's own PRT file, give it with --prt, say how the study is "
                    "named with --vtc-pattern and --prt-pattern, or write the pair by hand",
                "owner " + owner, ": their PRT files match but belong to " + owner};
    }
    case Pairing::Tie:
        return reasonOf("both " + prt + " and " + shown(prts[pairing.rival]) +
                        " match it equally well: move or rename the one that is not its "
                        "protocol, or write the pair by hand");
    case Pairing::NearerLessSpecific:
        return reasonOf(prt + " is nearer, but " + shown(prts[pairing.rival]) +
                        " matches its name more closely: move or rename the one that is not "
                        "its protocol");
    case Pairing::OtherTask: {
        const std::string task = shown(pairing.owner);
        if (isBidsStyleName(prts[pairing.prt])) {
            // Its entities fit the run's, but it names no task.
            return {prt + " matches its name but names no task, and its task is " + task +
                        ": put task-" + task + " in its name, or give it with --prt",
                    "task " + prt + " " + task,
                    ": " + prt + " matches their names but names no task, and their task is " +
                        task + ": put task-" + task + " in its name, or give it with --prt"};
        }
        return {prt + " matches the start of its name, but its task is " + task +
                    ": a PRT file named for a task serves that task's runs only",
                "task " + prt + " " + task,
                ": " + prt + " matches the start of their names, but their task is " + task +
                    ": a PRT file named for a task serves that task's runs only"};
    }
    case Pairing::UnclearTask:
        return {prt + " matches the start of its name and of " + shown(vtcs[pairing.otherVtc]) +
                    "'s, which go on otherwise: which task it is for cannot be told; rename it "
                    "for its task in full",
                "unclear " + prt,
                ": " + prt +
                    " matches the start of their names, which go on otherwise: which "
                    "task it is for cannot be told; rename it for its task in full"};
    case Pairing::UnlikeSiblings:
        return {"its sibling runs have protocols of their own; it would get only " + prt,
                "siblings " + prt,
                ": their sibling runs have protocols of their own; they would get only " + prt};
    case Pairing::Paired:
        break;
    }
    return {};
}

// The run's PRT file would link, but the analysis that reads its protocol would fail.
LeftOutReason unreadableReason(const std::string &prt, const std::string &why) {
    return {"its PRT file " + prt + " cannot be read" + why, "unreadable " + prt,
            ": their PRT file " + prt + " cannot be read" + why};
}

// A dataset's file whose content has not been fetched is a link to nothing.
LeftOutReason linkToNothingReason() {
    return {"a link to a file that is not there; its content may not have been fetched",
            "link to nothing",
            " that are links to files that are not there; their content may not have been "
            "fetched"};
}

struct Inputs {
    fs::path folder;
    fs::path outputFolder; // what stands for the study's folder where the lists go
    fs::path onePrt;
    fs::path list;
    std::string hostList;    // the list's path in the host's code page
    bool makeFolder = false; // the list's folder is the tool's own, made when it is not there
};

// False, having said why, when the command line names nothing to work with.
bool resolveInputs(const MakeOptions &options, Inputs &inputs) {
    std::error_code error;
    inputs.folder = pathFromArgument(options.folder);
    if (!fs::is_directory(inputs.folder, error)) {
        complain(options.folder + " is not a folder" +
                 (error ? " (" + error.message() + ")" : std::string()));
        return false;
    }
    if (!options.prt.empty()) {
        inputs.onePrt = pathFromArgument(options.prt);
        const std::string why = whyNoGivenProtocol(inputs.onePrt);
        if (!why.empty()) {
            complain("cannot read the PRT file " + options.prt + ": " + why);
            return false;
        }
    }
    inputs.outputFolder = defaultOutputFolder(inputs.folder);
    const bool ownFolder = inputs.outputFolder != inputs.folder;
    if (options.splitBy != SplitBy::None) {
        inputs.makeFolder = ownFolder;
        return true; // a list for each subject or session, once they are known
    }
    // A list's paths are relative to its own folder: a relative path is taken
    // from the study's folder (in a BIDS dataset, its stand-in), where the
    // list is read, not from the folder make runs in.
    const bool relative = !options.output.empty() && fs::u8path(options.output).is_relative();
    inputs.list = options.output.empty() ? defaultListOf(inputs.folder)
                                         : outputPlace(inputs.outputFolder, options.output);
    inputs.makeFolder = ownFolder && (options.output.empty() || relative);
    return hostListPathOf(inputs.list.u8string(), inputs.hostList);
}

// One list that make writes: where it goes, the chosen VTC files it is for
// (by their places among the study's), and the pairs it will hold.
struct OneList {
    fs::path path;
    std::string hostPath; // in the host's code page
    std::vector<std::size_t> vtcs;
    ListedPaths pairs;
    WholeFile file{kListKind};
};

// With --split-by, the lists to write: one for each subject's (or
// session's) folder, in the order of the VTC files. A VTC file whose path
// names no such folder goes into none, and is left out with a word; unplaced
// gets its place among the study's.
void splitIntoLists(const MakeOptions &options, const Inputs &inputs,
                    const std::vector<std::string> &vtcs, const std::vector<std::size_t> &chosen,
                    std::deque<OneList> &lists, LeftOutReport &leftOut,
                    std::vector<std::size_t> &unplaced, const TemplateMake &templates) {
    // Whose the runs are is read over the whole study, chosen or not.
    SplitPlaces places = splitPlacesOf(vtcs, options.splitBy);
    if (!templates.patterns.pairs.empty()) {
        splitByTemplates(templates, vtcs, options.splitBy, places);
    }
    if (!places.levelTaken.empty()) {
        say(places.levelTaken);
    }
    std::unordered_map<std::string, std::size_t> byFolder;
    for (const std::size_t i : chosen) {
        const std::string &folder = places.folders[i];
        if (folder.empty()) {
            unplaced.push_back(i);
            leftOut.add(shown(vtcs[i]),
                        {places.whyNone[i], places.whyNoneOfMany[i], places.whyNoneOfMany[i]});
            continue;
        }
        const auto [place, isNew] = byFolder.emplace(folder, lists.size());
        if (isNew) {
            OneList &list = lists.emplace_back();
            list.path = inputs.outputFolder / fs::u8path(shown(folder)) / kDefaultListName;
            if (!hostListPathOf(list.path.u8string(), list.hostPath)) {
                lists.pop_back();
                byFolder.erase(folder);
                leftOut.add(shown(vtcs[i]), reasonOf("its list cannot go into " + shown(folder)));
                continue;
            }
        }
        lists[place->second].vtcs.push_back(i);
    }
}

// The lists go in the order opposite to the one they were made ready in: a
// list that was not written takes the folders made for it along (those of
// derivatives/prtvtc-list/sub-01/, say), once the lists made later, in the
// same folders, have taken theirs.
struct ListsUnwound {
    std::deque<OneList> &lists;
    ListsUnwound(const ListsUnwound &) = delete;
    ListsUnwound &operator=(const ListsUnwound &) = delete;
    ~ListsUnwound() {
        while (!lists.empty()) {
            lists.pop_back();
        }
    }
};

// What the lists are made from: the whole study, and how its VTC files pair.
struct Study {
    const MakeOptions &options;
    const Inputs &inputs;
    const StudyFiles &files;
    // Beside files.vtcs: each VTC file as the walk saw it, where it could tell.
    const std::vector<std::optional<VtcOnDisk>> &vtcsOnDisk;
    const std::vector<Pairing> &pairings;
    const std::vector<std::string> &unreadablePrts; // by PRT file: why it cannot be read
    WritableFolders &folders;   // asked once each, whichever list their files go into
    const FolderOwners *owners; // with --explain: whose the PRT files are, as the pairing read it
    const TemplateMake *templates; // where the user's templates pair the study; else nullptr
};

// The pairs of one list, as it names the study's files; the VTC files left
// out, with their reasons.
void pairUp(const Study &study, OneList &list, LeftOutReport &leftOut) {
    const MakeOptions &options = study.options;
    const StudyFiles &files = study.files;
    const std::vector<Pairing> &pairings = study.pairings;
    const std::vector<std::size_t> &chosen = list.vtcs;
    const fs::path listFolder = list.path.parent_path();
    const ListedForm listedForm(study.inputs.folder, listFolder, options.absolute);
    // Each chosen VTC file's reason to be left out, by its place among the
    // chosen, or its pair as the list names it.
    std::unordered_map<std::size_t, LeftOutReason> whys;
    const std::unordered_set<std::string> linksToNothing(files.vtcLinksToNothing.begin(),
                                                         files.vtcLinksToNothing.end());
    ListedPaths candidates;
    candidates.reserve(chosen.size());
    std::vector<const VtcOnDisk *> seen; // by candidate
    seen.reserve(chosen.size());
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const std::size_t i = chosen[c];
        LeftOutReason why = linksToNothing.count(files.vtcs[i]) != 0 ? linkToNothingReason()
                            : study.templates != nullptr
                                ? templateLeftOut(*study.templates, i, files.prts)
                            : options.prt.empty() ? whyLeftOut(pairings[i], files.vtcs, files.prts)
                                                  : LeftOutReason();
        if (why.one.empty() && options.prt.empty() &&
            !study.unreadablePrts[pairings[i].prt].empty()) {
            why = unreadableReason(shown(files.prts[pairings[i].prt]),
                                   study.unreadablePrts[pairings[i].prt]);
        }
        if (why.one.empty()) {
            candidates.emplace_back(options.prt.empty() ? listedForm.of(files.prts[pairings[i].prt])
                                                        : listedForm.of(study.inputs.onePrt),
                                    listedForm.of(files.vtcs[i]));
            seen.push_back(i < study.vtcsOnDisk.size() && study.vtcsOnDisk[i]
                               ? &*study.vtcsOnDisk[i]
                               : nullptr);
        } else {
            whys.emplace(c, std::move(why));
        }
    }
    std::vector<std::string> hostVtcs;
    std::vector<std::string> unlistable = whyNotListable(candidates, list.hostPath, &hostVtcs);
    // What check would say of each VTC file on disk, where the host opens it:
    // what the walk saw of it, where it could tell.
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (unlistable[c].empty()) {
            const std::vector<VtcReason> onDisk = reasonsOf(
                seen[c] != nullptr ? *seen[c] : lookAtVtc(hostVtcs[c].c_str(), &study.folders));
            if (!onDisk.empty()) {
                unlistable[c] = onDisk.front().text;
            }
        }
    }
    ListedPaths &pairs = list.pairs;
    pairs.reserve(candidates.size());
    std::size_t candidate = 0;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const std::size_t i = chosen[c];
        auto why = whys.find(c);
        const bool wasCandidate = why == whys.end();
        if (wasCandidate && !unlistable[candidate].empty()) {
            why = whys.emplace(c, reasonOf(unlistable[candidate])).first;
        }
        if (why != whys.end()) {
            leftOut.add(shown(files.vtcs[i]), std::move(why->second));
        } else {
            if (options.explain && study.templates != nullptr) {
                say("paired: " + shown(files.vtcs[i]) + " with " +
                    shown(files.prts[pairings[i].prt]) + ": " +
                    templateEvidence(*study.templates, i));
            } else if (options.explain && options.prt.empty()) {
                // The evidence: each word that tells the PRT file apart, and
                // where the run's path holds it.
                say("paired: " + shown(files.vtcs[i]) + " with " +
                    shown(files.prts[pairings[i].prt]) + ": " +
                    evidenceText(
                        evidenceOf(*study.owners, files.prts[pairings[i].prt], files.vtcs[i])));
            } else if (options.verbose || options.explain) {
                say("paired: " + shown(files.vtcs[i]) + " with " +
                    (options.prt.empty() ? shown(files.prts[pairings[i].prt])
                                         : study.inputs.onePrt.u8string()));
            }
            pairs.push_back(std::move(candidates[candidate]));
        }
        candidate += wasCandidate ? 1U : 0U;
    }
}

// With --split-by, why no list may have been written although VTC files got
// a PRT file: their paths name no folder to hold their list. What to do
// instead, or "" when every VTC file in no list's folder went without a PRT
// file anyway.
std::string unplacedPairedSummary(const MakeOptions &options, const StudyFiles &files,
                                  const std::vector<Pairing> &pairings,
                                  const std::vector<std::size_t> &unplaced) {
    if (unplaced.empty()) {
        return {};
    }
    std::size_t paired = 0;
    bool subjectFolders = false; // whether any of them has a subject's folder to split by
    const SplitPlaces bySubject = splitPlacesOf(files.vtcs, SplitBy::Subject);
    for (const std::size_t i : unplaced) {
        if (!options.prt.empty() || pairings[i].outcome == Pairing::Paired) {
            ++paired;
            subjectFolders = subjectFolders || !bySubject.folders[i].empty();
        }
    }
    if (paired == 0) {
        return {};
    }
    const bool bySession = options.splitBy == SplitBy::Session;
    const std::string noun = splitNoun(options.splitBy);
    return "no list was written: " +
           (paired == 1 ? std::string("the VTC file that got a PRT file names")
                        : "the " + std::to_string(paired) + " VTC files that got a PRT file name") +
           " no " + noun + "'s folder in " + (paired == 1 ? "its path" : "their paths") +
           ", where " + (paired == 1 ? "its" : "their") +
           " list would go. Make one list, "
           "without --split-by" +
           (bySession && subjectFolders ? std::string("; a list for each subject, with --split-by "
                                                      "subject;")
                                        : std::string(",")) +
           " or name the " + noun + "s' folders as " + noun + "s are named (" +
           (bySession ? "ses-1, ses1, session1" : "sub-01, S01, Subject_03") + ")";
}

// A list that an earlier version wrote at a BIDS dataset's top is left
// where it is, with its page: what to do with them.
void sayEarlierList(const Inputs &inputs) {
    const fs::path earlier = earlierListOf(inputs.folder);
    if (earlier.empty() || !inputs.makeFolder) {
        return;
    }
    say("An earlier list lies at the dataset's top, " + earlier.u8string() +
        ", which BIDS does not allow; the lists are now made in " + inputs.outputFolder.u8string() +
        ". Delete the earlier one, and its page, if you no longer need them.");
}

// What make wrote and counted, from which its summary and its exit status
// are made.
struct MakeTally {
    struct Written {
        std::string path; // UTF-8
        std::size_t pairs = 0;
        WholeFile::Outcome outcome = WholeFile::Outcome::Written;
        std::string backup; // where the list it replaced is kept
    };
    SplitBy splitBy = SplitBy::None;
    std::vector<Written> lists;
    std::size_t listed = 0;            // pairs, over every list
    std::size_t leftOut = 0;           // VTC files
    std::size_t unreadableFolders = 0; // of the study
    std::size_t idlePatterns = 0;      // --include and --exclude patterns that took nothing
    bool described = true;             // the folder of derivatives, where make made it
    std::size_t templateFindings = 0;  // runs and PRT files the user's templates left apart
    bool templatesKept = true;         // the templates beside the lists they made
};

// The lines that say what was written: a line for each list, and with
// --split-by one for them all once every list is written (complete).
std::vector<std::string> makeSummary(const MakeTally &tally, bool complete) {
    const std::string unread =
        tally.unreadableFolders == 0
            ? std::string()
            : "; " + plural(tally.unreadableFolders, "folder", "folders") + " could not be read";
    const std::string leftOut =
        plural(tally.leftOut, "VTC file", "VTC files") + " left out" + unread + ".";
    std::vector<std::string> lines;
    for (const MakeTally::Written &list : tally.lists) {
        if (list.outcome == WholeFile::Outcome::Replaced) {
            lines.push_back("The previous list is kept as " + list.backup + ".");
        }
        std::string said =
            list.outcome == WholeFile::Outcome::Unchanged
                ? list.path + " already holds " +
                      (list.pairs == 1 ? std::string("this pair")
                                       : "these " + plural(list.pairs, "pair", "pairs")) +
                      "; it is left as it is"
                : "Wrote " + list.path + " with " + plural(list.pairs, "pair", "pairs");
        said += tally.splitBy != SplitBy::None ? "." : "; " + leftOut;
        lines.push_back(std::move(said));
    }
    if (tally.splitBy != SplitBy::None && complete) {
        lines.push_back(plural(tally.lists.size(), "list", "lists") + ", one for each " +
                        splitNoun(tally.splitBy) + ", with " +
                        plural(tally.listed, "pair", "pairs") + "; " + leftOut);
    }
    return lines;
}

int makeExitStatus(const MakeTally &tally) {
    return tally.leftOut == 0 && tally.unreadableFolders == 0 && tally.idlePatterns == 0 &&
                   tally.described && tally.templateFindings == 0 && tally.templatesKept
               ? 0
               : 1;
}

// The study's files, sorted, and what the walk could not search said.
bool findStudyFiles(const MakeOptions &options, const Inputs &inputs, StudyFiles &files,
                    MakeLookOnWalk &looks, std::string &error) {
    if (!walkStudy(inputs.folder, files, error, std::string(), options.threads, &looks)) {
        return false;
    }
    sayUnsearchedFolders(files, options.verbose);
    // The two sorts are each their own.
    eachOnThreads(2, [&files, &looks](std::size_t kind) {
        if (kind == 0) {
            sortAlongside(files.vtcs, looks.onDisk);
        } else {
            sortAlongside(files.prts, looks.whyPrtUnread);
        }
    });
    releaseFreedMemory();
    return true;
}

// The VTC files that --include and --exclude take, by their places among
// the study's; none, having said why.
std::vector<std::size_t> chosenVtcs(const MakeOptions &options, const Inputs &inputs,
                                    const StudyFiles &files) {
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < files.vtcs.size(); ++i) {
        if (options.filter.takes(files.vtcs[i])) {
            chosen.push_back(i);
        }
    }
    if (chosen.empty()) {
        complain(files.vtcs.empty()
                     ? "no VTC files under " + inputs.folder.u8string()
                     : "none of the " + plural(files.vtcs.size(), "VTC file", "VTC files") +
                           " under " + inputs.folder.u8string() +
                           " is chosen by --include and --exclude");
    }
    return chosen;
}

// Where runs that no PRT file matches are left out while PRT files go to no
// run, the study may name its runs and protocols in a way that make cannot
// read: the templates can say how it does.
void sayWayToTemplates(const std::vector<Pairing> &pairings, const std::vector<std::size_t> &chosen,
                       std::size_t prts) {
    std::vector<bool> taken(prts, false);
    bool unmatched = false;
    for (const Pairing &pairing : pairings) {
        if (pairing.outcome == Pairing::Paired) {
            taken[pairing.prt] = true;
        }
    }
    bool paired = false; // else the error that no list was written says it
    for (const std::size_t i : chosen) {
        unmatched = unmatched || (pairings[i].outcome == Pairing::NoMatch && !pairings[i].nearMiss);
        paired = paired || pairings[i].outcome == Pairing::Paired;
    }
    const auto untaken = static_cast<std::size_t>(std::count(taken.begin(), taken.end(), false));
    if (unmatched && paired && untaken > 0) {
        say("No PRT file matches some runs' names, and " +
            plural(untaken, "PRT file goes", "PRT files go") +
            " to no run: where the study names its runs and protocols in a way that make cannot "
            "read, say how with --vtc-pattern and --prt-pattern");
    }
}

// The chosen VTC files of the study and how they pair.
struct ChosenRuns {
    const StudyFiles &files;
    const std::vector<std::optional<VtcOnDisk>> &vtcsOnDisk; // as the walk saw each VTC file
    const std::vector<std::string> &whyPrtUnread;            // as the walk read each PRT file
    const std::vector<std::size_t> &chosen;
    const std::vector<Pairing> &pairings;
    const FolderOwners &owners;    // whose the PRT files are, as the pairing read it
    const TemplateMake &templates; // the user's templates; none where make reads the names
};

// Gives each list its chosen VTC files and their pairs, the lists of
// --split-by made ready as they are found; the VTC files left out go to
// leftOut, those in no list's folder to unplaced too. False, having said
// why, when a list cannot be made ready.
bool fillLists(const MakeOptions &options, const Inputs &inputs, const ChosenRuns &runs,
               const WholeFile::Prepare &prepareHow, std::deque<OneList> &lists,
               LeftOutReport &leftOut, std::vector<std::size_t> &unplaced) {
    const StudyFiles &files = runs.files;
    if (options.splitBy == SplitBy::None) {
        lists.front().vtcs = runs.chosen;
    } else {
        splitIntoLists(options, inputs, files.vtcs, runs.chosen, lists, leftOut, unplaced,
                       runs.templates);
    }
    WritableFolders folders;
    const bool byTemplates = !runs.templates.patterns.pairs.empty();
    const Study study{options,         inputs,        files,
                      runs.vtcsOnDisk, runs.pairings, runs.whyPrtUnread,
                      folders,         &runs.owners,  byTemplates ? &runs.templates : nullptr};
    std::string error;
    for (OneList &list : lists) {
        if (options.splitBy != SplitBy::None && !list.file.prepare(list.path, error, prepareHow)) {
            complain(error);
            return false;
        }
        pairUp(study, list, leftOut);
    }
    return true;
}

// Why nothing can be written when no list got a pair; empty when some did.
std::string whyNothingListed(const std::deque<OneList> &lists, const std::string &unplacedPaired,
                             const std::string &found, const Inputs &inputs, bool byTemplates) {
    const bool listed = std::any_of(lists.begin(), lists.end(),
                                    [](const OneList &list) { return !list.pairs.empty(); });
    if (listed) {
        return {};
    }
    return !unplacedPaired.empty()
               ? unplacedPaired
               : "no VTC file got a PRT file, so no list was written: found " + found + " under " +
                     inputs.folder.u8string() +
                     (byTemplates ? std::string()
                                  : "; where make cannot read the study's names, say how they go "
                                    "with --vtc-pattern and --prt-pattern");
}

// Writes each list that holds a pair (every run of another was left out,
// and is named), counting them in tally; false, with why, when one cannot be.
bool writeLists(std::deque<OneList> &lists, MakeTally &tally, std::string &error) {
    for (OneList &list : lists) {
        tally.listed += list.pairs.size();
    }
    for (OneList &list : lists) {
        if (list.pairs.empty()) {
            continue;
        }
        MakeTally::Written written;
        // Written in pieces: a study's list is not held whole as well as its pairs.
        constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
        if (!forEachPieceOfList(list.pairs, kPieceBytes,
                                [&list, &error](std::string &piece) {
                                    return list.file.append(piece.data(), piece.size(), error);
                                }) ||
            !list.file.commitAppended(written.outcome, error)) {
            return false;
        }
        written.path = list.path.u8string();
        written.pairs = list.pairs.size();
        written.backup = list.file.backup().u8string();
        tally.lists.push_back(std::move(written));
    }
    return true;
}

} // namespace

int runMake(const MakeOptions &options, std::string *writtenList) {
    Inputs inputs;
    if (!resolveInputs(options, inputs)) {
        return 2;
    }
    TemplateMake templates; // the user's templates, refused before the walk when malformed
    if (!templatesOfMake(options.vtcPatterns, options.prtPatterns, !options.prt.empty(),
                         options.splitBy == SplitBy::None ? inputs.list.parent_path()
                                                          : inputs.outputFolder,
                         templates)) {
        return 2;
    }
    const bool byTemplates = !templates.patterns.pairs.empty();
    // The one list is known, and made ready, before the search; the lists
    // of subjects or sessions once it has found them.
    std::deque<OneList> lists;
    const ListsUnwound unwound{lists};
    std::string error;
    WholeFile::Prepare prepareHow;
    prepareHow.makeFolder = inputs.makeFolder;
    if (options.splitBy == SplitBy::None) {
        OneList &list = lists.emplace_back();
        list.path = inputs.list;
        list.hostPath = inputs.hostList;
        if (!list.file.prepare(list.path, error, prepareHow)) {
            complain(error);
            return 2;
        }
    }
    StudyFiles files;
    MakeLookOnWalk looks(options.prt.empty());
    if (!findStudyFiles(options, inputs, files, looks, error)) {
        complain(error);
        return 2;
    }
    MakeTally tally;
    tally.splitBy = options.splitBy;
    tally.idlePatterns = sayIdlePatterns(options.filter, files.vtcs, "VTC file");
    const std::vector<std::size_t> chosen = chosenVtcs(options, inputs, files);
    if (chosen.empty()) {
        return 2;
    }
    // The layout of the whole study decides what each PRT file serves, chosen
    // or not; --explain shows it as the pairing read it.
    const FolderOwners owners = options.prt.empty() && !byTemplates
                                    ? ownersOfStudy(files.vtcs, options.threads)
                                    : FolderOwners();
    if (byTemplates) {
        templates.pairings = pairByTemplates(templates.patterns.pairs, files.vtcs, files.prts);
    }
    std::vector<Pairing> pairings =
        byTemplates           ? pairingsByTemplates(templates, files.vtcs)
        : options.prt.empty() ? pairProtocols(owners, files.vtcs, files.prts, options.threads)
                              : std::vector<Pairing>();
    releaseFreedMemory(); // what the pairing's threads freed
    LeftOutReport leftOut(options.verbose);
    std::vector<std::size_t> unplaced; // with --split-by: the VTC files in no list's folder
    const ChosenRuns runs{files,    looks.onDisk, looks.whyPrtUnread, chosen,
                          pairings, owners,       templates};
    if (!fillLists(options, inputs, runs, prepareHow, lists, leftOut, unplaced)) {
        return 2;
    }
    leftOut.sayAll();
    if (!byTemplates && options.prt.empty()) {
        sayWayToTemplates(pairings, chosen, files.prts.size());
    }
    tally.templateFindings = byTemplates ? sayTemplateFindings(templates, files.prts) : 0;
    for (const std::string &hint : missingProtocolHints(files, inputs.folder.u8string())) {
        say(hint);
    }
    const std::string found =
        plural(files.vtcs.size(), "VTC file", "VTC files") +
        (chosen.size() != files.vtcs.size() ? " (" + std::to_string(chosen.size()) + " chosen)"
                                            : std::string()) +
        " and " + plural(files.prts.size(), "PRT file", "PRT files");
    const std::string unplacedPaired = unplacedPairedSummary(options, files, pairings, unplaced);
    // The lists' pairs are copies of what they need: the study's files and
    // their pairings are let go before the lists' text is made, so that a
    // large study's paths are not held twice at once.
    tally.unreadableFolders = files.unreadable.size();
    tally.leftOut = leftOut.count();
    files = {};
    pairings = {};
    const std::string nothingListed =
        whyNothingListed(lists, unplacedPaired, found, inputs, byTemplates);
    if (!nothingListed.empty()) {
        complain(nothingListed);
        return 2;
    }
    const bool allWritten = writeLists(lists, tally, error);
    for (const std::string &line : makeSummary(tally, allWritten)) {
        say(line);
    }
    if (writtenList != nullptr && !tally.lists.empty()) {
        *writtenList = tally.lists.back().path;
    }
    if (!allWritten) {
        complain(error);
        return 2;
    }
    // The lists are written by now: a folder of derivatives left undescribed needs the user.
    tally.described = !inputs.makeFolder || describeDerivative(inputs.outputFolder, error);
    if (!tally.described) {
        complain(error);
    }
    // The templates are kept beside the lists they made, for check and the next make.
    if (byTemplates) {
        std::vector<fs::path> keptIn{options.splitBy == SplitBy::None ? inputs.list.parent_path()
                                                                      : inputs.outputFolder};
        for (const OneList &list : lists) {
            if (!list.pairs.empty()) {
                keptIn.push_back(list.path.parent_path());
            }
        }
        tally.templatesKept = keepTemplates(templates, inputs.folder, keptIn, error);
        if (!tally.templatesKept) {
            complain(error);
        }
    }
    sayEarlierList(inputs);
    return makeExitStatus(tally);
}
