#pragma once

#include <filesystem>

// Generated studies, laid out as labs lay them out, every VTC file of three
// bytes and every PRT file empty:
// - bids: a BIDS derivatives tree, eight runs a session, two sessions a
//   subject, each run with its events protocol beside it;
// - lab: a folder per subject, every subject with the same run and PRT names
//   (S00001/vtc/run1_SCCAI.vtc with S00001/prt/run1.prt, and every other
//   subject with both side by side);
// - shared: a BIDS tree of four tasks whose protocols are one per task in a
//   protocols/ folder at the top;
// - partial: the lab layout where every fourth subject has no protocols yet,
//   whose runs make leaves out (its exit status 1), naming for each the
//   protocol of the same name that another subject's folder holds.
struct Layout {
    const char *name;
    void (*make)(const std::filesystem::path &root, int vtcs);
    int makeStatus = 0; // make's exit status over the study
};

extern const Layout kLayouts[4];

// A BIDS dataset of events files (twenty events of three conditions each,
// eight runs a session as above) with the task's sidecar at the top, for
// protocols.
void makeEventsDataset(const std::filesystem::path &root, int eventsFiles);
