#pragma once

#include <string>

// prtvtc-list report: one HTML page about a list, drawing the protocol each
// pair's run will get, beside check's verdict, before anything is linked.
// Exit status 0 when every pair is ready and no run differs from its task's
// others, 1 when anything needs the user, 2 on an error (no page then).
struct ReportOptions {
    std::string list;   // UTF-8, from the command line
    std::string output; // empty: the list's name with .html, beside it
    // check has just said each finding of the list: the terminal is told
    // only the runs that differ, which check does not name.
    bool findingsSaid = false;
    // The threads the list's files are read on (0: as many as taskThreads
    // says); the page is the same on any number.
    unsigned threads = 0;
};

// writtenPage, when given, gets the page's path (UTF-8) once it is written.
int runReport(const ReportOptions &options, std::string *writtenPage = nullptr);

// The page of a list that check or make --report read or wrote, beside it
// (or in a dataset's folder of derivatives); findingsSaid: check has said
// the list's findings, make has not.
int reportOfList(const std::string &list, bool findingsSaid);

// The page of a list dropped onto the program (or made from a dropped
// folder), opened in the user's browser when the program has a window of
// its own.
// check has said the list's findings.
int reportDropped(const std::string &list);
