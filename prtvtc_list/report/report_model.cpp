/*
 * Turns owners, paths and intervals into the one form the report compares and draws, and looks up
 * what a row's PRT file holds. A row points to its file in the library by index, and the file to
 * its content, so several rows can end at one content. The Report methods follow that chain and
 * give -1 or null where it breaks off, which callers must test before they index with the result.
 */
#include "prtvtc_list/report/report_model.h"

#include "prtvtc_list/tool_paths.h"

#include <algorithm>
#include <filesystem>

std::string ownerText(const RunOwner &owner) {
    std::string text;
    const auto add = [&text](const std::string &key, const std::string &value) {
        if (!value.empty()) {
            text += (text.empty() ? "" : ", ") + key + value;
        }
    };
    // The subject and session as their folders or entities write them (sub-01,
    // S01); a run's bare number of its entity gets its word.
    add("", owner.subject);
    add("", owner.session);
    add("task ", owner.task);
    const bool number = !owner.run.empty() && owner.run[0] >= '0' && owner.run[0] <= '9';
    add(number ? "run " : "", owner.run);
    return text;
}

std::string pathAsOwnersRead(const std::string &vtc, const std::string &listFolder) {
    std::string path = withSlashesOfAnySystem(vtc);
    std::string folder = withSlashesOfAnySystem(listFolder);
    // Without the closing '/', a folder /study would also match /study2/a.vtc and leave 2/a.vtc.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    if (!folder.empty() && path.rfind(folder, 0) == 0) {
        path.erase(0, folder.size());
    }
    return path;
}

Span spanOf(const PrtReadInterval &interval, PrtTimeUnit unit) {
    if (unit == PrtTimeUnit::Milliseconds) {
        return {interval.start / 1000, interval.end / 1000};
    }
    // Volumes count from 1 and the end is included: 3 to 5 gives {2, 5}, three volumes wide.
    return {interval.start - 1, interval.end};
}

double protocolEnd(const PrtDocument &document) {
    double end = 0;
    for (const PrtReadCondition &condition : document.conditions) {
        for (const PrtReadInterval &interval : condition.intervals) {
            end = std::max(end, spanOf(interval, document.unit).to);
        }
    }
    return end;
}

std::size_t Report::differingRuns() const {
    std::size_t differing = 0;
    for (const ReportSection &section : sections) {
        differing += section.odd;
    }
    return differing;
}

int Report::contentOf(const ReportRow &row) const {
    if (row.file < 0) {
        return -1;
    }
    const ProtocolFile &file = library.files()[static_cast<std::size_t>(row.file)];
    // file.content serves as an index only once the state is Read, so the order of these two tests
    // matters.
    if (file.state != ProtocolFile::Read ||
        !library.contents()[static_cast<std::size_t>(file.content)].document.readable) {
        return -1;
    }
    return file.content;
}

const PrtDocument *Report::documentOf(const ReportRow &row) const {
    const int content = contentOf(row);
    return content < 0 ? nullptr : &library.contents()[static_cast<std::size_t>(content)].document;
}

int Report::fileOf(const ReportRow &row) const {
    return row.file < 0 ? -1 : library.files()[static_cast<std::size_t>(row.file)].same;
}
