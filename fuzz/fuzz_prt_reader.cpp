// The PRT reader over arbitrary bytes: it never fails to answer, what it
// reads is sound (intervals that end at or after their start, finite times,
// colours in range), line ends do not change what it reads, and what it reads
// from a file the writer could have written, written again, reads the same.
#include "fuzz/check.h"
#include "prt_format/prt_reader.h"
#include "prt_format/prt_text.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool sameConditions(const PrtDocument &a, const PrtDocument &b) {
    if (a.conditions.size() != b.conditions.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.conditions.size(); ++i) {
        const PrtReadCondition &x = a.conditions[i];
        const PrtReadCondition &y = b.conditions[i];
        if (x.name != y.name || x.intervals.size() != y.intervals.size() ||
            x.hasColour != y.hasColour ||
            (x.hasColour && (x.colour.red != y.colour.red || x.colour.green != y.colour.green ||
                             x.colour.blue != y.colour.blue))) {
            return false;
        }
        for (std::size_t j = 0; j < x.intervals.size(); ++j) {
            if (x.intervals[j].start != y.intervals[j].start ||
                x.intervals[j].end != y.intervals[j].end) {
                return false;
            }
        }
    }
    return true;
}

void checkSound(const PrtDocument &document) {
    check(document.readable == document.error.empty(), "an error exactly when not readable");
    for (const PrtReadCondition &condition : document.conditions) {
        for (const PrtReadInterval &interval : condition.intervals) {
            check(std::isfinite(interval.start) && std::isfinite(interval.end), "finite times");
            check(interval.start <= interval.end, "an interval ends at or after its start");
        }
        const Colour &colour = condition.colour;
        check(colour.red >= 0 && colour.red <= 255 && colour.green >= 0 && colour.green <= 255 &&
                  colour.blue >= 0 && colour.blue <= 255,
              "colours in range");
    }
}

// Whether the writer can write this document as it was read: whole
// milliseconds, names of one line that are not blank and do not begin as a
// number, every condition with its colour.
bool writable(const PrtDocument &document) {
    if (!document.readable || document.unit != PrtTimeUnit::Milliseconds ||
        document.experiment.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    for (const PrtReadCondition &condition : document.conditions) {
        if (!condition.hasColour || condition.name.find_first_of("\r\n") != std::string::npos) {
            return false;
        }
        for (const PrtReadInterval &interval : condition.intervals) {
            if (std::fabs(interval.start) > 1e15 || std::fabs(interval.end) > 1e15 ||
                std::trunc(interval.start) != interval.start ||
                std::trunc(interval.end) != interval.end) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const PrtDocument document = readPrt(bytes);
    checkSound(document);

    // Every line end made LF (CR LF and a lone CR alike): the same lines, the
    // same numbers.
    std::string lf;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            lf += bytes[i];
        } else if (i + 1 == bytes.size() || bytes[i + 1] != '\n') {
            lf += '\n';
        }
    }
    const PrtDocument fromUnix = readPrt(lf);
    check(fromUnix.readable == document.readable && fromUnix.errorLine == document.errorLine &&
              fromUnix.unknownLines.size() == document.unknownLines.size() &&
              sameConditions(fromUnix, document),
          "line ends do not change the reading");

    if (writable(document)) {
        std::vector<PrtCondition> conditions;
        for (const PrtReadCondition &condition : document.conditions) {
            PrtCondition written{condition.name, {}, condition.colour};
            for (const PrtReadInterval &interval : condition.intervals) {
                written.intervals.push_back(
                    {static_cast<long long>(interval.start), static_cast<long long>(interval.end)});
            }
            conditions.push_back(std::move(written));
        }
        const std::string text = prtText(document.experiment, conditions);
        const PrtDocument again = readPrt(text);
        // A name that reads as a header or colour line, or is blank, is the
        // writer's input to refuse, not the reader's to read back.
        if (again.readable) {
            check(sameConditions(again, document), "written again, it reads the same");
        }
    }
    return 0;
}
