// Builds random pairs of path templates and studies named by them from
// arbitrary bytes, pairs the studies as make does by templates, and checks
// what must hold for any template and any study:
// - a template the parser takes reads back as written, and through the
//   patterns file as written; parsing any bytes never crashes, and a path
//   matched against any template never does either;
// - a path written from a template with values of its own reads back as
//   exactly those values, whatever the case of the template's own letters;
// - every pair's fields are equal (compared as make compares words and
//   labels), and no other PRT file has them; every VTC file that a template
//   reads is paired, or left out with no PRT file of its fields, or with two
//   named; one that no template reads is said to be so; a PRT file no run
//   takes is named, and no PRT file that a run takes is.
#include "fuzz/check.h"
#include "prtvtc_list/templates/patterns_file.h"
#include "prtvtc_list/templates/template_pairing.h"
#include "study_names/unicode_fold.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char *kFieldNames[] = {"subject", "session", "task", "run", "x"};
// The template's own text: letters and separators that no value holds, in
// either case, so that a field's value never reads as the text after it.
constexpr const char *kTexts[] = {"a", "b_", "_", "-", "e", " ", "sub-", "run", "ses_", "c.d"};
// Values: digits and letters that no template's text holds, outside ASCII
// too, in forms that make reads as one (S01 and S1 are not generated as
// different subjects' here: their fields are equal).
constexpr const char *kValues[] = {"1",  "01", "2",         "10", "X",  "x",  "XY",
                                   "Z9", "ö",  "o\xCC\x88", "研", "7Z", "00", "0"};
constexpr const char *kStars[] = {"", "Z", "9", "XX"};

template <typename Array> const char *pick(FuzzedDataProvider &data, const Array &array) {
    return array[data.ConsumeIntegralInRange<std::size_t>(0, std::size(array) - 1)];
}

// One piece of a generated template: text, a field (by its number among the
// names) or '*'.
struct Piece {
    enum Kind { Text, Field, Star } kind;
    std::string text;
    std::size_t field = 0;
};

struct Generated {
    std::vector<std::vector<Piece>> parts; // an empty part is "**"
    std::vector<std::size_t> fields;       // by its place in the template: the name's number
};

// A template of the given fields, each once, in their order, spread over its folders.
Generated generate(FuzzedDataProvider &data, const std::vector<std::size_t> &fields,
                   bool allowFolders) {
    Generated generated;
    const std::size_t folders = data.ConsumeIntegralInRange<std::size_t>(0, allowFolders ? 3 : 1);
    generated.parts.resize(folders + 1);
    std::size_t next = 0;
    for (std::size_t part = 0; part <= folders; ++part) {
        std::vector<Piece> &pieces = generated.parts[part];
        if (part < folders && part > 0 && data.ConsumeIntegralInRange<int>(0, 5) == 0) {
            continue; // "**"
        }
        const std::size_t here =
            part == folders ? fields.size() - next
                            : data.ConsumeIntegralInRange<std::size_t>(0, fields.size() - next);
        bool wildcardLast = false;
        for (std::size_t i = 0; i < here; ++i) {
            if (wildcardLast || data.ConsumeBool()) {
                pieces.push_back({Piece::Text, pick(data, kTexts)});
            }
            if (data.ConsumeIntegralInRange<int>(0, 4) == 0) {
                pieces.push_back({Piece::Star, {}});
                pieces.push_back({Piece::Text, pick(data, kTexts)});
            }
            pieces.push_back({Piece::Field, {}, fields[next]});
            generated.fields.push_back(fields[next]);
            ++next;
            wildcardLast = true;
        }
        if (pieces.empty() || data.ConsumeBool() || part == folders) {
            pieces.push_back({Piece::Text, part == folders ? ".vtc" : pick(data, kTexts)});
        }
    }
    return generated;
}

std::string textOf(const Generated &generated, const char *extension) {
    std::string text;
    for (std::size_t part = 0; part < generated.parts.size(); ++part) {
        text += part == 0 ? "" : "/";
        if (generated.parts[part].empty()) {
            text += "**";
        }
        for (const Piece &piece : generated.parts[part]) {
            text += piece.kind == Piece::Text   ? piece.text
                    : piece.kind == Piece::Star ? std::string("*")
                                                : "{" + std::string(kFieldNames[piece.field]) + "}";
        }
    }
    if (extension != nullptr) {
        text.replace(text.size() - 4, 4, extension);
    }
    return text;
}

// A path that the template reads with these values (by field name's
// number), its own text in another case where the case flips.
std::string pathOf(FuzzedDataProvider &data, const Generated &generated,
                   const std::vector<std::string> &values, const char *extension, bool flipCase) {
    std::string path;
    for (std::size_t part = 0; part < generated.parts.size(); ++part) {
        path += part == 0 ? "" : "/";
        if (generated.parts[part].empty()) {
            for (std::size_t folders = data.ConsumeIntegralInRange<std::size_t>(0, 2); folders > 0;
                 --folders) {
                path += std::string(pick(data, kStars)) + "Z/";
            }
            path += "Z9";
            continue;
        }
        for (const Piece &piece : generated.parts[part]) {
            if (piece.kind == Piece::Field) {
                path += values[piece.field];
            } else if (piece.kind == Piece::Star) {
                path += pick(data, kStars);
            } else {
                std::string text = piece.text;
                for (char &c : text) {
                    c = flipCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
                }
                path += text;
            }
        }
    }
    path.replace(path.size() - 4, 4, extension);
    return path;
}

// By field name, the values that the runs' folders write in more than one
// way (1/ and 001/): those are compared as written.
using WrittenTwoWays = std::set<std::pair<std::string, std::string>>;

WrittenTwoWays writtenTwoWays(const TemplatePair &pair, const std::vector<std::string> &vtcs) {
    std::map<std::pair<std::string, std::string>, std::set<std::string>> forms;
    std::vector<std::string> values;
    std::vector<std::string> folders;
    for (const std::string &vtc : vtcs) {
        if (pair.vtc.match(vtc, values, folders)) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (!folders[i].empty()) {
                    forms[{pair.vtc.fields()[i], comparableFieldValue(values[i])}].insert(
                        foldedName(values[i]));
                }
            }
        }
    }
    WrittenTwoWays twoWays;
    for (const auto &[value, written] : forms) {
        if (written.size() > 1) {
            twoWays.insert(value);
        }
    }
    return twoWays;
}

bool equalFields(const TemplatePair &pair, const std::vector<std::string> &vtcValues,
                 const std::vector<std::string> &prtValues, const WrittenTwoWays &twoWays) {
    for (std::size_t i = 0; i < prtValues.size(); ++i) {
        const std::string &vtcValue = vtcValues[pair.vtcFieldOf[i]];
        const bool asWritten =
            twoWays.count({pair.prt.fields()[i], comparableFieldValue(vtcValue)}) != 0;
        if (asWritten ? foldedName(prtValues[i]) != foldedName(vtcValue)
                      : comparableFieldValue(prtValues[i]) != comparableFieldValue(vtcValue)) {
            return false;
        }
    }
    return true;
}

void checkAnyBytes(const std::string &text, const std::string &path) {
    PathTemplate parsed;
    std::string error;
    if (!PathTemplate::parse(text, parsed, error)) {
        check(!error.empty(), "a template refused says why");
        return;
    }
    check(parsed.text() == text, "a template reads back as written");
    std::vector<std::string> values;
    std::vector<std::string> folders;
    if (parsed.match(path, values, folders)) {
        check(values.size() == parsed.fields().size(), "a match gives every field");
        for (const std::string &value : values) {
            check(!value.empty() && value.find('/') == std::string::npos,
                  "a field's value is text within one folder or name");
        }
    }
    std::string matched;
    std::string unmatched;
    parsed.deepestMatch({path}, matched, unmatched);
    check(text.rfind(matched, 0) == 0, "what matched is the template's start");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // Any bytes as a template, against a path of any bytes.
    const std::string anyTemplate = data.ConsumeRandomLengthString(40);
    checkAnyBytes(anyTemplate, data.ConsumeRandomLengthString(40));

    // A generated pair of templates: the PRT template's fields among the VTC template's.
    std::vector<std::size_t> vtcFields;
    for (std::size_t i = 0; i < std::size(kFieldNames); ++i) {
        if (data.ConsumeBool()) {
            vtcFields.push_back(i);
        }
    }
    std::vector<std::size_t> prtFields;
    for (const std::size_t field : vtcFields) {
        if (data.ConsumeIntegralInRange<int>(0, 3) != 0) {
            prtFields.push_back(field);
        }
    }
    const Generated vtcGenerated = generate(data, vtcFields, true);
    const Generated prtGenerated = generate(data, prtFields, true);
    const std::string vtcText = textOf(vtcGenerated, nullptr);
    const std::string prtText = textOf(prtGenerated, ".prt");
    StudyPatterns patterns;
    patterns.pairs.resize(1);
    std::string error;
    const bool wellFormed = parseTemplatePair(vtcText, prtText, patterns.pairs[0], error);
    if (!wellFormed) {
        std::fprintf(stderr, "%s with %s: %s\n", vtcText.c_str(), prtText.c_str(), error.c_str());
    }
    check(wellFormed, "a generated pair of templates is well formed");
    StudyPatterns read;
    check(readPatternsText(patternsText(patterns), read, error) && read.pairs.size() == 1 &&
              read.pairs[0].vtc.text() == vtcText && read.pairs[0].prt.text() == prtText,
          "the patterns file reads back as written");
    const TemplatePair &pair = patterns.pairs[0];

    // A study named by them: runs of generated values, and PRT files for some.
    std::vector<std::string> vtcs;
    std::vector<std::string> prts;
    const std::size_t runs = data.ConsumeIntegralInRange<std::size_t>(1, 12);
    for (std::size_t r = 0; r < runs && data.remaining_bytes() > 0; ++r) {
        std::vector<std::string> values(std::size(kFieldNames));
        for (std::string &value : values) {
            value = pick(data, kValues);
        }
        const std::string vtc = pathOf(data, vtcGenerated, values, ".vtc", data.ConsumeBool());
        std::vector<std::string> readBack;
        check(pair.vtc.match(vtc, readBack), "a path written from a template matches it");
        for (std::size_t i = 0; i < readBack.size(); ++i) {
            check(readBack[i] == values[vtcGenerated.fields[i]],
                  "a path written from a template reads back as its values");
        }
        vtcs.push_back(vtc);
        if (data.ConsumeIntegralInRange<int>(0, 3) != 0) {
            prts.push_back(pathOf(data, prtGenerated, values, ".prt", data.ConsumeBool()));
        }
        if (data.ConsumeIntegralInRange<int>(0, 5) == 0) {
            vtcs.push_back("other/" + vtc); // a run no template reads, mostly
        }
    }
    std::sort(vtcs.begin(), vtcs.end());
    vtcs.erase(std::unique(vtcs.begin(), vtcs.end()), vtcs.end());
    std::sort(prts.begin(), prts.end());
    prts.erase(std::unique(prts.begin(), prts.end()), prts.end());

    const TemplatePairings pairings = pairByTemplates(patterns.pairs, vtcs, prts);
    const WrittenTwoWays twoWays = writtenTwoWays(pair, vtcs);
    check(pairings.runs.size() == vtcs.size(), "a pairing for each VTC file");
    std::vector<bool> taken(prts.size(), false);
    std::vector<std::string> vtcValues;
    std::vector<std::string> prtValues;
    for (std::size_t v = 0; v < vtcs.size(); ++v) {
        const TemplateRun &run = pairings.runs[v];
        if (!pair.vtc.match(vtcs[v], vtcValues)) {
            check(run.outcome == TemplateRun::NoTemplate, "a run no template reads is said so");
            continue;
        }
        std::vector<std::size_t> fitting; // the PRT files with its fields
        for (std::size_t p = 0; p < prts.size(); ++p) {
            if (pair.prt.match(prts[p], prtValues) &&
                equalFields(pair, vtcValues, prtValues, twoWays)) {
                fitting.push_back(p);
            }
        }
        switch (run.outcome) {
        case TemplateRun::Paired:
            check(fitting.size() == 1 && fitting[0] == run.prt,
                  "a run is paired with the one PRT file of its fields");
            taken[run.prt] = true;
            break;
        case TemplateRun::NoProtocol:
            check(fitting.empty(), "a run left out for want of a PRT file has none of its fields");
            break;
        case TemplateRun::TwoProtocols:
            check(fitting.size() >= 2 && run.prt != run.rival &&
                      std::count(fitting.begin(), fitting.end(), run.prt) == 1 &&
                      std::count(fitting.begin(), fitting.end(), run.rival) == 1,
                  "a run left out between two PRT files names two of its fields");
            break;
        case TemplateRun::NoTemplate:
            check(false, "a run a template reads is not said to be read by none");
        }
    }
    std::vector<bool> named(prts.size(), false);
    for (const std::size_t p : pairings.untaken) {
        named[p] = true;
    }
    for (std::size_t p = 0; p < prts.size(); ++p) {
        check(named[p] != taken[p], "a PRT file is taken, or named as no run's");
    }
    return 0;
}
