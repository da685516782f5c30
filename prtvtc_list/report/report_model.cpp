#include "prtvtc_list/report/report_model.h"

#include <algorithm>

Span spanOf(const PrtReadInterval &interval, PrtTimeUnit unit) {
    if (unit == PrtTimeUnit::Milliseconds) {
        return {interval.start / 1000, interval.end / 1000};
    }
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

const PrtDocument *Report::documentOf(const ReportRow &row) const {
    if (row.file < 0) {
        return nullptr;
    }
    const ProtocolFile &file = library.files()[static_cast<std::size_t>(row.file)];
    if (file.state != ProtocolFile::Read) {
        return nullptr;
    }
    const PrtDocument &document =
        library.contents()[static_cast<std::size_t>(file.content)].document;
    return document.readable ? &document : nullptr;
}
