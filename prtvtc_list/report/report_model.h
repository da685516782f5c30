#pragma once

#include "prt_format/prt_reader.h"
#include "prtvtc_list/report/listed_runs.h"
#include "prtvtc_list/report/protocol_library.h"
#include "study_names/run_owner.h"

#include <cstddef>
#include <string>
#include <vector>

// What the report page shows, worked out before a line of it is written.

// Where an interval stands on the drawing's axis: in seconds for a msec file;
// for a file in volumes, volume v covers [v - 1, v], so that volumes 1 to 10
// fill the first ten.
struct Span {
    double from;
    double to;
};
Span spanOf(const PrtReadInterval &interval, PrtTimeUnit unit);

// Where the protocol's last interval ends on that axis; 0 for none.
double protocolEnd(const PrtDocument &document);

// "sub-01, ses-2, task faces, run 1", leaving out what the path does not say.
std::string ownerText(const RunOwner &owner);

// A listed path as study_names reads paths (whose run it is, StudyOwners,
// over all the list's runs; the evidence of its pair), as make reads a path
// under the study: with '/', relative to the list's folder where it lies
// under it.
std::string pathAsOwnersRead(const std::string &vtc, const std::string &listFolder);

struct ReportRow {
    ListedRun run;
    RunOwner owner;
    std::string whose; // ownerText(owner), said wherever the row is named
    // Where each word of its PRT file's path that tells it apart stands in
    // its VTC file's path (study_names/pair_evidence.h); "" for none.
    std::string evidence;
    bool ready = false;
    std::vector<std::string> problems;    // check's findings, in its words
    int file = -1;                        // into the library's files; -1: no PRT path to open
    std::vector<std::string> differences; // how its protocol differs, in words
    std::size_t section = 0;
};

// The runs of one task whose protocols share a unit, drawn one under another
// on one scale.
struct ReportSection {
    std::string task; // as first written; empty for runs without a task
    PrtTimeUnit unit = PrtTimeUnit::Milliseconds;
    std::vector<std::size_t> rows;
    double scaleEnd = 1;                 // the axis runs from 0 to here
    std::vector<std::string> conditions; // those most of its runs have, in their order
    std::size_t read = 0;                // runs whose protocol was read
    std::vector<std::string> notes;      // said once for the section
    std::size_t odd = 0;                 // runs whose protocol differs
};

struct Report {
    std::string list; // as the user named it
    int count = 0;
    long long problems = 0;
    std::vector<std::string> listFindings; // about the list as a whole, and pairs never read
    std::vector<ReportRow> rows;
    std::vector<ReportSection> sections;
    ProtocolLibrary library;

    // The runs whose protocol differs from their task's other runs, once
    // compareRuns has compared them.
    std::size_t differingRuns() const;
    // The row's protocol as read, or null when it has none that could be read.
    const PrtDocument *documentOf(const ReportRow &row) const;
    // Where that protocol stands in the library's contents; -1 for none.
    int contentOf(const ReportRow &row) const;
    // The row's PRT file however its path is spelt (into the library's
    // files); -1 for none.
    int fileOf(const ReportRow &row) const;
};

// Sorts the rows into sections and finds what differs between their runs.
void compareRuns(Report &report);
