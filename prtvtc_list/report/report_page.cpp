#include "prtvtc_list/report/report_page.h"

#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/report/page_style.h"
#include "prtvtc_list/report/protocol_drawing.h"
#include "version.h"

#include <algorithm>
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

void appendItems(std::string &page, const std::vector<std::string> &items, const char *listClass) {
    if (items.empty()) {
        return;
    }
    page += "<ul class='";
    page += listClass;
    page += "'>";
    for (const std::string &item : items) {
        page += "<li>";
        appendEscaped(page, item);
        page += "</li>";
    }
    page += "</ul>";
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

// One line of a list of exceptions: the pair's link and the first of its
// findings.
void appendException(std::string &list, const ReportRow &row,
                     const std::vector<std::string> &findings) {
    list += "<li>";
    appendPairLink(list, row);
    list += ": ";
    appendEscaped(list, findings.front());
    if (findings.size() > 1) {
        list += " (and " + std::to_string(findings.size() - 1) + " more)";
    }
    list += "</li>\n";
}

constexpr std::size_t kStyleRoom = 16 * 1024;
constexpr std::size_t kRowRoom = 1024;

class Page {
public:
    explicit Page(const Report &report);
    std::string text();

private:
    void head();
    void summary();
    void exceptions();
    void definitions();
    void section(std::size_t index);
    void row(const ReportRow &row, const ReportSection &section);
    void drawing(const ReportRow &row, const ReportSection &section);
    // What a content's every drawing shows under it, made once.
    const std::string &legendUnder(int content);

    const Report &report_;
    std::vector<std::string> names_;
    ColourClasses colours_;
    // By content: how many rows show it, and the widest axis they are drawn on.
    std::vector<std::size_t> shownBy_;
    std::vector<double> widestAxis_;
    std::vector<std::string> legends_;
    std::string page_;
};

Page::Page(const Report &report) : report_(report), names_(sectionNames(report)) {
    const auto &contents = report_.library.contents();
    shownBy_.assign(contents.size(), 0);
    widestAxis_.assign(contents.size(), 0);
    legends_.resize(contents.size());
    for (const ProtocolContent &content : contents) {
        if (content.document.readable) {
            colours_.add(content.document);
        }
    }
    for (const ReportRow &row : report_.rows) {
        if (report_.documentOf(row) != nullptr) {
            const auto content = static_cast<std::size_t>(
                report_.library.files()[static_cast<std::size_t>(row.file)].content);
            ++shownBy_[content];
            widestAxis_[content] =
                std::max(widestAxis_[content], report_.sections[row.section].scaleEnd);
        }
    }
}

std::string Page::text() {
    // Room for a row of paths, verdict and legend each, made once rather
    // than grown and copied for a study of thousands.
    page_.reserve(kStyleRoom + report_.rows.size() * kRowRoom);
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
             "</title>\n<style>" + kPageStyle + colours_.styleRules() +
             "</style>\n</head>\n<body>\n";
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
    page_ += "<svg width='0' height='0' style='position:absolute' aria-hidden='true'><defs>\n";
    const auto &contents = report_.library.contents();
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (shownBy_[i] > 1) {
            appendPattern(page_, contents[i].document, static_cast<int>(i), widestAxis_[i],
                          colours_);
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
    page_ += "<div class='runs'>\n<div class='heading'><div>Pair</div><div>Whose</div><div>Files"
             "</div><div>Check's verdict, and what differs</div><div class='axis'>" +
             axisDrawing(section.scaleEnd, section.unit) + "</div></div>\n";
    for (const std::size_t i : section.rows) {
        row(report_.rows[i], section);
    }
    page_ += "</div>\n</section>\n";
}

void Page::row(const ReportRow &row, const ReportSection &section) {
    const std::string number = std::to_string(row.run.pair);
    page_ += "<div class='pair";
    page_ += row.ready ? "" : " problem";
    page_ += row.differences.empty() ? "" : " odd";
    page_ += "' id='pair-";
    page_ += number;
    page_ += "'><div class='number'>";
    page_ += number;
    page_ += "<small>line ";
    page_ += std::to_string(row.run.line);
    page_ += "</small></div><div class='whose'>";
    appendEscaped(page_, row.whose);
    page_ += "</div><div class='files'><code class='vtc'>";
    appendEscaped(page_, row.run.vtc);
    page_ += "</code><code class='prt'>";
    appendEscaped(page_, row.run.prt);
    page_ += "</code></div><div class='verdict'>";
    if (row.ready) {
        page_ += "<p class='ready'>ready</p>";
    } else {
        appendItems(page_, row.problems, "problems");
    }
    appendItems(page_, row.differences, "differences");
    page_ += "</div><div class='drawing'>";
    drawing(row, section);
    page_ += "</div></div>\n";
}

const std::string &Page::legendUnder(int content) {
    std::string &legend = legends_[static_cast<std::size_t>(content)];
    if (!legend.empty()) {
        return legend;
    }
    const PrtDocument &document =
        report_.library.contents()[static_cast<std::size_t>(content)].document;
    legend = ::legendOf(document, colours_);
    if (!document.unknownLines.empty()) {
        std::string lines;
        for (const PrtUnknownLine &line : document.unknownLines) {
            lines += (lines.empty() ? "" : "; ") + std::string("line ") +
                     std::to_string(line.line) + " (<code>" + escaped(line.text) + "</code>)";
        }
        legend +=
            "<p class='unknown'>Not drawn, lines this reading does not know: " + lines + ".</p>";
    }
    if (!document.namesDecoded) {
        legend += "<p class='unknown'>Its names are neither UTF-8 nor in this system's code "
                  "page; bytes shown as \xEF\xBF\xBD.</p>";
    }
    return legend;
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
    const bool shared = shownBy_[static_cast<std::size_t>(file.content)] > 1;
    appendRunDrawing(page_, document, shared ? file.content : -1, section.scaleEnd, colours_);
    page_ += legendUnder(file.content);
}

} // namespace

std::string reportPage(const Report &report) {
    return Page(report).text();
}
