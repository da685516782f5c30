#pragma once

#include <cstddef>
#include <functional>

// The threads the report works on: a study's thousands of PRT files are read,
// and its rows written, on several at once.

// How many: the processors offered, up to where a local disk gains nothing.
unsigned reportThreads();

// Runs task(i) for each i below count, each once, on the report's threads;
// returns when all have returned. Tasks must touch only what is theirs.
void eachOnThreads(std::size_t count, const std::function<void(std::size_t)> &task);
