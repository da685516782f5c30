#pragma once

#include <filesystem>
#include <string>

// Where the commands write what they make of a study by default. A BIDS
// dataset (a folder with a dataset_description.json) allows no files of other
// kinds among its own: the BIDS validator rejects a PRT file beside an events
// file, and a list or a page at the dataset's top. There the tool's own folder
// of derivatives, derivatives/prtvtc-list/, stands for the study's folder:
// the PRT files go to the events files' places under it, the lists and pages
// to its top and to its subjects' and sessions' folders. Elsewhere the
// study's folder itself takes them. A dataset under a derivatives/ folder is
// a derivative itself, whose files are its own business: it takes them too.

// The tool's folder of derivatives, under a dataset's derivatives/.
extern const char *const kDerivativeFolderName; // "prtvtc-list"
extern const char *const kDefaultListName;      // "prtvtcfilelist.txt"

// Whether folder (absolute, normal) is a BIDS dataset that takes no file of ours.
bool isBidsDataset(const std::filesystem::path &folder);

// The folder that stands for the study's folder wherever a command writes by
// default: study/derivatives/prtvtc-list for a BIDS dataset, else study.
std::filesystem::path defaultOutputFolder(const std::filesystem::path &study);

// The list that make writes for the study by default.
std::filesystem::path defaultListOf(const std::filesystem::path &study);

// The list written at a BIDS dataset's top by an earlier version, before the
// default moved under derivatives/; empty when there is none, or the study
// is no BIDS dataset.
std::filesystem::path earlierListOf(const std::filesystem::path &study);

// The list a study's folder holds: its default list, else one written at the
// dataset's top by an earlier version, else (none there) the default list.
std::filesystem::path listHeldBy(const std::filesystem::path &study);

// What to give instead of a folder (UTF-8, as given) where a list is asked
// for: the list it holds, or the command that makes it. Empty when given is no
// folder.
std::string folderForListMessage(const std::string &given);

// A folder of derivatives (one under a derivatives/ folder) says what made it
// in its dataset_description.json, which BIDS asks of every derivative:
// written unless one is there. True when there is one, or none is needed;
// false, with why in error, when it cannot be written.
bool describeDerivative(const std::filesystem::path &folder, std::string &error);
