#pragma once

#include <string>
#include <vector>

// What protocols says of a task's conditions that are written as they stand
// but most likely not as meant, once per task.

// Names of the task's conditions that differ only in the case of their
// letters (Famous, famous): two conditions in every PRT file of the task.
// Empty when there are none.
std::string conditionsAlikeNote(const std::vector<std::string> &conditions);

// The events files of a task lack the condition column, so that every event
// is of one condition; candidates are the columns that could name the
// conditions instead. The PRT files are written now, so a run with one of
// them needs --replace too.
std::string oneConditionNote(const std::string &column, const std::string &condition,
                             const std::string &file, const std::vector<std::string> &candidates);
