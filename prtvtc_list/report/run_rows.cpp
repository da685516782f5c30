/*
 * Builds the HTML rows of the report, working on several threads while keeping the page in order.
 * A ContentDrawings is made first: it counts how often each content is shown and prepares the
 * colours and legends, which the row writers then only read. appendSections cuts the sections'
 * rows into stretches; threads take stretch numbers from one atomic counter and write each stretch
 * into a text of its own. One thread joins those texts in section order and passes the page on
 * through flush, writing stretches itself while the one it needs is not done.
 */
#include "prtvtc_list/report/run_rows.h"

#include "prtvtc_list/report/html_text.h"
#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_threads.h"

#include <algorithm>
#include <atomic>

namespace {

// Rows a thread writes at a time, and the room each takes at first.
constexpr std::size_t kStretch = 256;
// An estimate, not a limit: a longer row makes the string grow. A full stretch reserves 256 * 2048
// bytes, which is 512 KiB.
constexpr std::size_t kRowRoom = 2048; // room not written to costs no memory

std::string legendUnder(const PrtDocument &document, const ColourClasses &colours) {
    std::string legend = legendOf(document, colours);
    if (!document.unknownLines.empty()) {
        std::string lines;
        for (const PrtUnknownLine &line : document.unknownLines) {
            lines += (lines.empty() ? "" : "; ") + std::string("line ") +
                     std::to_string(line.line) + " (<code>" + escaped(line.text) + "</code>)";
        }
        legend +=
            "<p class='unknown'>Not drawn, lines this reading does not know: " + lines + ".</p>";
    }
    // The three escaped bytes are U+FFFD, the replacement character, in UTF-8.
    if (!document.namesDecoded) {
        legend += "<p class='unknown'>Its names are neither UTF-8 nor in this system's code "
                  "page; bytes shown as \xEF\xBF\xBD.</p>";
    }
    return legend;
}

// Writes either the drawing with its legend or one paragraph saying why there is none. The order
// of the checks matters: a negative row.file cannot index the files, and file.content is used only
// once the Missing and CannotRead states are ruled out.
void appendDrawing(std::string &page, const Report &report, const ContentDrawings &drawings,
                   const ReportRow &row, const ReportSection &section) {
    if (row.file < 0) {
        page += "<p class='nodrawing'>No PRT file to draw.</p>";
        return;
    }
    const ProtocolFile &file = report.library.files()[static_cast<std::size_t>(row.file)];
    if (file.state == ProtocolFile::Missing) {
        page += "<p class='nodrawing'>No PRT file to draw: it does not exist.</p>";
        return;
    }
    if (file.state == ProtocolFile::CannotRead) {
        page +=
            "<p class='unreadable'>The PRT file cannot be read (" + escaped(file.reason) + ").</p>";
        return;
    }
    const auto content = static_cast<std::size_t>(file.content);
    const PrtDocument &document = report.library.contents()[content].document;
    if (!document.readable) {
        // The line number is put in front only when errorLine is above 0; otherwise the message
        // stands alone.
        page += "<p class='unreadable'>The PRT file cannot be read: " +
                (document.errorLine > 0 ? "line " + std::to_string(document.errorLine) + ": "
                                        : std::string()) +
                escaped(document.error) + ".</p>";
        return;
    }
    // A content shown by two or more rows passes its index, one shown once passes -1. The
    // section's scaleEnd goes along, so all rows of a section are drawn to the same axis end.
    const bool shared = drawings.shownBy[content] > 1;
    appendRunDrawing(page, document, shared ? file.content : -1, section.scaleEnd,
                     drawings.colours);
    page += drawings.legends[content];
}

void appendRow(std::string &page, const Report &report, const ContentDrawings &drawings,
               const ReportRow &row, const ReportSection &section) {
    const std::string number = std::to_string(row.run.pair);
    // The two extra classes are independent: a row that is not ready and also differs gets "pair
    // problem odd".
    page += "<div class='pair";
    page += row.ready ? "" : " problem";
    page += row.differences.empty() ? "" : " odd";
    page += "' id='pair-";
    page += number;
    page += "'><div class='number'>";
    page += number;
    page += "<small>line ";
    page += std::to_string(row.run.line);
    page += "</small></div><div class='whose'";
    if (!row.evidence.empty()) {
        // The evidence that the PRT file is the run's, on demand: each word
        // of its path and where the VTC's path holds it.
        page += " title='Its PRT file&#39;s words: ";
        appendEscaped(page, row.evidence);
        page += "'";
    }
    page += ">";
    appendEscaped(page, row.whose);
    page += "</div><div class='files'><code class='vtc'>";
    appendBreakable(page, row.run.vtc);
    page += "</code><code class='prt'>";
    appendBreakable(page, row.run.prt);
    page += "</code></div><div class='verdict'>";
    if (row.ready) {
        page += "<p class='ready'>ready</p>";
    } else {
        appendItems(page, row.problems, "problems");
    }
    appendItems(page, row.differences, "differences");
    page += "</div><div class='drawing'>";
    appendDrawing(page, report, drawings, row, section);
    page += "</div></div>\n";
}

// A stretch of one section's rows.
struct Stretch {
    // An index into report.sections; end is one past the stretch's last row.
    std::size_t section;
    std::size_t first; // into the section's rows
    std::size_t end;
};

// The stretches written on the report's threads, each taken by one, and put
// into the page in their order as they are done.
class Writing {
public:
    // A section of 600 rows gives the stretches 0-256, 256-512 and 512-600; one without rows gives
    // none. The stretches stay in section order, which appendSections relies on. All three vectors
    // get their final size here, before a thread uses them, so stretches_ can be read later
    // without the lock.
    Writing(const Report &report, const ContentDrawings &drawings)
        : report_(report), drawings_(drawings) {
        for (std::size_t s = 0; s < report.sections.size(); ++s) {
            const std::size_t count = report.sections[s].rows.size();
            for (std::size_t first = 0; first < count; first += kStretch) {
                stretches_.push_back({s, first, std::min(first + kStretch, count)});
            }
        }
        texts_.resize(stretches_.size());
        done_.assign(stretches_.size(), false);
    }

    const std::vector<Stretch> &stretches() const { return stretches_; }

    static void run(void *context, unsigned /*thread*/) {
        static_cast<Writing *>(context)->writeStretches();
    }

    // The stretch's text, once it is written; it is the caller's then. Until
    // it is, the caller writes stretches no thread has taken, so that it
    // never waits for a thread that could not be started.
    std::string take(std::size_t stretch) {
        for (;;) {
            {
                // The returned string is moved out before the lock is released, since the return
                // value is built before locals are destroyed. The move leaves nothing useful
                // behind, so a stretch can be taken only once.
                const ToolLock lock(lock_);
                if (done_[stretch]) {
                    return std::move(texts_[stretch]);
                }
            }
            // Shared with writeStretches, so no stretch is given out twice. The counter may run
            // past the end; such a number just means that nothing is left to take.
            const std::size_t untaken = next_++;
            if (untaken >= stretches_.size()) {
                break;
            }
            write(untaken);
        }
        // Every stretch has been taken by now, so the wanted one is either done or in another
        // thread's hands. The loop is needed because the end of any stretch wakes the wait, not
        // just this one's.
        const ToolLock lock(lock_);
        while (!done_[stretch]) {
            written_.wait(lock_);
        }
        return std::move(texts_[stretch]);
    }

private:
    void writeStretches() {
        for (std::size_t i = next_++; i < stretches_.size(); i = next_++) {
            write(i);
        }
    }

    void write(std::size_t i) {
        const Stretch &stretch = stretches_[i];
        const ReportSection &section = report_.sections[stretch.section];
        // The text is built without the lock, so threads hold one another up only for the short
        // handover below.
        std::string text;
        text.reserve((stretch.end - stretch.first) * kRowRoom);
        for (std::size_t at = stretch.first; at < stretch.end; ++at) {
            // section.rows holds indices into the report's rows, hence the two steps.
            appendRow(text, report_, drawings_, report_.rows[section.rows[at]], section);
        }
        // The lock is needed even though each thread has its own index: vector<bool> packs its
        // flags into shared words, so setting neighbouring flags at once would be a data race. The
        // text is stored with its flag under one lock, so whoever sees the flag finds the whole
        // text.
        const ToolLock lock(lock_);
        texts_[i] = std::move(text);
        done_[i] = true;
        written_.notifyAll();
    }

    // Held by reference: the report and the drawings must outlive this object.
    const Report &report_;
    const ContentDrawings &drawings_;
    std::vector<Stretch> stretches_;
    std::atomic<std::size_t> next_{0};
    ToolMutex lock_; // guards texts_ and done_
    ToolCondition written_;
    std::vector<std::string> texts_;
    std::vector<bool> done_;
};

// The threads the stretches are written on, while the caller's puts them in.
struct Assembly {
    Writing &writing;
    std::function<void()> assemble;
};

// Index 0 puts the page together; every other index writes stretches until none is left.
void assembleOrWrite(void *context, unsigned index) {
    Assembly &assembly = *static_cast<Assembly *>(context);
    if (index == 0) {
        assembly.assemble();
    } else {
        Writing::run(&assembly.writing, index);
    }
}

} // namespace

ContentDrawings::ContentDrawings(const Report &report) {
    const auto &contents = report.library.contents();
    shownBy.assign(contents.size(), 0);
    widestAxis.assign(contents.size(), 0);
    legends.resize(contents.size());
    // All readable contents add their colours before the first legend is made, because each legend
    // is given the complete set.
    for (const ProtocolContent &content : contents) {
        if (content.document.readable) {
            colours.add(content.document);
        }
    }
    // A content shown in two sections whose scaleEnd is 300 and 420 ends with shownBy 2 and
    // widestAxis 420. Rows without a content, for which contentOf is negative, are not counted.
    for (const ReportRow &row : report.rows) {
        const int content = report.contentOf(row);
        if (content >= 0) {
            const auto at = static_cast<std::size_t>(content);
            ++shownBy[at];
            widestAxis[at] = std::max(widestAxis[at], report.sections[row.section].scaleEnd);
        }
    }
    // No lock is needed: each call writes only its own element of legends, already sized, and
    // colours is only read. An unreadable content keeps an empty legend, which appendDrawing never
    // reaches.
    eachOnThreads(contents.size(), [&](std::size_t i) {
        if (contents[i].document.readable) {
            legends[i] = legendUnder(contents[i].document, colours);
        }
    });
}

void appendSections(std::string &page, const Report &report, const ContentDrawings &drawings,
                    const std::function<void(std::string &, std::size_t)> &open, const char *close,
                    const std::function<void(std::string &)> &flush) {
    constexpr std::size_t kFlushed = std::size_t{1} << 20;
    Writing writing(report, drawings);
    // 1024 rows or more reach the cap of 2 MiB. That leaves room for a stretch of the estimated
    // 512 KiB to land on a page just short of the flush size.
    page.reserve(page.size() + std::min(report.rows.size() * kRowRoom, 2 * kFlushed));
    Assembly assembly{writing, [&] {
                          // Runs on across the sections and is not reset, as the stretches are
                          // sorted by section. A section without rows is still opened and closed.
                          std::size_t stretch = 0;
                          for (std::size_t s = 0; s < report.sections.size(); ++s) {
                              open(page, s);
                              for (; stretch < writing.stretches().size() &&
                                     writing.stretches()[stretch].section == s;
                                   ++stretch) {
                                  page += writing.take(stretch);
                                  // Checked only after a whole stretch, so the page can pass the
                                  // mark by a stretch's length. What remains after the last flush
                                  // stays in page for the caller.
                                  if (page.size() >= kFlushed) {
                                      flush(page);
                                  }
                              }
                              page += close;
                          }
                      }};
    // However few the processors, one thread writes while this one assembles.
    runOnThreads(std::max(taskThreads(), 2U), assembleOrWrite, &assembly);
}
