#pragma once

#include <cstddef>
#include <functional>

// The threads the list tool works on: a study's folders are read, a list's
// files looked at, and a page's PRT files read and its rows written, on
// several at once.

// How many: the processors offered, up to where a local disk gains nothing
// (a share, whose every folder or file is a round trip, gains up to it).
unsigned taskThreads();

// Runs task(i) for each i below count, each once, on those threads;
// returns when all have returned. Tasks must touch only what is theirs.
void eachOnThreads(std::size_t count, const std::function<void(std::size_t)> &task);
