#include "prtvtc_list/report/report_page.h"

#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/report/page_style.h"
#include "prtvtc_list/report/protocol_drawing.h"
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

std::string pairLink(const ReportRow &row) {
    const std::string owner = ownerText(row.owner);
    return "<a href='#pair-" + std::to_string(row.run.pair) + "'>Pair " +
           std::to_string(row.run.pair) + ", line " + std::to_string(row.run.line) + "</a>" +
           (owner.empty() ? "" : " (" + escaped(owner) + ")");
}

std::string listItems(const std::vector<std::string> &items, const char *listClass) {
    if (items.empty()) {
        return {};
    }
    std::string list = std::string("<ul class='") + listClass + "'>";
    for (const std::string &item : items) {
        list += "<li>" + escaped(item) + "</li>";
    }
    return list + "</ul>";
}

// Which section a run belongs to, in words, when a task's runs are drawn in
// two sections (some in msec, some in volumes).
std::vector<std::string> sectionNames(const Report &report) {
    std::vector<std::string> names;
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

class Page {
public:
    explicit Page(const Report &report) : report_(report), names_(sectionNames(report)) {}
    std::string text();

private:
    void head();
    void summary();
    void exceptions();
    void definitions();
    void section(std::size_t index);
    void row(const ReportRow &row, const ReportSection &section);
    void drawing(const ReportRow &row, const ReportSection &section);

    const Report &report_;
    std::vector<std::string> names_;
    std::string page_;
};

std::string Page::text() {
    head();
    summary();
    exceptions();
    definitions();
    for (std::size_t i = 0; i < report_.sections.size(); ++i) {
        section(i);
    }
    page_ += "</body>\n</html>\n";
    return std::move(page_);
}

void Page::head() {
    page_ += kReportMark;
    page_ += "<html lang='en'>\n<head>\n<meta charset='utf-8'>\n"
             "<meta name='viewport' content='width=device-width, initial-scale=1'>\n"
             "<meta name='generator' content='prtvtc-list " +
             std::string(kProjectVersion) + "'>\n<title>Protocols of " + escaped(report_.list) +
             "</title>\n<style>" + kPageStyle + "</style>\n</head>\n<body>\n";
}

void Page::summary() {
    std::size_t odd = 0;
    for (const ReportSection &section : report_.sections) {
        odd += section.odd;
    }
    const long long ready = report_.count - report_.problems;
    page_ += "<header>\n<h1>Protocols of <code>" + escaped(report_.list) + "</code></h1>\n";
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
    for (std::size_t i = 0; i < report_.sections.size(); ++i) {
        const ReportSection &section = report_.sections[i];
        std::string conditions;
        for (const std::string &name : section.conditions) {
            conditions += (conditions.empty() ? "" : ", ") + escaped(name);
        }
        page_ += "<tr><td><a href='#section-" + std::to_string(i + 1) + "'>" + escaped(names_[i]) +
                 "</a></td><td>" + std::to_string(section.rows.size()) +
                 (section.odd > 0 ? " (" + std::to_string(section.odd) + " differ)" : "") +
                 "</td><td>" + (conditions.empty() ? "none read" : conditions) + "</td><td>0 to " +
                 decimal(section.scaleEnd) +
                 (section.unit == PrtTimeUnit::Milliseconds ? " s" : " volumes") + "</td></tr>\n";
    }
    page_ += "</tbody></table>\n</header>\n";
}

void Page::exceptions() {
    std::string problems;
    std::string differing;
    for (const ReportRow &row : report_.rows) {
        if (!row.problems.empty()) {
            problems += "<li>" + pairLink(row) + ": " + escaped(row.problems.front()) +
                        (row.problems.size() > 1
                             ? " (and " + std::to_string(row.problems.size() - 1) + " more)"
                             : "") +
                        "</li>\n";
        }
        if (!row.differences.empty()) {
            differing += "<li>" + pairLink(row) + ": " + escaped(row.differences.front()) +
                         (row.differences.size() > 1
                              ? " (and " + std::to_string(row.differences.size() - 1) + " more)"
                              : "") +
                         "</li>\n";
        }
    }
    if (!problems.empty()) {
        page_ += "<section id='problems'>\n<h2>Pairs with problems</h2>\n<ul>\n" + problems +
                 "</ul>\n</section>\n";
    }
    if (!report_.listFindings.empty()) {
        page_ += "<section id='list'>\n<h2>The list</h2>\n" +
                 listItems(report_.listFindings, "problems") + "\n</section>\n";
    }
    if (!differing.empty()) {
        page_ += "<section id='differing'>\n<h2>Runs that differ from their task's other "
                 "runs</h2>\n<ul>\n" +
                 differing + "</ul>\n</section>\n";
    }
}

// Every distinct content drawn once; each run's drawing shows its group.
void Page::definitions() {
    page_ += "<svg width='0' height='0' style='position:absolute' aria-hidden='true'><defs>\n";
    const auto &contents = report_.library.contents();
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (contents[i].document.readable) {
            page_ += protocolGroup(contents[i].document, static_cast<int>(i));
        }
    }
    page_ += "</defs></svg>\n";
}

void Page::section(std::size_t index) {
    const ReportSection &section = report_.sections[index];
    page_ +=
        "<section class='task' id='section-" + std::to_string(index + 1) + "'>\n<h2>" +
        escaped(names_[index]) + "</h2>\n<p>" + plural(section.rows.size(), "run", "runs") +
        (section.odd > 0 ? ", " + std::to_string(section.odd) + " of them unlike the others" : "") +
        "; drawn in " + unitName(section.unit) + " from 0 to " + decimal(section.scaleEnd) +
        ".</p>\n";
    for (const std::string &note : section.notes) {
        page_ += "<p class='note'>" + escaped(note) + ".</p>\n";
    }
    page_ += "<table class='runs'><colgroup><col class='number'><col class='whose'><col "
             "class='files'><col class='verdict'></colgroup>\n<thead><tr><th>Pair</th><th>Whose"
             "</th><th>Files</th><th>Check's verdict, and what differs</th></tr>\n<tr "
             "class='axis'><th colspan='4'>" +
             axisDrawing(section.scaleEnd, section.unit) + "</th></tr></thead>\n";
    for (const std::size_t i : section.rows) {
        row(report_.rows[i], section);
    }
    page_ += "</table>\n</section>\n";
}

void Page::row(const ReportRow &row, const ReportSection &section) {
    const std::string number = std::to_string(row.run.pair);
    page_ += "<tbody class='pair" + std::string(row.ready ? "" : " problem") +
             (row.differences.empty() ? "" : " odd") + "' id='pair-" + number +
             "'>\n<tr><td class='number'>" + number + "<small>line " +
             std::to_string(row.run.line) + "</small></td><td class='whose'>" +
             escaped(ownerText(row.owner)) +
             "</td><td class='files'><div><span "
             "class='tag'>VTC</span><code>" +
             escaped(row.run.vtc) + "</code></div><div><span class='tag'>PRT</span><code>" +
             escaped(row.run.prt) + "</code></div></td><td class='verdict'>" +
             (row.ready ? "<p class='ready'>ready</p>" : listItems(row.problems, "problems")) +
             listItems(row.differences, "differences") +
             "</td></tr>\n<tr class='drawing'><td "
             "colspan='4'>";
    drawing(row, section);
    page_ += "</td></tr>\n</tbody>\n";
}

void Page::drawing(const ReportRow &row, const ReportSection &section) {
    if (row.file < 0) {
        page_ += "<p class='nodrawing'>No PRT file to draw.</p>";
        return;
    }
    const ProtocolFile &file = report_.library.files()[static_cast<std::size_t>(row.file)];
    if (file.state == ProtocolFile::Missing) {
        page_ += "<p class='nodrawing'>No PRT file to draw: it does not exist.</p>";
        return;
    }
    if (file.state == ProtocolFile::CannotRead) {
        page_ +=
            "<p class='unreadable'>The PRT file cannot be read (" + escaped(file.reason) + ").</p>";
        return;
    }
    const PrtDocument &document =
        report_.library.contents()[static_cast<std::size_t>(file.content)].document;
    if (!document.readable) {
        page_ += "<p class='unreadable'>The PRT file cannot be read: " +
                 (document.errorLine > 0 ? "line " + std::to_string(document.errorLine) + ": "
                                         : std::string()) +
                 escaped(document.error) + ".</p>";
        return;
    }
    page_ += runDrawing(document, file.content, section.scaleEnd);
    page_ += legendOf(document);
    if (!document.unknownLines.empty()) {
        std::string lines;
        for (const PrtUnknownLine &line : document.unknownLines) {
            lines += (lines.empty() ? "" : "; ") + std::string("line ") +
                     std::to_string(line.line) + " (<code>" + escaped(line.text) + "</code>)";
        }
        page_ +=
            "<p class='unknown'>Not drawn, lines this reading does not know: " + lines + ".</p>";
    }
    if (!document.namesDecoded) {
        page_ += "<p class='unknown'>Its names are neither UTF-8 nor in this system's code "
                 "page; bytes shown as \xEF\xBF\xBD.</p>";
    }
}

} // namespace

std::string reportPage(const Report &report) {
    return Page(report).text();
}
