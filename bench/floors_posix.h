#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// What the file system alone costs, for the tool's times to be measured
// against: the least a program must ask of it to do the same work, on one
// thread, with nothing else.

// Every folder under root opened on its parent's descriptor and read with
// getdents64, each entry's type from its directory entry (a stat only where
// the file system does not say); returns how many files it found.
std::size_t floorWalk(const std::filesystem::path &root);

// make's own floor, on threads: the walk (each folder on its parent's
// descriptor, read with getdents64, the folders shared out among the
// threads), the cheapest exact questions make asks (an fstatat and a
// faccessat for reading and writing of each VTC file, a faccessat of each
// folder that holds one), and each PRT file read whole. Returns how many VTC
// files it asked of.
std::size_t floorMakeOnThreads(const std::filesystem::path &root, unsigned threads);

// What check must ask of each pair of the list at listPath: its VTC file opened
// for reading and its size asked of the descriptor, whether it may be written,
// once per folder whether the folder may be written, and its PRT file read
// whole (once; whether it is there, for each pair that names it again).
// Returns how many pairs it read.
std::size_t floorCheck(const std::filesystem::path &listPath);

// The walk of root, each events file (NAME_events.tsv) under it read whole and
// prtBytes written for it to the same place under output, as NAME_events.prt,
// its folders made there. Returns how many it wrote.
std::size_t floorProtocols(const std::filesystem::path &root, const std::filesystem::path &output,
                           const std::string &prtBytes);

// The report's own floor, on threads: check's questions of each pair of the
// list at listPath (as floorCheck asks them, the pairs shared out among the
// threads in runs of neighbours, each thread asking a folder and reading a
// PRT file once), every PRT file read whole, and then a page of pageBytes
// written to a new file beside the list, which is removed again. Returns how
// many pairs it asked of.
std::size_t floorReport(const std::filesystem::path &listPath, std::size_t pageBytes,
                        unsigned threads);
