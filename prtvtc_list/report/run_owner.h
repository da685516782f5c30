#pragma once

#include <string>

// Whose a run is, read from its VTC path as make reads it: the BIDS entities
// of its name (sub, ses, task, run), else the folders labelled as a
// subject's or a session's (S01/, ses2/) and a run number in the name.
struct RunOwner {
    std::string subject; // as written: "01" of sub-01, or the folder "S01"
    std::string session;
    std::string task;
    std::string run; // the run's number or label as written
};

// vtc in UTF-8, with '/' or '\\' between folders.
RunOwner ownerOfRun(const std::string &vtc);

// "sub 01, ses 2, task faces, run 1", leaving out what is not known.
std::string ownerText(const RunOwner &owner);
