#pragma once

#include <algorithm>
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

// A count of things taken a stretch of consecutive ones at a time, a
// stretch on a thread: perStretch to a stretch, the last one shorter.
struct Stretches {
    std::size_t count = 0;
    std::size_t perStretch = 1;

    std::size_t size() const { return (count + perStretch - 1) / perStretch; }
    std::size_t start(std::size_t stretch) const { return stretch * perStretch; }
    std::size_t end(std::size_t stretch) const {
        return std::min(count, start(stretch) + perStretch);
    }
};

// Stretches of perStretch things, or, where threads is 1, all of them in one.
Stretches stretchesOf(std::size_t count, std::size_t perStretch, unsigned threads = 0);

// Runs task(stretch) for each stretch, each once: on the tool's threads
// where there are several, on this one where there is one (a few things are
// done sooner than threads start).
void eachStretchOnThreads(const Stretches &stretches, const std::function<void(std::size_t)> &task);
