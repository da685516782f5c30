/*
 * Turns one set of make options into a written list. The paths are resolved and the output
 * prepared before the study is walked, its files are then sorted, filtered and paired, and the
 * list is committed last. Two passes over the chosen files depend on each other: the first notes
 * why a file has no pair or adds a candidate, and the second merges those notes with the answers
 * of whyNotListable. A failure on the way returns 2; otherwise the status tells whether a chosen
 * file was left out.
 */
#include "prtvtc_list/make_command.h"

#include "list_format/list_writer.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/list_file.h"
#include "prtvtc_list/listable_pair.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/natural_order.h"
#include "prtvtc_list/protocol_pairing.h"
#include "prtvtc_list/study_walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Relative arguments are taken from the current folder, and "x/../y" becomes "y" in the text
// alone, without following links.
fs::path pathFromArgument(const std::string &argument) {
    return fs::absolute(fs::u8path(argument)).lexically_normal();
}

// A path of the study as the user's system writes it.
std::string shown(std::string relative) {
    // The result is for messages and for names in the list; filtering and pairing work on the form
    // with '/'.
    if (fs::path::preferred_separator != '/') {
        std::replace(relative.begin(), relative.end(), '/',
                     static_cast<char>(fs::path::preferred_separator));
    }
    return relative;
}

std::string plural(std::size_t count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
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
        // Joined to the study's folder first, because the other overload measures a full path
        // against the list's folder: with the study in /data/s and the list in /data, sub/a.vtc
        // becomes s/sub/a.vtc.
        return of(folder_ / fs::u8path(shown(relative)));
    }
    std::string of(const fs::path &path) const {
        // A path on another drive than the list has no relative form.
        const fs::path relative = path.lexically_relative(listFolder_);
        return (absolute_ || relative.empty() ? path : relative).u8string();
    }

private:
    // References, not copies: both folders must outlive this object, as the locals of runMake do.
    const fs::path &folder_;
    const fs::path &listFolder_;
    bool absolute_;
    // The folders are compared as paths, so a trailing separator can make the same folder differ;
    // of() then takes the longer way and arrives at the same name.
    bool listInFolder_;
};

// An empty result means that the file is paired, and runMake relies on this to tell candidates
// from files left out. rival is read for a tie alone, since a better fit found later can leave an
// old rival behind.
std::string whyLeftOut(const Pairing &pairing, const std::vector<std::string> &prts) {
    switch (pairing.outcome) {
    case Pairing::NoMatch:
        return "no PRT file matches its name";
    case Pairing::OutOfScope:
        // A PRT file that serves the whole study is in every VTC file's scope.
        return shown(prts[pairing.prt]) + " matches but serves only " + shown(pairing.scope);
    case Pairing::Tie:
        return "both " + shown(prts[pairing.prt]) + " and " + shown(prts[pairing.rival]) +
               " match it equally well";
    case Pairing::Paired:
        break;
    }
    return {};
}

struct Inputs {
    fs::path folder;
    fs::path onePrt;
    fs::path list;
    std::string hostList; // the list's path in the host's code page
};

// False, having said why, when the command line names nothing to work with.
bool resolveInputs(const MakeOptions &options, Inputs &inputs) {
    // Passing an error code makes the file queries report a failure here instead of throwing, so
    // that it can go into the message.
    std::error_code error;
    inputs.folder = pathFromArgument(options.folder);
    if (!fs::is_directory(inputs.folder, error)) {
        complain(options.folder + " is not a folder" +
                 (error ? " (" + error.message() + ")" : std::string()));
        return false;
    }
    if (!options.prt.empty()) {
        inputs.onePrt = pathFromArgument(options.prt);
        const fs::file_status status = fs::status(inputs.onePrt, error);
        if (!fs::is_regular_file(status)) {
            complain("no PRT file " + options.prt +
                     (fs::is_directory(status) ? std::string(": it is a folder")
                      : error                  ? ": " + error.message()
                                               : std::string()));
            return false;
        }
    }
    inputs.list = options.output.empty() ? inputs.folder / "prtvtcfilelist.txt"
                                         : pathFromArgument(options.output);
    // Worked out last, from the finished list path; a false result ends the run with status 2, as
    // the checks above do.
    return hostListPathOf(inputs.list.u8string(), inputs.hostList);
}

} // namespace

int runMake(const MakeOptions &options, std::string *writtenList) {
    Inputs inputs;
    if (!resolveInputs(options, inputs)) {
        return 2;
    }
    ListFile listFile;
    std::string error;
    // Comes before the walk, so that an output that prepare refuses ends the run before the study
    // is searched.
    if (!listFile.prepare(inputs.list, error)) {
        complain(error);
        return 2;
    }
    StudyFiles files;
    if (!walkStudy(inputs.folder, files, error)) {
        complain(error);
        return 2;
    }
    // Must come before any index is taken: chosen, pairings and the PRT numbers in them are places
    // in these two vectors, and a later reordering would pair the wrong files.
    sortNaturally(files.vtcs);
    sortNaturally(files.prts);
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
        return 2;
    }
    // The layout of the whole study decides what each PRT file serves, chosen or not.
    const std::vector<Pairing> pairings =
        options.prt.empty() ? pairProtocols(files.vtcs, files.prts) : std::vector<Pairing>();
    const fs::path listFolder = inputs.list.parent_path();
    const ListedForm listedForm(inputs.folder, listFolder, options.absolute);
    // Each chosen VTC file's reason to be left out, or its pair as the list names it.
    std::vector<std::string> whys(chosen.size());
    ListedPaths candidates;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const std::size_t i = chosen[c];
        // With one PRT file given for all, pairings is empty and must not be indexed. The reason
        // then stays empty, so that such a file can be left out only by whyNotListable.
        whys[c] = options.prt.empty() ? whyLeftOut(pairings[i], files.prts) : "";
        if (whys[c].empty()) {
            candidates.emplace_back(options.prt.empty() ? listedForm.of(files.prts[pairings[i].prt])
                                                        : listedForm.of(inputs.onePrt),
                                    listedForm.of(files.vtcs[i]));
        }
    }
    // Read below as one answer for each candidate, in the same order, where an empty text means
    // that the pair can be listed.
    const std::vector<std::string> unlistable = whyNotListable(candidates, inputs.hostList);
    ListedPaths pairs;
    std::size_t leftOut = 0;
    // The place in candidates and unlistable, which are shorter than chosen when some file has no
    // pair. If the second of three chosen files has none, the rounds see candidate 0, 1 and 1.
    std::size_t candidate = 0;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const std::size_t i = chosen[c];
        // Only the branch taken is evaluated, which matters when the last files have no pair:
        // candidate may then already equal unlistable.size().
        const std::string &why = whys[c].empty() ? unlistable[candidate] : whys[c];
        if (!why.empty()) {
            say("left out: " + shown(files.vtcs[i]) + ": " + why);
            ++leftOut;
        } else {
            if (options.verbose) {
                say("paired: " + shown(files.vtcs[i]) + " with " +
                    (options.prt.empty() ? shown(files.prts[pairings[i].prt])
                                         : inputs.onePrt.u8string()));
            }
            pairs.push_back(std::move(candidates[candidate]));
        }
        // Moves on for an unlistable pair too, because it has an entry of its own; otherwise each
        // later file would get its neighbour's answer.
        candidate += whys[c].empty() ? 1U : 0U;
    }
    // An empty list counts as an error: commit is not reached.
    if (pairs.empty()) {
        complain("no VTC file got a PRT file, so no list was written: found " +
                 plural(files.vtcs.size(), "VTC file", "VTC files") +
                 (chosen.size() != files.vtcs.size()
                      ? " (" + std::to_string(chosen.size()) + " chosen)"
                      : std::string()) +
                 " and " + plural(files.prts.size(), "PRT file", "PRT files") + " under " +
                 inputs.folder.u8string());
        return 2;
    }
    ListFile::Outcome outcome = ListFile::Outcome::Written;
    if (!listFile.commit(listText(pairs), outcome, error)) {
        complain(error);
        return 2;
    }
    const std::string list = inputs.list.u8string();
    if (outcome == ListFile::Outcome::Replaced) {
        say("The previous list is kept as " + listFile.backup().u8string() + ".");
    }
    say((outcome == ListFile::Outcome::Unchanged
             ? list + " already holds these " + plural(pairs.size(), "pair", "pairs") +
                   "; it is left as it is"
             : "Wrote " + list + " with " + plural(pairs.size(), "pair", "pairs")) +
        "; " + plural(leftOut, "VTC file", "VTC files") + " left out.");
    if (writtenList != nullptr) {
        *writtenList = list;
    }
    // Files turned down by the filter do not count here, since leftOut grows only in the loop over
    // chosen.
    return leftOut == 0 ? 0 : 1;
}
