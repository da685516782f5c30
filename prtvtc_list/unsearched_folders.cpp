/*
 * Tells the user which folders the walk left out: unreadable ones go through complain whatever
 * verbose says, the others through say. Without verbose the function returns after at most one
 * line for hidden folders and one for sourcedata folders, so those reached again are told only
 * with verbose.
 */
#include "prtvtc_list/unsearched_folders.h"

#include "prtvtc_list/messages.h"

#include <string>

void sayUnsearchedFolders(const StudyFiles &files, bool verbose) {
    for (const UnsearchedFolder &folder : files.unreadable) {
        complain("cannot read " + shown(folder.folder) + ": " + folder.reason);
    }
    constexpr const char *kSourceData = "raw files before their conversion; name the folder to "
                                        "search it";
    if (!verbose) {
        // A folder not searched is never passed over without a word.
        if (!files.hidden.empty()) {
            say("not searched: " + plural(files.hidden.size(), "hidden folder", "hidden folders") +
                " (--verbose names them)");
        }
        // A single folder is named at once, so its line needs no pointer to --verbose.
        if (files.sourceData.size() == 1) {
            say("not searched: " + shown(files.sourceData.front()) + ": " + kSourceData);
        } else if (!files.sourceData.empty()) {
            say("not searched: " + std::to_string(files.sourceData.size()) +
                " sourcedata folders: " + kSourceData + " (--verbose names them)");
        }
        return;
    }
    for (const std::string &folder : files.hidden) {
        say("not searched: " + shown(folder) + ": a hidden folder");
    }
    for (const std::string &folder : files.sourceData) {
        say("not searched: " + shown(folder) + ": " + kSourceData);
    }
    for (const UnsearchedFolder &folder : files.reachedAgain) {
        // Here reason holds a folder's path, not an error text as in unreadable; empty means the
        // study's own folder.
        say("not searched again: " + shown(folder.folder) + ": it is " +
            (folder.reason.empty() ? std::string("the study's folder") : shown(folder.reason)) +
            ", reached through a link");
    }
}
