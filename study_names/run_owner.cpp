#include "study_names/run_owner.h"

#include "study_names/file_name.h"
#include "study_names/name_label.h"
#include "study_names/name_words.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

bool isSessionKind(const std::string &kind) {
    return kind == "ses" || kind == "sess" || kind == "session";
}

bool hasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a folder's name says it is.
enum class FolderKind {
    Subject,  // sub-01, S01, Subject_03, P001
    Session,  // ses-1, sess1, Session2
    Run,      // run1, Run-02
    Date,     // 2023-05-01
    Labelled, // another label: 007, Block2 below a subject, task-faces, fmriprep-20.2.0
    Named,    // no label: Müller, vtc, patients
};

FolderKind kindOf(std::string_view name, NameLabel &label) {
    if (isDateName(name)) {
        return FolderKind::Date;
    }
    if (!labelOf(name, label)) {
        return FolderKind::Named;
    }
    if (label.kind == "run") {
        return FolderKind::Run;
    }
    if (isSessionKind(label.kind)) {
        return FolderKind::Session;
    }
    if (label.kind == "sub") {
        return FolderKind::Subject;
    }
    // An entity of another key (task-faces) says no subject; nor does a kind
    // with digits in it (fmriprep-20.2.0), nor a number alone.
    const bool entity = isBidsEntity(name);
    return !entity && !label.kind.empty() && !hasDigit(label.kind) ? FolderKind::Subject
                                                                   : FolderKind::Labelled;
}

// Calls visit(name, folders) for each folder of path, folders being the path
// up to and with it, ending in '/'.
template <typename Visit> void forEachFolder(std::string_view path, Visit visit) {
    for (std::size_t start = 0, slash = path.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = path.find('/', start)) {
        visit(path.substr(start, slash - start), path.substr(0, slash + 1));
    }
}

bool hasSubjectFolder(std::string_view path) {
    bool found = false;
    forEachFolder(path, [&found](std::string_view name, std::string_view) {
        NameLabel label;
        found = found || kindOf(name, label) == FolderKind::Subject;
    });
    return found;
}

// The folders' reading. namedDepth: how many folders lead to the subject's
// unlabelled folder, as the study's layout says; 0 for none.
void readFolders(std::string_view path, std::size_t namedDepth, RunOwner &owner) {
    bool subjectFound = false;
    bool sessionFound = false;
    std::size_t depth = 0;
    forEachFolder(path, [&](std::string_view name, std::string_view folders) {
        ++depth;
        NameLabel label;
        const FolderKind kind = kindOf(name, label);
        if (!subjectFound && depth == namedDepth) {
            owner.subject = std::string(name);
            owner.subjectFolder = std::string(folders);
            subjectFound = true;
            return;
        }
        if (kind == FolderKind::Named) {
            return;
        }
        const bool belowSubject = subjectFound && kind != FolderKind::Run &&
                                  !(kind == FolderKind::Subject && label.kind == "sub");
        if (!sessionFound && (kind == FolderKind::Session || belowSubject)) {
            owner.session = std::string(name);
            owner.sessionFolder = std::string(folders);
            sessionFound = true;
        } else if (!subjectFound && kind == FolderKind::Subject) {
            owner.subject = std::string(name);
            owner.subjectFolder = std::string(folders);
            subjectFound = true;
        }
    });
}

// Where the file's name names the subject (or session) that a folder names
// too: the name's stands. The folder stays its folder where it carries a
// label of the same family that says the same value (S01 and sub-01; ses2
// and ses-02); a folder named otherwise (Müller/, a date) is a place, not a
// second name.
void takeEntity(const std::string &entity, std::string_view value, bool subject, std::string &shown,
                std::string &folder, std::string &other) {
    if (!shown.empty() && !folder.empty()) {
        NameLabel label;
        const FolderKind kind = kindOf(shown, label);
        const FolderKind family = subject ? FolderKind::Subject : FolderKind::Session;
        if (kind == family && label.value != value) {
            other = shown;
            folder.clear();
        }
    }
    shown = entity;
}

std::string keyOf(std::string_view name) {
    return comparableName(name);
}

} // namespace

bool isDateName(std::string_view name) {
    return dateLengthAt(name) != 0;
}

void StudyOwners::addVtcPath(std::string_view path) {
    paths_.emplace_back(path);
}

void StudyOwners::settle() {
    namedDepth_.assign(paths_.size(), 0);
    namedExample_.clear();
    namedCount_ = 0;
    namedNames_.clear();
    // The runs that no folder labels as a subject's, each with its folders'
    // names as written and as compared.
    struct Run {
        std::size_t path;
        std::vector<std::string_view> names;
        std::vector<std::string> keys;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (hasSubjectFolder(paths_[i])) {
            continue;
        }
        Run run{i, {}, {}};
        forEachFolder(paths_[i], [&run](std::string_view name, std::string_view) {
            run.names.push_back(name);
            run.keys.push_back(keyOf(name));
        });
        runs.push_back(std::move(run));
    }
    if (runs.size() < 2) {
        return;
    }
    // The leading folders that all of them share are no one's.
    std::size_t shared = runs.front().keys.size();
    std::size_t deepest = 0;
    for (const Run &run : runs) {
        std::size_t same = 0;
        while (same < shared && same < run.keys.size() &&
               run.keys[same] == runs.front().keys[same]) {
            ++same;
        }
        shared = same;
        deepest = std::max(deepest, run.keys.size());
    }
    // The first level that is no subject's: names repeated under different
    // folders, or a session's, a run's or a date's folder.
    std::size_t firstNotOwners = deepest;
    bool repeated = false;      // whether other names than sessions' repeated there
    std::size_t namesAbove = 0; // how many names the level above it holds
    std::size_t namesThere = 0;
    for (std::size_t level = shared; level < deepest && firstNotOwners == deepest; ++level) {
        namesAbove = namesThere;
        std::unordered_map<std::string, std::unordered_set<std::string>> parentsOf;
        for (const Run &run : runs) {
            if (run.keys.size() <= level) {
                continue;
            }
            NameLabel label;
            const FolderKind kind = kindOf(run.names[level], label);
            std::string parent;
            for (std::size_t k = shared; k < level; ++k) {
                parent += run.keys[k] + '/';
            }
            auto &parents = parentsOf[run.keys[level]];
            parents.insert(parent);
            const bool sessionOrRun =
                kind == FolderKind::Session || kind == FolderKind::Run || kind == FolderKind::Date;
            if (sessionOrRun || parents.size() > 1) {
                firstNotOwners = level;
                repeated = repeated || !sessionOrRun;
            }
        }
        namesThere = parentsOf.size();
    }
    // Subjects outnumber the folders that each of them holds alike (vtc/,
    // pre/ and post/): where as many names repeat below as stand above, the
    // level above may as well be the sessions' (pre/Müller/, post/Müller/),
    // and no level is taken.
    if (firstNotOwners == shared || (repeated && namesThere >= namesAbove)) {
        return; // ses-1/Müller/, Run1/Müller/: nothing above says whose the runs are
    }
    const std::size_t last = firstNotOwners - 1;
    // How many folders the runs that reach that level stand in, at each level.
    const auto partsAt = [&runs, last, shared](std::size_t level) {
        std::set<std::string> parts;
        for (const Run &run : runs) {
            if (run.keys.size() > last) {
                std::string prefix;
                for (std::size_t k = shared; k <= level; ++k) {
                    prefix += run.keys[k] + '/';
                }
                parts.insert(prefix);
            }
        }
        return parts.size();
    };
    const std::size_t parts = partsAt(last);
    std::size_t level = shared;
    while (partsAt(level) != parts) {
        ++level;
    }
    if (parts < 2) {
        return;
    }
    // The names' sub entities, where they say whose: a folder of one subject
    // each, a subject in one folder.
    std::map<std::string, std::set<std::string>> subjectsIn;
    std::map<std::string, std::set<std::string>> foldersOf;
    for (const Run &run : runs) {
        if (run.keys.size() <= level) {
            continue;
        }
        const FileName name(paths_[run.path]);
        const std::string_view subject = name.isBids() ? name.entityValue("sub") : "";
        if (!subject.empty()) {
            std::string prefix;
            for (std::size_t k = shared; k <= level; ++k) {
                prefix += run.keys[k] + '/';
            }
            subjectsIn[prefix].insert(std::string(subject));
            foldersOf[std::string(subject)].insert(prefix);
        }
    }
    const auto more = [](const auto &byKey) {
        return std::any_of(byKey.begin(), byKey.end(),
                           [](const auto &entry) { return entry.second.size() > 1; });
    };
    if (more(subjectsIn) || more(foldersOf)) {
        return;
    }
    std::unordered_set<std::string> seen;
    for (const Run &run : runs) {
        if (run.keys.size() <= level) {
            continue;
        }
        namedDepth_[run.path] = level + 1;
        std::string prefix;
        for (std::size_t k = 0; k <= level; ++k) {
            prefix += run.keys[k] + '/';
        }
        if (seen.insert(prefix).second) {
            if (namedExample_.empty()) {
                std::size_t end = 0;
                for (std::size_t k = 0; k <= level; ++k) {
                    end = paths_[run.path].find('/', end) + 1;
                }
                namedExample_ = paths_[run.path].substr(0, end);
            }
            if (namedNames_.size() < 3) {
                namedNames_.emplace_back(run.names[level]);
            }
        }
    }
    namedCount_ = seen.size();
}

RunOwner StudyOwners::ownerOf(std::size_t path, const ProcessingSteps &steps) const {
    const std::string_view vtcPath = paths_[path];
    RunOwner owner;
    readFolders(vtcPath, path < namedDepth_.size() ? namedDepth_[path] : 0, owner);
    const FileName name(vtcPath);
    if (name.isBids()) {
        for (const NamePiece &piece : name.pieces()) {
            if (!piece.entity) {
                continue;
            }
            const std::string_view key = name.text(piece.kind);
            const std::string value(name.writtenOf(piece).substr(piece.kind.length + 1));
            if (key == "sub") {
                takeEntity("sub-" + value, name.text(piece.value), true, owner.subject,
                           owner.subjectFolder, owner.otherSubjectFolder);
            } else if (key == "ses") {
                takeEntity("ses-" + value, name.text(piece.value), false, owner.session,
                           owner.sessionFolder, owner.otherSessionFolder);
            } else if (key == "task") {
                owner.task = value;
            } else if (key == "run") {
                owner.run = value;
            }
        }
        return owner;
    }
    const NameTask task = nameTaskOf(name, steps);
    owner.task = writtenTask(name, task);
    if (task.runPiece < name.pieces().size()) {
        owner.run = std::string(name.writtenOf(name.pieces()[task.runPiece]));
    }
    return owner;
}

RunOwner runOwnerOf(std::string_view vtcPath, const ProcessingSteps &steps) {
    StudyOwners alone;
    alone.addVtcPath(vtcPath);
    alone.settle();
    return alone.ownerOf(0, steps);
}
