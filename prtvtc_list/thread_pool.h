#pragma once

#include <cstddef>
#include <functional>

// Threads that stay for a whole run: where a command hands out work again
// and again (check, a batch of pairs at a time), each hand-out costs no
// thread's start.
class ThreadPool {
public:
    // Runs task(i) for each i below count, each once, on the pool's threads
    // and the calling one; returns when all have returned. Tasks must touch
    // only what is theirs. Called from the run's own thread only.
    void each(std::size_t count, const std::function<void(std::size_t)> &task);

    unsigned threads() const { return threads_; }

    // What the run's thread and the pool's share; withThreadPool's alone.
    struct Shared;

private:
    friend void withThreadPool(unsigned threads, const std::function<void(ThreadPool &)> &run);
    ThreadPool(Shared &shared, unsigned threads) : shared_(shared), threads_(threads) {}
    Shared &shared_;
    unsigned threads_;
};

// Runs run(pool) on the calling thread with a pool of threads (0: as many
// as taskThreads says, 1: none but the calling one), which end when it returns.
void withThreadPool(unsigned threads, const std::function<void(ThreadPool &)> &run);
