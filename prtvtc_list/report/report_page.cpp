/*
 * Writes a compared Report out as one HTML page. Page collects the head, the counts, the lists of
 * exceptions and the shared drawings in one string, then appendSections adds the runs task by task
 * and hands pieces to the caller's flush. The report must have been through compareRuns first,
 * since sections, differences and notes are only read here. Text from the list or the PRT files is
 * escaped at the point where it enters the markup, so the strings kept in between are plain text.
 */
#include "prtvtc_list/report/report_page.h"

#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/report/page_style.h"
#include "prtvtc_list/report/protocol_drawing.h"
#include "prtvtc_list/report/run_rows.h"
#include "version.h"

#include <set>

const char *const kReportMark = "<!DOCTYPE html>\n<!-- written by prtvtc-list report -->\n";

namespace {

std::string plural(std::size_t count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string sectionTitle(const ReportSection &section) {
    return section.task.empty() ? std::string("Runs without a task") : "Task " + section.task;
}

std::string unitName(PrtTimeUnit unit) {
    return unit == PrtTimeUnit::Milliseconds ? "seconds" : "volumes";
}

void appendPairLink(std::string &page, const ReportRow &row) {
    const std::string number = std::to_string(row.run.pair);
    page += "<a href='#pair-";
    page += number;
    page += "'>Pair ";
    page += number;
    page += ", line ";
    page += std::to_string(row.run.line);
    page += "</a>";
    if (!row.whose.empty()) {
        page += " (";
        appendEscaped(page, row.whose);
        page += ')';
    }
}

// Which section a run belongs to, in words, when a task's runs are drawn in
// two sections (some in msec, some in volumes).
std::vector<std::string> sectionNames(const Report &report) {
    std::vector<std::string> names;
    // Counts each title beforehand, so that the first of two equal titles gets its unit as well:
    // "Task faces (in seconds)" and "Task faces (in volumes)", while a title that stands once
    // stays short.
    std::multiset<std::string> titles;
    for (const ReportSection &section : report.sections) {
        titles.insert(sectionTitle(section));
    }
    for (const ReportSection &section : report.sections) {
        const std::string title = sectionTitle(section);
        names.push_back(titles.count(title) > 1 ? title + " (in " + unitName(section.unit) + ")"
                                                : title);
    }
    return names;
}

// One line of a list of exceptions: the pair's link and the first of its
// findings.
void appendException(std::string &list, const ReportRow &row,
                     const std::vector<std::string> &findings) {
    list += "<li>";
    appendPairLink(list, row);
    list += ": ";
    // The caller must pass at least one finding, as front() of an empty vector is undefined. Three
    // findings show the first and "(and 2 more)".
    appendBreakable(list, findings.front());
    if (findings.size() > 1) {
        list += " (and " + std::to_string(findings.size() - 1) + " more)";
    }
    list += "</li>\n";
}

class Page {
public:
    // The report and the drawings are held by reference and must outlive the Page. The section
    // names are worked out once here, so that the summary table and the section headings say the
    // same.
    Page(const Report &report, const ContentDrawings &drawings)
        : report_(report), names_(sectionNames(report)), drawings_(drawings) {}
    // The page to flush, a piece at a time.
    void write(const std::function<void(std::string &)> &flush);

private:
    void head();
    void summary();
    void exceptions();
    void definitions();
    // What opens the section's rows.
    void section(std::string &page, std::size_t index) const;

    const Report &report_;
    std::vector<std::string> names_;
    const ContentDrawings &drawings_;
    std::string page_;
};

void Page::write(const std::function<void(std::string &)> &flush) {
    head();
    summary();
    exceptions();
    definitions();
    // The callback opens a section and its div of runs, and the string after it closes the two in
    // reverse order: a change to the tags in section() needs the same change here.
    appendSections(
        page_, report_, drawings_, [this](std::string &page, std::size_t i) { section(page, i); },
        "</div>\n</section>\n", flush);
    page_ += "</body>\n</html>\n";
    // Sends the closing tags, with whatever is still waiting in page_; without this last call the
    // page would end unclosed.
    flush(page_);
}

void Page::head() {
    // The mark has to be the very first text of the page, as the tool knows by it a page it may
    // replace.
    page_ += kReportMark;
    page_ += "<html lang='en'>\n<head>\n<meta charset='utf-8'>\n"
             "<meta name='viewport' content='width=device-width, initial-scale=1'>\n"
             "<meta name='generator' content='prtvtc-list " +
             std::string(kProjectVersion) + "'>\n<title>Protocols of " + escaped(report_.list) +
             "</title>\n<style>" + kPageStyle + drawings_.colours.styleRules() +
             "</style>\n</head>\n<body>\n";
}

void Page::summary() {
    const std::size_t odd = report_.differingRuns();
    // This holds as long as problems counts pairs and not single findings: 40 pairs, 3 of them
    // with problems, give 37 ready.
    const long long ready = report_.count - report_.problems;
    page_ += "<header>\n<h1>Protocols of <code>" + breakable(report_.list) + "</code></h1>\n";
    page_ += "<p class='counts' id='counts'><strong>" +
             plural(static_cast<std::size_t>(report_.count), "pair", "pairs") +
             "</strong>: " + std::to_string(ready) + " ready, " + std::to_string(report_.problems) +
             " with problems; " +
             plural(odd, "run whose protocol differs from its",
                    "runs whose protocols differ from their") +
             " task's other runs.</p>\n";
    page_ += "<p class='how'>Each run's protocol is drawn as the plugin would attach it: a lane "
             "per condition, each interval a bar in the PRT file's own colour, on one time axis "
             "for all runs of a task (seconds for a file in msec, volumes for one in volumes), "
             "so that a run unlike the others stands out. What differs is also said in words "
             "beside the run.</p>\n";
    page_ += "<table class='tasks'><colgroup><col><col class='runs'><col><col "
             "class='scale'></colgroup>\n<thead><tr><th>Task</th><th>Runs</th><th>Conditions "
             "(those most runs have)</th><th>Axis</th></tr></thead>\n<tbody>\n";
    // Links count sections from 1, and section() builds its id from index + 1 in the same way; the
    // two must change together.
    for (std::size_t i = 0; i < report_.sections.size(); ++i) {
        const ReportSection &section = report_.sections[i];
        std::string conditions;
        for (const std::string &name : section.conditions) {
            conditions += (conditions.empty() ? "" : ", ") + escaped(name);
        }
        // Without a common condition the cell tells two cases apart: runs were read but no
        // condition is in more than half of them (two runs, one with only A and one with only B),
        // or no protocol of the section could be read.
        page_ += "<tr><td><a href='#section-" + std::to_string(i + 1) + "'>" + escaped(names_[i]) +
                 "</a></td><td>" + std::to_string(section.rows.size()) +
                 (section.odd > 0 ? " (" + std::to_string(section.odd) + " differ)" : "") +
                 "</td><td>" +
                 (!conditions.empty() ? conditions
                  : section.read > 0  ? "none that most of its runs have"
                                      : "none read") +
                 "</td><td>0 to " + decimal(section.scaleEnd) +
                 (section.unit == PrtTimeUnit::Milliseconds ? " s" : " volumes") + "</td></tr>\n";
    }
    page_ += "</tbody></table>\n</header>\n";
}

void Page::exceptions() {
    std::string problems;
    std::string differing;
    // Both lists are gathered in one pass and their headings written afterwards, so an empty list
    // leaves no heading. A row with both problems and differences stands in both lists.
    for (const ReportRow &row : report_.rows) {
        if (!row.problems.empty()) {
            appendException(problems, row, row.problems);
        }
        if (!row.differences.empty()) {
            appendException(differing, row, row.differences);
        }
    }
    if (!problems.empty()) {
        page_ += "<section id='problems'>\n<h2>Pairs with problems</h2>\n<ul>\n";
        page_ += problems;
        page_ += "</ul>\n</section>\n";
    }
    if (!report_.listFindings.empty()) {
        page_ += "<section id='list'>\n<h2>The list</h2>\n";
        appendItems(page_, report_.listFindings, "problems");
        page_ += "\n</section>\n";
    }
    if (!differing.empty()) {
        page_ += "<section id='differing'>\n<h2>Runs that differ from their task's other "
                 "runs</h2>\n<ul>\n";
        page_ += differing;
        page_ += "</ul>\n</section>\n";
    }
}

// Every content that several runs show drawn once, as a pattern; a content
// that one run shows is drawn in that run's row.
void Page::definitions() {
    // The holder has no size and stands outside the layout, so the definitions take no room on the
    // page, yet rows can still refer to them.
    page_ += "<svg width='0' height='0' style='position:absolute' aria-hidden='true'><defs>\n";
    const auto &contents = report_.library.contents();
    // i is the content's number in the library, the same that contentOf gives for a row; shownBy
    // and widestAxis are read by it too and need an entry for each content.
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (drawings_.shownBy[i] > 1) {
            appendPattern(page_, contents[i].document, static_cast<int>(i), drawings_.widestAxis[i],
                          drawings_.colours);
        }
    }
    page_ += "</defs></svg>\n";
}

void Page::section(std::string &page, std::size_t index) const {
    const ReportSection &section = report_.sections[index];
    page +=
        "<section class='task' id='section-" + std::to_string(index + 1) + "'>\n<h2>" +
        escaped(names_[index]) + "</h2>\n<p>" + plural(section.rows.size(), "run", "runs") +
        (section.odd > 0 ? ", " + std::to_string(section.odd) + " of them unlike the others" : "") +
        "; drawn in " + unitName(section.unit) + " from 0 to " + decimal(section.scaleEnd) +
        ".</p>\n";
    // The full stop is added here, so a note must come without one.
    for (const std::string &note : section.notes) {
        page += "<p class='note'>" + escaped(note) + ".</p>\n";
    }
    page += "<div class='runs'>\n<div class='heading'><div>Pair</div><div>Whose</div><div>Files"
            "</div><div>Check's verdict, and what differs</div><div class='axis'>" +
            axisDrawing(section.scaleEnd, section.unit) + "</div></div>\n";
}

} // namespace

std::string reportPage(const Report &report) {
    std::string whole;
    writeReportPage(report, [&whole](std::string &piece) {
        whole += piece;
        // The same string is filled again after each flush; left uncleared, its earlier text would
        // be added to the page a second time.
        piece.clear();
    });
    return whole;
}

void writeReportPage(const Report &report, const std::function<void(std::string &)> &flush) {
    // The temporary drawings live until this call returns, which is long enough for the Page that
    // refers to them.
    writeReportPage(report, ContentDrawings(report), flush);
}

void writeReportPage(const Report &report, const ContentDrawings &drawings,
                     const std::function<void(std::string &)> &flush) {
    Page(report, drawings).write(flush);
}
