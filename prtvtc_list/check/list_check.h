#pragma once

#include "list_format/byte_source.h"

#include <string>
#include <vector>

// What check finds in a list, read exactly as the plugin reads it, with what
// only a look at the disk shows; nothing is printed. check_command reports it.

// Why a pair needs the user. The plugin does not link a pair with any of
// the first kinds; it links and saves one with only the last kinds, to no
// good end.
enum class Concern {
    PathProblem,    // the list alone shows the plugin cannot use a path
    VtcMissing,     // the VTC file does not exist
    VtcUnreadable,  // it cannot be read, or is a folder
    VtcEmpty,       // it holds no bytes: no data to link a protocol to
    VtcReadOnly,    // the host cannot save it
    FolderReadOnly, // the host cannot save into its folder
    NotRead,        // the plugin stops reading the list before the pair
    // Linked and saved, to no good end:
    PrtMissing,          // only the PRT file's name goes into the header
    SameVtcTwice,        // the protocol of the last pair wins
    ListMangled,         // columns swapped or shifted, paths joined, curly quotes
    AnotherRunsProtocol, // the PRT file's name or folders say it is another run's
    PrtUnreadable,       // links, but its protocol cannot be read
    OutsideTemplates,    // the templates kept beside the list do not make this pair
};

// Whether the plugin still links and saves a pair that has only this concern.
bool linksDespite(Concern concern);

// One line of the report, in the order of the list.
struct Finding {
    enum Kind { Pair, Ready, Unread, List } kind;
    int pair;         // for List: 0 before the pairs, count + 1 after them
    int line;         // 0 where no line of the list holds it
    std::string path; // UTF-8; empty when the finding is about no one path
    std::string reason;
    Concern concern; // for Pair and Unread
};

// A pair that was read whole, as check keeps it for the findings that need
// every pair of the list: the same VTC file twice, a PRT file that the
// folders of all the VTC paths say is another run's, and none of the VTC
// files there at all (with where the list may have come from).
struct ReadPair {
    int number;
    int line;
    std::string prtShown;
    std::string vtcShown;
    std::string prtTarget; // UTF-8, where the host would find it
    std::string vtcTarget; // UTF-8
    bool vtcExists;
    bool vtcRelative; // taken relative to the list's folder
};

struct ListCheck {
    // Empty when the list was read as a list; else why not, and nothing
    // else holds anything.
    std::string notAList;
    std::string notAListHint; // what the list seems to be instead, if anything
    int count = 0;
    std::vector<Finding> findings; // in the order of the list
    std::vector<ReadPair> readPairs;
    int unread = 0; // pairs counted but never read
    // What follows the counted pairs, which the plugin never reads.
    int pairsAfterCount = 0;
    bool pathAfterCount = false; // one more path beyond those pairs
    // Some pairs' findings were merged into one that names what mangled the
    // list (a comment, curly quotes, a spreadsheet's cells): no other reason
    // is looked for, such as the list coming from another machine.
    bool findingsMerged = false;
    // A cause of the paths that name no file was given (what mangled the
    // list, its code page, paths split at spaces): no other is guessed, such
    // as the list having been moved.
    bool missingExplained = false;
    // By the number of each pair read, the first unused: it grows with the
    // pairs read, never with the count, which a list may set to 2147483647.
    std::vector<bool> hasProblem{false};

    // The pairs with problems, the unread ones too.
    long long problemPairs() const;
    // Whether the pair with this number, counting from 1, needs nothing.
    bool isReady(int pair) const;
    bool hasListFinding() const;
};

// What follows a list's counted pairs, told as the plugin leaves it unread:
// "3 more pairs follow" (or "one more path follows" when pairs is 0), after
// (" the count", say), and ", and one more path" when one path more follows
// the pairs.
std::string whatFollowsTheCount(int pairs, bool onePathMore, const char *after = "");

// listShown names the list in the messages about it as a whole; hostListPath,
// in the host's code page, is where relative paths are taken from. Ready
// pairs are findings too when verbose. The files of a long list's pairs are
// looked at on threads (0: as many as taskThreads says); what is found does
// not depend on them.
ListCheck checkListed(ByteSource &source, const std::string &hostListPath,
                      const std::string &listShown, bool verbose, unsigned threads = 0);
