/*
 * Sorts a study's VTC files into the folders whose lists they go into, and words the reason for
 * each file that gets none. All the paths are first gathered in one StudyOwners and settled, and
 * only then is each asked for by its place in vtcs. The results are vectors parallel to vtcs, so
 * an index means the same file throughout.
 */
#include "prtvtc_list/make/list_split.h"

#include "prtvtc_list/messages.h"
#include "prtvtc_list/words_in_a_row.h"
#include "study_names/run_owner.h"

const char *splitNoun(SplitBy by) {
    switch (by) {
    case SplitBy::Subject:
        return "subject";
    case SplitBy::Session:
        return "session";
    case SplitBy::None:
        break;
    }
    return "";
}

namespace {

// What make says of the subjects' level that it took from the layout.
std::string levelTakenText(const StudyOwners &owners) {
    std::vector<std::string> names = owners.namedSubjectNames();
    const std::size_t count = owners.namedSubjectCount();
    // The names may be fewer than the count: of 12 folders with 3 names given, the list ends in "9
    // more".
    if (count > names.size()) {
        names.push_back(std::to_string(count - names.size()) + " more");
    }
    return "Where no folder is named as a subject's (sub-01, S01), the " + std::to_string(count) +
           " folders at the level of " + shown(owners.namedSubjectExample()) +
           " are taken as the subjects' (" + wordsInARow(names) + ").";
}

} // namespace

SplitPlaces splitPlacesOf(const std::vector<std::string> &vtcs, SplitBy by) {
    StudyOwners owners;
    for (const std::string &vtc : vtcs) {
        owners.addVtcPath(vtc);
    }
    owners.settle();
    SplitPlaces places;
    places.folders.resize(vtcs.size());
    places.whyNone.resize(vtcs.size());
    places.whyNoneOfMany.resize(vtcs.size());
    // Meant for Subject or Session: None would be read as Subject, with no noun in the reasons.
    const std::string noun = splitNoun(by);
    bool named = false;            // whether a list goes into a folder of the level taken
    const ProcessingSteps noSteps; // the owners' folders: no task is read
    for (std::size_t i = 0; i < vtcs.size(); ++i) {
        const RunOwner owner = owners.ownerOf(i, noSteps);
        const bool bySession = by == SplitBy::Session;
        std::string &folder = places.folders[i];
        folder = bySession ? owner.sessionFolder : owner.subjectFolder;
        const std::string &other = bySession ? owner.otherSessionFolder : owner.otherSubjectFolder;
        const std::string &said = bySession ? owner.session : owner.subject;
        if (!folder.empty()) {
            // The level taken is reported only when some file's folder rests on it.
            named = named || owners.subjectFromLayout(i);
        } else if (!other.empty()) {
            std::string &why = places.whyNone[i];
            why = "its name says " + said;
            why += ", its folder " + other;
            why += " another " + noun + "'s, so it goes into neither's list";
            // Begins with a colon because it follows the count, as in "5 VTC files: their names
            // say".
            places.whyNoneOfMany[i] = ": their names say other " + noun +
                                      "s than their folders, so they go into neither's list";
        } else {
            places.whyNone[i] = "its path names no " + noun + "'s folder, where its list would go";
            places.whyNoneOfMany[i] =
                ": their paths name no " + noun + "'s folder, where their list would go";
        }
    }
    if (named) {
        places.levelTaken = levelTakenText(owners);
    }
    return places;
}
