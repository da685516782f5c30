#pragma once

#include "study_names/whose_protocol.h"

#include <string>
#include <string_view>
#include <vector>

// Where each word of a PRT file's path that tells it apart was found in a
// VTC file's path: the evidence that the PRT file is that run's, as a user
// can check it by hand. The words are those of its name (but a last events)
// and of the folders that say whose it is (whose_protocol.h); each is looked
// for as make compares them (a label as a label of its kind and number, in
// any alphabet and case), first among the words of the VTC file's name, then
// among its folders and their words. Paths with '/' between folders.
struct FoundWord {
    std::string word;  // as the PRT file's path writes it
    std::string where; // "its name" or "folder NAME/" as the VTC path writes it; "" for nowhere
    std::string as;    // the VTC path's word, where it is written otherwise (run-01 for run-1)
};

std::vector<FoundWord> evidenceOf(const FolderOwners &owners, std::string_view prtPath,
                                  std::string_view vtcPath);

// The evidence in one line: "faces and run1 in its name, S01 in folder S01/".
std::string evidenceText(const std::vector<FoundWord> &found);
