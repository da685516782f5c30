#include "prtvtc_list/report/report_command.h"

#include "list_format/pair_problem.h"
#include "prtvtc_list/check/check_command.h"
#include "prtvtc_list/check/list_check.h"
#include "prtvtc_list/host_list_path.h"
#include "prtvtc_list/messages.h"
#include "prtvtc_list/report/beside_check.h"
#include "prtvtc_list/report/report_model.h"
#include "prtvtc_list/report/report_page.h"
#include "prtvtc_list/study_outputs.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/templates/list_templates.h"
#include "prtvtc_list/tool_platform.h"
#include "prtvtc_list/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A page may replace only a page this tool wrote.
bool startsAsReport(const std::string &start, std::string &why) {
    // rfind with position 0 looks for the mark at the very start only, so a page that merely
    // contains it further down is refused.
    if (start.rfind(kReportMark, 0) == 0) {
        return true;
    }
    why = "is not a page that prtvtc-list report wrote";
    return false;
}

const FileKind kReportKind{"page", "report page", ".html", startsAsReport};

std::string findingText(const Finding &finding) {
    return (finding.line > 0 ? "line " + std::to_string(finding.line) + ": " : std::string()) +
           (finding.kind == Finding::Unread ? finding.path + ": " : std::string()) + finding.reason;
}

// A pair's row, all but what check says of it (addFindings).
void addRow(ReportRow &row, ReadForReport &read, std::size_t i, const ListTemplates &templates) {
    row.owner = std::move(read.owners[i]);
    row.whose = ownerText(row.owner);
    row.evidence = std::move(read.evidence[i]);
    // A pair that the user's templates make is whose their fields say.
    std::string fields;
    std::string outside;
    if (templates.usable() &&
        templates.judge(read.runs[i].prt, read.runs[i].vtc, fields, outside)) {
        row.whose = fields;
        row.evidence = fields + ", by the templates in " + kPatternsFileName;
    }
    row.file = read.files[i];
    row.run = std::move(read.runs[i]);
}

// Each pair's row, so that the rows are made and compared while check is
// still at work; in stretches on threads, each row its own.
void addRows(Report &report, ReadForReport &read, const ListTemplates &templates) {
    constexpr std::size_t kRowsAStretch = 256;
    const std::size_t runs = read.runs.size();
    report.rows.resize(runs);
    const Stretches stretches = stretchesOf(runs, kRowsAStretch);
    eachStretchOnThreads(stretches, [&](std::size_t stretch) {
        for (std::size_t i = stretches.start(stretch); i < stretches.end(stretch); ++i) {
            addRow(report.rows[i], read, i, templates);
        }
    });
}

// check's findings, as check words them: each pair's on its row, those of the
// list as a whole for the page's top.
void addFindings(Report &report, const ListCheck &check) {
    const std::size_t runs = report.rows.size();
    std::vector<std::vector<std::string>> problems(runs + 1);
    for (const Finding &finding : check.findings) {
        if (finding.kind == Finding::Pair && finding.pair > 0 &&
            static_cast<std::size_t>(finding.pair) <= runs) {
            problems[static_cast<std::size_t>(finding.pair)].push_back(finding.reason);
        } else if (finding.kind == Finding::List || finding.kind == Finding::Unread) {
            report.listFindings.push_back(findingText(finding));
        }
    }
    for (ReportRow &row : report.rows) {
        row.ready = check.isReady(row.run.pair);
        row.problems = std::move(problems[static_cast<std::size_t>(row.run.pair)]);
    }
}

// The runs that differ, in the terminal as on the page: the first few, and
// how many more the page names.
void sayDifferingRuns(const Report &report, std::size_t odd, const std::string &page) {
    constexpr std::size_t kRunsNamed = 5;
    if (odd == 0) {
        return;
    }
    say("Runs that differ from their task's other runs:");
    std::size_t named = 0;
    for (const ReportRow &row : report.rows) {
        if (row.differences.empty() || named == kRunsNamed) {
            continue;
        }
        ++named;
        std::string differences;
        for (const std::string &difference : row.differences) {
            differences += (differences.empty() ? "" : "; ") + difference;
        }
        say("  pair " + std::to_string(row.run.pair) + ", " + row.run.vtc + ": " + differences);
    }
    if (odd > named) {
        say("  and " + std::to_string(odd - named) + " more, named on the page: " + page);
    }
}

// inOwnFolder tells whether the page goes into a dataset's folder of
// derivatives, which may not be there yet.
fs::path pagePathOf(const ReportOptions &options, bool &inOwnFolder) {
    inOwnFolder = false;
    if (!options.output.empty()) {
        return fs::u8path(options.output);
    }
    fs::path page = fs::u8path(options.list);
    page.replace_extension(".html");
    // A list at a BIDS dataset's top, as earlier versions wrote it, gets its
    // page in the dataset's folder of derivatives, where BIDS allows it.
    std::error_code error;
    const fs::path folder = fs::absolute(page, error).lexically_normal().parent_path();
    inOwnFolder = !error && isBidsDataset(folder);
    return inOwnFolder ? defaultOutputFolder(folder) / page.filename() : page;
}

// The last line: the page, its counts, and where the page it replaced is kept.
std::string reportSummary(const Report &report, const std::string &page, WholeFile::Outcome outcome,
                          const std::string &backup) {
    return (outcome == WholeFile::Outcome::Unchanged ? "Unchanged " : "Wrote ") + page + ": " +
           plural(static_cast<std::size_t>(report.count), "pair", "pairs") + ", " +
           std::to_string(report.count - report.problems) + " ready, " +
           std::to_string(report.problems) + " with problems; " +
           plural(report.differingRuns(), "run differs from its", "runs differ from their") +
           " task's other runs" +
           (outcome == WholeFile::Outcome::Replaced ? "; the previous page is kept as " + backup
                                                    : std::string()) +
           ".";
}

// described: the folder of derivatives the page went into, where it made it.
int reportExitStatus(const Report &report, const ListCheck &check, bool described) {
    return report.problems == 0 && !check.hasListFinding() && report.differingRuns() == 0 &&
                   described
               ? 0
               : 1;
}

} // namespace

int runReport(const ReportOptions &options, std::string *writtenPage) {
    const std::string folderGiven = folderForListMessage(options.list);
    if (!folderGiven.empty()) {
        complain(folderGiven);
        return 2;
    }
    std::string hostListPath;
    if (!hostListPathOf(options.list, hostListPath)) {
        return 2;
    }
    // A list that is not there is told as check tells it, before the page's
    // folder is asked of.
    errno = 0;
    FileByteSource list(hostListPath.c_str());
    if (!list.isOpen()) {
        complain(std::string(kListCannotBeOpened) + " (" + options.list + ": " + systemReason() +
                 ")");
        return 2;
    }
    WholeFile::Prepare how;
    const fs::path pagePath = pagePathOf(options, how.makeFolder);
    WholeFile page(kReportKind);
    std::string error;
    if (!page.prepare(pagePath, error, how)) {
        complain(error);
        return 2;
    }
    Report report;
    report.list = options.list;
    std::error_code ignored;
    const ListTemplates templates(options.list);
    // The rows are made and compared, and their drawings worked out, while
    // check goes on: none of it needs check.
    std::optional<ContentDrawings> drawings;
    ReadForReport read = readBesideCheck(
        list, hostListPath, options.list,
        fs::absolute(fs::u8path(options.list), ignored).parent_path().u8string(), report.library,
        [&report, &templates, &drawings](ReadForReport &runs) {
            addRows(report, runs, templates);
            compareRuns(report);
            drawings.emplace(report);
        },
        options.threads);
    const ListCheck &check = read.check;
    if (!check.notAList.empty()) {
        complain(check.notAList);
        if (!check.notAListHint.empty()) {
            complain(check.notAListHint);
        }
        return 2;
    }
    if (!read.runsRead) {
        complain(std::string(kListCannotBeRead) + " (" + options.list + ")");
        return 2;
    }
    report.count = check.count;
    report.problems = check.problemPairs();
    addFindings(report, check);
    const std::size_t odd = report.differingRuns();
    WholeFile::Outcome outcome = WholeFile::Outcome::Written;
    // The page goes to its file as it is made: one of many megabytes is never held whole.
    bool written = true;
    writeReportPage(report, *drawings, [&](std::string &piece) {
        written = written && page.append(piece.data(), piece.size(), error);
        piece.clear();
    });
    if (!written || !page.commitAppended(outcome, error)) {
        complain(error);
        return 2;
    }
    const bool described = !how.makeFolder || describeDerivative(pagePath.parent_path(), error);
    if (!described) {
        complain(error);
    }
    const std::string shownPage = pagePath.u8string();
    if (!options.findingsSaid) {
        for (const Finding &finding : check.findings) {
            say(findingLine(finding));
        }
    }
    sayDifferingRuns(report, odd, shownPage);
    say(reportSummary(report, shownPage, outcome, page.backup().u8string()));
    if (writtenPage != nullptr) {
        *writtenPage = shownPage;
    }
    return reportExitStatus(report, check, described);
}

int reportOfList(const std::string &list, bool findingsSaid) {
    ReportOptions options;
    options.list = list;
    options.findingsSaid = findingsSaid;
    return runReport(options);
}

int reportDropped(const std::string &list) {
    ReportOptions options;
    options.list = list;
    options.findingsSaid = true;
    std::string page;
    const int status = runReport(options, &page);
    if (!page.empty() && hasConsoleOfItsOwn()) {
        std::string why;
        if (!openInBrowser(fs::u8path(page), why)) {
            complain("cannot open " + page + " in a browser: " + why);
        }
    }
    return status;
}
