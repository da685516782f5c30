#include "prtvtc_list/study_walk.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/tool_paths.h"

#include <cstring>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The files of a study, by the end of their names in lower case.
constexpr const char *kVtc = ".vtc";
constexpr const char *kPrt = ".prt";
constexpr const char *kEvents = "_events.tsv";
constexpr const char *kSidecar = "_events.json";
// A PRT file saved with a second extension, as a text editor saves one whose
// extension Windows hides: named, so that make can say how to rename it.
constexpr const char *kPrtAsText = ".prt.txt";
// An events file a spreadsheet saved as CSV: named, so that protocols can
// say how to save it.
constexpr const char *kEventsAsCsv = "_events.csv";
constexpr const char *kStudySuffixes[] = {kVtc,       kPrt,         kEvents, kSidecar,
                                          kPrtAsText, kEventsAsCsv, nullptr};

bool hasSuffix(const std::string &name, const char *suffix) {
    return name.size() > std::strlen(suffix) && endsWithFolded(name, suffix);
}

// The folders a study's walk passes over.
enum PassedOverAs { Hidden, SourceData };

class StudySieve final : public WalkSieve {
public:
    const char *const *fileSuffixes() const override { return kStudySuffixes; }
    int searches(const std::string &name, const FolderEntry &entry) const override {
        if (name[0] == '.' || entry.hidden) {
            return Hidden;
        }
        if (name.size() == std::strlen("sourcedata") && endsWithFolded(name, "sourcedata")) {
            return SourceData;
        }
        return kSearch;
    }
};

// Sorts each file the walk keeps into its kind, and hands each VTC and PRT
// file to the look, where there is one.
class StudyVisitor final : public WalkVisitor {
public:
    StudyVisitor(StudyFiles &files, StudyLook *look) : files_(files), look_(look) {}

    std::unique_ptr<FolderNotes> noteOn(const OpenFolder &folder,
                                        const FolderListing &listing) const override {
        if (look_ == nullptr) {
            return nullptr;
        }
        StudyLook::FilesOfFolder files;
        for (std::size_t i = 0; i < listing.entries.size(); ++i) {
            const FolderEntry &entry = listing.entries[i];
            if (entry.kind != FolderEntry::File) {
                continue;
            }
            const std::string name = listing.nameOf(entry);
            if (hasSuffix(name, kVtc)) {
                files.vtcs.push_back(i);
            } else if (hasSuffix(name, kPrt)) {
                files.prts.push_back(i);
            }
        }
        return look_->lookAt(folder, listing, files);
    }

    void visitFiles(const std::string &relative, const FolderListing &listing,
                    const FolderNotes *notes) override {
        for (std::size_t i = 0; i < listing.entries.size(); ++i) {
            const FolderEntry &entry = listing.entries[i];
            if (entry.kind == FolderEntry::Folder || entry.kind == FolderEntry::LinkedFolder) {
                continue;
            }
            std::string name = listing.nameOf(entry);
            std::vector<std::string> *kind = hasSuffix(name, kVtc)           ? &files_.vtcs
                                             : hasSuffix(name, kPrt)         ? &files_.prts
                                             : hasSuffix(name, kEvents)      ? &files_.events
                                             : hasSuffix(name, kSidecar)     ? &files_.sidecars
                                             : hasSuffix(name, kPrtAsText)   ? &files_.prtsAsText
                                             : hasSuffix(name, kEventsAsCsv) ? &files_.eventsAsCsv
                                                                             : nullptr;
            if (entry.kind == FolderEntry::File && kind != nullptr) {
                kind->push_back(inFolder(relative, name));
            } else if (entry.kind == FolderEntry::LinkToNothing && kind == &files_.vtcs) {
                // A dataset's file whose content has not been fetched.
                files_.vtcs.push_back(inFolder(relative, name));
                files_.vtcLinksToNothing.push_back(files_.vtcs.back());
            } else {
                continue;
            }
            if (look_ != nullptr && kind == &files_.vtcs) {
                look_->takeVtc(notes, i);
            } else if (look_ != nullptr && kind == &files_.prts) {
                look_->takePrt(notes, i);
            }
        }
    }

    void passedOver(const std::string &relative, int reason) override {
        (reason == Hidden ? files_.hidden : files_.sourceData).push_back(relative);
    }
    void unreadable(const std::string &relative, const std::string &reason) override {
        files_.unreadable.push_back({relative, reason});
    }
    void reachedAgain(const std::string &relative, const std::string &searchedAs) override {
        files_.reachedAgain.push_back({relative, searchedAs});
    }

private:
    StudyFiles &files_;
    StudyLook *look_;
};

} // namespace

bool walkStudy(const fs::path &folder, StudyFiles &files, std::string &error,
               const std::string &skipped, unsigned threads, StudyLook *look) {
    const StudySieve sieve;
    StudyVisitor visitor(files, look);
    return walkFolders(folder, sieve, visitor, error, skipped, threads);
}
