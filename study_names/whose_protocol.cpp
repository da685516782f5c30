#include "study_names/whose_protocol.h"

#include "study_names/name_label.h"
#include "study_names/name_words.h"
#include "study_names/path_parts.h"
#include "study_names/unicode_fold.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Calls visit with each name and word a path holds: each folder's name, each
// word of a folder's name where it has several, each word of the file's
// stem, and each entity's value that is not a number (baseline in
// ses-baseline); ofFolder says which of the path's parts it is from. Where
// folders is false, only what the file's name holds.
template <typename Visit>
void forEachHeld(std::string_view path, Visit visit, bool folders = true) {
    const auto words = [&visit](std::string_view name, bool ofFolder) {
        forEachWordAndKindOf(name, [&](std::string_view word, bool entity) {
            if (!ofFolder || word.size() < name.size()) {
                visit(word, ofFolder); // a folder's whole name is visited already
            }
            if (entity) {
                const std::string_view value = word.substr(word.find('-') + 1);
                if (value.find_first_not_of("0123456789") != std::string_view::npos) {
                    visit(value, ofFolder);
                }
            }
        });
    };
    if (folders) {
        forEachFolder(path, [&](std::string_view name) {
            visit(name, true);
            words(name, true);
        });
    }
    if (!path.empty() && path.back() != '/') {
        words(stemOf(path), false);
    }
}

// The family of a label's kind (comparableKind's form) that people write
// for one thing in several ways: a subject's S01, sub01, Subject 01, P01,
// VP01; a session's ses1, Session 1, Visit 1. "" for another kind.
std::string_view kindFamilyOf(std::string_view kind) {
    static const std::unordered_set<std::string_view> kSubject = {
        "Ks", "Ksub", "Ksubj", "Ksubject", "Kparticipant", "Kp", "Kpp", "Kvp", "Kproband"};
    static const std::unordered_set<std::string_view> kSession = {"Kses", "Ksess", "Ksession",
                                                                  "Kvisit"};
    if (kSubject.count(kind) != 0) {
        return "Fsubject";
    }
    return kSession.count(kind) != 0 ? "Fsession" : "";
}

} // namespace

void FolderOwners::addText(std::string_view text, bool ofFolder) {
    std::unordered_set<std::string_view> &texts = ofFolder ? folders_ : words_;
    if (texts.count(text) == 0) {
        store_.emplace_back(text);
        texts.insert(store_.back());
    }
}

void FolderOwners::addVtcPath(std::string_view path) {
    if (!path.empty() && path.back() != '/' && !isBidsStyleName(path)) {
        steps_.read(FileName(path));
    }
    // The files of a folder come one after another: its folders are in.
    const std::string_view folders = folderPartOf(path);
    const bool sameFolders = folders == lastFolders_;
    if (!sameFolders) {
        lastFolders_ = std::string(folders);
    }
    forEachHeld(
        path, [this](std::string_view text, bool ofFolder) { addText(text, ofFolder); },
        !sameFolders);
}

void FolderOwners::take(FolderOwners &&other) {
    for (const std::string_view text : other.folders_) {
        addText(text, true);
    }
    for (const std::string_view text : other.words_) {
        addText(text, false);
    }
    steps_.take(std::move(other.steps_));
    lastFolders_.clear(); // the next path's folders are added again
}

void FolderOwners::settle() {
    // A label that the folders write in two ways (sub-1 and sub-001) is two
    // owners; the words of names (run1 and run-01) are one run however written.
    std::unordered_map<std::string, std::string> firstText; // by comparable name
    for (const std::string_view name : folders_) {
        const std::string text = comparableText(name);
        const auto [first, isNew] = firstText.emplace(comparableName(name), text);
        if (!isNew && first->second != text) {
            twoWays_.insert(first->first);
        }
    }
    for (const std::string_view name : folders_) {
        names_.insert(keyOf(name));
        const std::string kind = comparableKind(name);
        if (!kind.empty()) {
            kinds_.insert(kind);
            if (const std::string_view family = kindFamilyOf(kind); !family.empty()) {
                kinds_.emplace(family);
            }
        }
    }
    for (const std::string_view name : words_) {
        names_.insert(keyOf(name));
    }
}

std::string FolderOwners::keyOf(std::string_view name) const {
    std::string key = comparableName(name);
    return twoWays_.count(key) != 0 ? comparableText(name) : key;
}

bool FolderOwners::saysWhose(std::string_view name) const {
    if (names_.count(keyOf(name)) != 0) {
        return true;
    }
    const std::string kind = comparableKind(name);
    // A subject's label says whose a file is where the runs' folders carry
    // subjects' labels of any of their kinds: PRT/S01/ where the runs are in
    // sub01/ and sub02/ is S01's, and serves neither.
    if (kind.empty()) {
        return false;
    }
    const std::string_view family = kindFamilyOf(kind);
    return kinds_.count(kind) != 0 || (!family.empty() && kinds_.count(std::string(family)) != 0);
}

std::vector<std::string> FolderOwners::keysOf(std::string_view path) const {
    std::vector<std::string> keys;
    forEachHeld(path, [this, &keys](std::string_view text, bool) { keys.push_back(keyOf(text)); });
    return keys;
}

std::vector<OwnerFolder> ownerFoldersOf(const FolderOwners &owners, std::string_view prtFolders) {
    std::vector<OwnerFolder> found;
    forEachFolder(prtFolders, [&owners, &found](std::string_view name) {
        if (owners.saysWhose(name)) {
            found.push_back({name, owners.keyOf(name)});
            return;
        }
        // A folder of several words says whose the file is by each word that
        // does: P03 of P03_pilot where VTC/P03_scan1/ holds runs.
        forEachWordOf(name, [&](std::string_view word) {
            if (word.size() < name.size() && owners.saysWhose(word)) {
                found.push_back({word, owners.keyOf(word), false});
            }
        });
    });
    return found;
}

bool FolderOwners::writesTwoWays(std::string_view label) const {
    return !twoWays_.empty() && twoWays_.count(comparableName(label)) != 0;
}

namespace {

// Whether two labelled pieces of one kind are one label as the study reads
// them: equal (run1 and run-01), and written alike where the study's folders
// write that label in two ways (sub-1 is not sub-001 there).
bool sameLabelForStudy(const FileName &prt, const NamePiece &own, const FileName &vtc,
                       const NamePiece &piece, const FolderOwners *owners) {
    return samePiece(prt, own, vtc, piece) &&
           (owners == nullptr || !owners->writesTwoWays(prt.writtenOf(own)) ||
            comparableText(prt.writtenOf(own)) == comparableText(vtc.writtenOf(piece)));
}

} // namespace

const NamePiece *clashingPiece(const FileName &prt, const FileName &vtc, const NamePiece *&vtcPiece,
                               const FolderOwners *owners) {
    for (const NamePiece &own : prt.pieces()) {
        if (!own.labelled) {
            continue;
        }
        const NamePiece *ofKind = nullptr; // the VTC name's first piece of the same kind
        bool found = false;
        for (const NamePiece &piece : vtc.pieces()) {
            if (sameKind(prt, own, vtc, piece)) {
                ofKind = ofKind == nullptr ? &piece : ofKind;
                found = found || sameLabelForStudy(prt, own, vtc, piece, owners);
            }
        }
        if (ofKind != nullptr && !found) {
            vtcPiece = ofKind;
            return &own;
        }
    }
    return nullptr;
}

namespace {

// Whether pred holds for a folder's name, or a word of one, of path's folders.
template <typename Pred> bool anyFolderOrWordOf(std::string_view path, Pred pred) {
    bool found = false;
    forEachFolder(folderPartOf(path), [&](std::string_view name) {
        found = found || pred(name);
        forEachWordOf(name, [&](std::string_view part) { found = found || pred(part); });
    });
    return found;
}

// Whether an unlabelled piece of the PRT file's name (motor, faces) stands in
// the VTC file's path: as a piece or an entity's value of its name, or as one
// of its folders.
bool standsInVtcPath(const FileName &prt, const NamePiece &own, const FileName &vtc,
                     std::string_view vtcPath) {
    const std::string_view word = prt.text(own.text);
    for (const NamePiece &piece : vtc.pieces()) {
        // An entity's value is a word of the name (faces in task-faces); a
        // label's is not (B in RunB).
        if (vtc.text(piece.text) == word || (piece.labelled && isBidsEntity(vtc.writtenOf(piece)) &&
                                             vtc.text(piece.value) == word)) {
            return true;
        }
    }
    const std::string folded = comparableText(word);
    return anyFolderOrWordOf(
        vtcPath, [&folded](std::string_view name) { return comparableText(name) == folded; });
}

// Whether a word of the PRT file's name, a label as a label of its kind and
// number, stands in the VTC file's path.
bool wordStandsInVtcPath(const FileName &prt, const NamePiece &own, const FileName &vtc,
                         std::string_view vtcPath) {
    if (!own.labelled) {
        return standsInVtcPath(prt, own, vtc, vtcPath);
    }
    for (const NamePiece &piece : vtc.pieces()) {
        if (samePiece(prt, own, vtc, piece)) {
            return true;
        }
    }
    const std::string label = comparableName(prt.writtenOf(own));
    return anyFolderOrWordOf(
        vtcPath, [&label](std::string_view name) { return comparableName(name) == label; });
}

// A word of a run's PRT name (one with a label) that the VTC file's path
// lacks: everything that tells a PRT file apart must stand there, so
// faces_run1_v2.prt is no faces_run1_SCCAI.vtc's. Only a last events, as
// protocols writes, is no word of it.
const NamePiece *missingNameWord(const FileName &prt, const FileName &vtc,
                                 std::string_view vtcPath) {
    const std::vector<NamePiece> &pieces = prt.pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!isLastEvents(prt, i) && !wordStandsInVtcPath(prt, pieces[i], vtc, vtcPath)) {
            return &pieces[i];
        }
    }
    return nullptr;
}

// The task's words of a PRT name, as pieces: those nameTaskOf reads, or
// where the name does not say where its task ends, the words before its
// first label (motor in motor_block2).
std::vector<const NamePiece *> taskWordsOf(const FileName &name, const ProcessingSteps &steps) {
    const std::vector<NamePiece> &pieces = name.pieces();
    std::vector<const NamePiece *> words;
    const NameTask task = nameTaskOf(name, steps);
    if (task.known) {
        for (std::size_t i = task.first; i <= task.last && !task.empty(); ++i) {
            if (name.isBids() ? isTaskEntity(name, pieces[i]) : !pieces[i].labelled) {
                words.push_back(&pieces[i]);
            }
        }
        return words;
    }
    for (const NamePiece &piece : pieces) {
        if (piece.labelled) {
            break;
        }
        words.push_back(&piece);
    }
    return words;
}

bool hasLabel(const FileName &name) {
    return std::any_of(name.pieces().begin(), name.pieces().end(),
                       [](const NamePiece &piece) { return piece.labelled; });
}

// A word of the PRT name's task (motor in motor_run1, nback in
// P01_nback_run1) that the VTC file's path lacks: motor_run1.prt is not
// faces_run1_SCCAI.vtc's. A name that begins the VTC file's has its words in
// it.
const NamePiece *missingTaskWord(const FileName &prt, const FileName &vtc, std::string_view vtcPath,
                                 const ProcessingSteps &steps) {
    for (const NamePiece *word : taskWordsOf(prt, steps)) {
        if (!word->entity && !standsInVtcPath(prt, *word, vtc, vtcPath)) {
            return word;
        }
    }
    return nullptr;
}

std::string nameClash(const FolderOwners &owners, std::string_view prtPath,
                      std::string_view vtcPath, const ProcessingSteps &steps) {
    const FileName prt(prtPath);
    const FileName vtc(vtcPath);
    const NamePiece *vtcPiece = nullptr;
    if (const NamePiece *own = clashingPiece(prt, vtc, vtcPiece, &owners); own != nullptr) {
        return "the PRT file's name says " + std::string(prt.writtenOf(*own)) +
               ", the VTC file's " + std::string(vtc.writtenOf(*vtcPiece));
    }
    // A name without a label (localizer.prt) names a design, which any run
    // may take.
    if (!hasLabel(prt)) {
        return {};
    }
    const std::string vtcTask = writtenTask(vtc, nameTaskOf(vtc, steps));
    if (const NamePiece *word = missingTaskWord(prt, vtc, vtcPath, steps); word != nullptr) {
        // The VTC file's own task, where its name shows one, is named beside it.
        return "the PRT file's name says " + std::string(prt.writtenOf(*word)) +
               (vtcTask.empty() ? ", which the VTC file's path does not hold"
                                : ", the VTC file's " + vtcTask);
    }
    // A name saved with another extension (run2.prt.txt) is told as such
    // elsewhere: its .prt is no word of a run.
    const std::string_view ending =
        prtPath.substr(prtPath.size() - std::min<std::size_t>(4, prtPath.size()));
    const bool prtExtension =
        ending.size() == 4 && comparableText(ending) == comparableText(".prt");
    if (const NamePiece *word = prtExtension ? missingNameWord(prt, vtc, vtcPath) : nullptr;
        word != nullptr) {
        return "the PRT file's name says " + std::string(prt.writtenOf(*word)) +
               ", which the VTC file's path does not hold";
    }
    return {};
}

// The other way, once the folders are known to agree.
std::string runTaskClash(std::string_view prtPath, std::string_view vtcPath,
                         const ProcessingSteps &steps) {
    const FileName prt(prtPath);
    const FileName vtc(vtcPath);
    // Only a task that the name alone shows, before a run label or as an
    // entity: the processing steps that a lab name's task may end at are read
    // from a whole study, which a list need not hold.
    const NameTask task = nameTaskOf(vtc, steps);
    if (!hasLabel(prt) || (!vtc.isBids() && task.runPiece == vtc.pieces().size()) ||
        runTaskWordLacked(prt, prtPath, vtc, task) == nullptr) {
        return {};
    }
    const std::string vtcTask = writtenTask(vtc, task);
    const std::string prtTask = writtenTask(prt, nameTaskOf(prt, steps));
    return "the VTC file's name says " + vtcTask +
           (prtTask.empty() ? ", which the PRT file's path does not hold"
                            : ", the PRT file's " + prtTask);
}

} // namespace

bool prtPathHolds(const FileName &prt, std::string_view prtPath, std::string_view word) {
    const std::vector<NamePiece> &pieces = prt.pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!isLastEvents(prt, i) && (prt.text(pieces[i].text) == word ||
                                      (pieces[i].entity && prt.text(pieces[i].value) == word))) {
            return true;
        }
    }
    return anyFolderOrWordOf(prtPath,
                             [word](std::string_view name) { return foldedName(name) == word; });
}

const NamePiece *runTaskWordLacked(const FileName &prt, std::string_view prtPath,
                                   const FileName &vtc, const NameTask &task) {
    const std::vector<NamePiece> &pieces = vtc.pieces();
    for (std::size_t i = task.first; i <= task.last && !task.empty(); ++i) {
        const NamePiece &word = pieces[i];
        if (vtc.isBids() ? !isTaskEntity(vtc, word) : word.labelled) {
            continue;
        }
        if (!prtPathHolds(prt, prtPath, word.entity ? vtc.text(word.value) : vtc.text(word.text))) {
            return &word;
        }
    }
    return nullptr;
}

ProtocolOwners protocolOwnersOf(const FolderOwners &owners, std::string_view prtFolders) {
    ProtocolOwners found;
    for (const OwnerFolder &folder : ownerFoldersOf(owners, prtFolders)) {
        found.keys.push_back(folder.key);
        if (folder.whole) {
            found.wholeFolderKeys.push_back(folder.key);
        }
        found.shown.append(folder.name).append("/");
    }
    for (std::size_t start = 0, slash = prtFolders.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = prtFolders.find('/', start)) {
        found.folderKeys.push_back(owners.keysOf(prtFolders.substr(start, slash - start + 1)));
    }
    return found;
}

void RunPathKeys::read(std::string_view vtcPath) {
    const std::string_view folders = folderPartOf(vtcPath);
    if (!known_ || folders != folders_) {
        folders_ = std::string(folders);
        folderKeys_ = owners_.keysOf(folders_);
        known_ = true;
    }
    path_ = vtcPath;
    nameRead_ = false;
}

void RunPathKeys::readName() const {
    if (nameRead_) {
        return;
    }
    const std::string_view name = path_.substr(folderPartOf(path_).size());
    nameKeys_ = owners_.keysOf(name);
    // A number alone in a name is the run's (faces_1): no folder of an owner
    // (PRT/S01/1/ of a session 1) is found in it.
    forEachWordOf(stemOf(name), [this](std::string_view word) {
        if (word.find_first_not_of("0123456789") == std::string_view::npos) {
            const auto number = std::find(nameKeys_.begin(), nameKeys_.end(), owners_.keyOf(word));
            if (number != nameKeys_.end()) {
                nameKeys_.erase(number);
            }
        }
    });
    nameRead_ = true;
}

bool RunPathKeys::holds(const std::string &key) const {
    if (std::find(folderKeys_.begin(), folderKeys_.end(), key) != folderKeys_.end()) {
        return true;
    }
    readName();
    return std::find(nameKeys_.begin(), nameKeys_.end(), key) != nameKeys_.end();
}

bool RunPathKeys::holdsAsOften(const std::string &key, std::size_t times) const {
    return holds(key) && (times <= 1 || count(key) >= times);
}

std::size_t RunPathKeys::count(const std::string &key) const {
    readName();
    return static_cast<std::size_t>(std::count(folderKeys_.begin(), folderKeys_.end(), key) +
                                    std::count(nameKeys_.begin(), nameKeys_.end(), key));
}

bool RunPathKeys::holdsOwners(const ProtocolOwners &owners) const {
    // An owner that stands twice (PRT/1/1/) is held only by a path that holds
    // it twice: VTC/2/1/ is not its.
    return std::all_of(owners.keys.begin(), owners.keys.end(), [&](const std::string &key) {
        return holdsAsOften(
            key, static_cast<std::size_t>(std::count(owners.wholeFolderKeys.begin(),
                                                     owners.wholeFolderKeys.end(), key)));
    });
}

std::size_t RunPathKeys::folderWordsHeld(const ProtocolOwners &owners,
                                         std::size_t fromFolder) const {
    std::size_t held = 0;
    for (std::size_t folder = fromFolder; folder < owners.folderKeys.size(); ++folder) {
        for (const std::string &key : owners.folderKeys[folder]) {
            held += holds(key) ? 1U : 0U;
        }
    }
    return held;
}

bool saysAnotherLabel(const FileName &prt, const FileName &vtc, const FolderOwners *owners) {
    for (const NamePiece &own : prt.pieces()) {
        for (const NamePiece &piece : vtc.pieces()) {
            if (own.labelled && sameKind(prt, own, vtc, piece) &&
                !sameLabelForStudy(prt, own, vtc, piece, owners)) {
                return true;
            }
        }
    }
    return false;
}

std::string anotherRunsProtocol(const FolderOwners &owners, std::string_view prtPath,
                                std::string_view vtcPath) {
    return AnotherRunsReader(owners).of(prtPath, vtcPath);
}

std::string AnotherRunsReader::of(std::string_view prtPath, std::string_view vtcPath) {
    // The names of a list are no study: their steps would say less than
    // make's, and a task is read without them.
    std::string clash = nameClash(owners_, prtPath, vtcPath, ProcessingSteps());
    if (clash.empty()) {
        clash = folderClash(folderPartOf(prtPath), vtcPath);
    }
    return clash.empty() ? runTaskClash(prtPath, vtcPath, ProcessingSteps()) : clash;
}

std::string AnotherRunsReader::folderClash(std::string_view prtFolders, std::string_view vtcPath) {
    const std::string_view vtcFolders = folderPartOf(vtcPath);
    if (!prtKnown_ || prtFolders != prtFolders_) {
        prtFolders_ = std::string(prtFolders);
        prtOwners_ = ownerFoldersOf(owners_, prtFolders_);
        prtKnown_ = true;
    }
    if (prtOwners_.empty()) {
        return {}; // a PRT file that is nobody's is no other run's
    }
    vtcKeys_.read(vtcPath);
    for (const OwnerFolder &owner : prtOwners_) {
        // An owner that stands twice on the PRT file's path (PRT/1/1/) must
        // stand twice on the VTC file's.
        const auto times =
            std::count_if(prtOwners_.begin(), prtOwners_.end(), [&owner](const OwnerFolder &other) {
                return other.whole && other.key == owner.key;
            });
        if (vtcKeys_.holdsAsOften(owner.key, static_cast<std::size_t>(times))) {
            continue;
        }
        // A folder of the same kind with another label is named beside it.
        const std::string kind = comparableKind(owner.name);
        std::string other;
        forEachFolder(vtcFolders, [&kind, &other](std::string_view name) {
            if (!kind.empty() && other.empty() && comparableKind(name) == kind) {
                other = std::string(name);
            }
        });
        return "the PRT file's folder says " + std::string(owner.name) +
               (other.empty() ? ", which the VTC file's path does not hold"
                              : ", the VTC file's " + other);
    }
    return {};
}
