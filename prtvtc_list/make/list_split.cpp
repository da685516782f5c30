#include "prtvtc_list/make/list_split.h"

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

std::string splitFolderOf(const std::string &vtc, SplitBy by) {
    // The owners' folders: no task is read.
    const RunOwner owner = runOwnerOf(vtc, ProcessingSteps());
    return by == SplitBy::Session ? owner.sessionFolder : owner.subjectFolder;
}
