#include "prtvtc_list/make/make_hints.h"

#include "prtvtc_list/ascii_case.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/natural_order.h"

#include <string_view>
#include <unordered_map>

namespace {

// Named one by one up to this many; beyond, counted with examples.
constexpr std::size_t kMostNamed = 3;

// NAME_events.tsv, as the name of its PRT file without .prt (NAME_events),
// without regard to case.
std::string stemOf(std::string_view path, std::size_t extension) {
    const std::string_view name = nameOf(path);
    return foldedAscii(name.substr(0, name.size() - extension));
}

// How many events files have no PRT file of their name: the events files are
// counted by name, as a study's PRT files are far more than its events.
std::size_t eventsWithoutPrt(const StudyFiles &files) {
    std::unordered_map<std::string, std::size_t> eventsByStem;
    for (const std::string &events : files.events) {
        ++eventsByStem[stemOf(events, std::string(".tsv").size())];
    }
    std::size_t withoutPrt = files.events.size();
    for (const std::string &prt : files.prts) {
        if (eventsByStem.empty()) {
            break;
        }
        const auto served = eventsByStem.find(stemOf(prt, std::string(".prt").size()));
        if (served != eventsByStem.end()) {
            withoutPrt -= served->second;
            eventsByStem.erase(served);
        }
    }
    return withoutPrt;
}

// A folder as it is typed at a prompt: in double quotes when it holds a space.
std::string typed(const std::string &folder) {
    return folder.find(' ') == std::string::npos ? folder : "\"" + folder + "\"";
}

} // namespace

std::vector<std::string> missingProtocolHints(const StudyFiles &files, const std::string &folder) {
    std::vector<std::string> hints;
    const std::size_t withoutPrt = eventsWithoutPrt(files);
    if (withoutPrt > 0) {
        hints.push_back(plural(withoutPrt, "BIDS events file has", "BIDS events files have") +
                        " no PRT file: prtvtc-list protocols " + typed(folder) +
                        " writes PRT files from the events files");
    }
    std::vector<std::string> asText = files.prtsAsText;
    sortNaturally(asText);
    const std::string why = "saved with a second extension (.txt), which make does not take: ";
    if (asText.size() <= kMostNamed) {
        for (const std::string &path : asText) {
            const std::string name(nameOf(path));
            hints.push_back(shown(path) + ": a PRT file " + why + "rename it " +
                            name.substr(0, name.size() - 4));
        }
    } else {
        hints.push_back(plural(asText.size(), "PRT file", "PRT files") + " " + why +
                        "rename each to end in .prt (" + shown(asText[0]) + ", " +
                        shown(asText[1]) + ", ...)");
    }
    return hints;
}
