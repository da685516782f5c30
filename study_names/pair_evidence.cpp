/*
 * Traces the words of a PRT path that tell it apart to the places in a VTC path that hold them,
 * and puts the result into one line of text. evidenceOf gathers the words, first those of the PRT
 * name, then its owner folders, and lookFor places each one by comparing keys from the same
 * FolderOwners. A word found nowhere stays in the result with an empty where, which evidenceText
 * relies on to report it.
 */
#include "study_names/pair_evidence.h"

#include "study_names/file_name.h"
#include "study_names/name_label.h"
#include "study_names/name_words.h"
#include "study_names/path_parts.h"

namespace {

// Where the VTC path holds a word: among its name's words or its folders,
// whole or by their words; a word of a name first in the name, a folder's
// first among the folders.
FoundWord lookFor(const FolderOwners &owners, std::string_view word, bool ofFolder,
                  const FileName &vtc, std::string_view vtcPath) {
    const std::string key = owners.keyOf(word);
    FoundWord found{std::string(word), {}, {}};
    // Keeps the VTC spelling only where it differs from the word, so an exact match leaves as
    // empty and prints without brackets.
    const auto as = [&found, word](std::string_view written) {
        if (written != word) {
            found.as = std::string(written);
        }
    };
    const auto inName = [&] {
        for (const NamePiece &piece : vtc.pieces()) {
            const std::string_view written = vtc.writtenOf(piece);
            // A word of the name, or an entity's value: faces in task-faces.
            if (owners.keyOf(written) == key ||
                (isBidsEntity(written) &&
                 owners.keyOf(written.substr(written.find('-') + 1)) == key)) {
                found.where = "its name";
                as(written);
                return true;
            }
        }
        return false;
    };
    if (!ofFolder && inName()) {
        return found;
    }
    // The folder part ends in '/', so the loop reaches its last folder too; a file at the top has
    // none and skips it.
    const std::string_view folders = folderPartOf(vtcPath);
    for (std::size_t start = 0, slash = folders.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = folders.find('/', start)) {
        const std::string_view name = folders.substr(start, slash - start);
        bool held = owners.keyOf(name) == key;
        std::string_view partHeld;
        forEachWordOf(name, [&](std::string_view part) {
            if (!held && owners.keyOf(part) == key) {
                held = true;
                partHeld = part;
            }
            // An entity's value: baseline in ses-baseline.
            if (!held && isBidsEntity(part) &&
                owners.keyOf(part.substr(part.find('-') + 1)) == key) {
                held = true;
                partHeld = part;
            }
        });
        if (held) {
            found.where = "folder " + std::string(name) + "/";
            // With the whole folder matched, or a part as long as its name, where already shows
            // the spelling; only a shorter part needs naming.
            if (!partHeld.empty() && partHeld.size() < name.size()) {
                as(partHeld);
            }
            return found;
        }
    }
    // A folder's word falls back to the name only now; a name's word has already been tried there.
    if (ofFolder) {
        inName();
    }
    return found;
}

} // namespace

std::vector<FoundWord> evidenceOf(const FolderOwners &owners, std::string_view prtPath,
                                  std::string_view vtcPath) {
    const FileName prt(prtPath);
    const FileName vtc(vtcPath);
    std::vector<FoundWord> found;
    const std::vector<NamePiece> &pieces = prt.pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!isLastEvents(prt, i)) {
            found.push_back(lookFor(owners, prt.writtenOf(pieces[i]), false, vtc, vtcPath));
        }
    }
    // Below the folders that hold both files, which tell nothing apart.
    std::string_view own = folderPartOf(prtPath);
    // Each pass drops one leading folder: for a/S01/x.prt and a/S02/y.vtc one is shared, and
    // "a/S01/" becomes "S01/".
    for (std::size_t shared = sharedLeadingFolders(own, folderPartOf(vtcPath)); shared > 0;
         --shared) {
        own.remove_prefix(own.find('/') + 1);
    }
    for (const OwnerFolder &owner : ownerFoldersOf(owners, own)) {
        found.push_back(lookFor(owners, owner.name, true, vtc, vtcPath));
    }
    return found;
}

std::string evidenceText(const std::vector<FoundWord> &found) {
    // Words found in one place are named together, in their order.
    std::string text;
    for (std::size_t i = 0; i < found.size();) {
        std::size_t end = i + 1;
        // Only neighbours are grouped, so a place that turns up again after another starts a new
        // group.
        while (end < found.size() && found[end].where == found[i].where) {
            ++end;
        }
        std::string words;
        for (std::size_t w = i; w < end; ++w) {
            // Three words a, b, c in one group give "a, b and c"; two give "a and b".
            words += w == i ? "" : (w + 1 == end ? " and " : ", ");
            words += found[w].word + (found[w].as.empty() ? "" : " (" + found[w].as + ")");
        }
        text += (text.empty() ? "" : "; ") + words +
                (found[i].where.empty() ? std::string(": nowhere") : " in " + found[i].where);
        i = end;
    }
    return text;
}
