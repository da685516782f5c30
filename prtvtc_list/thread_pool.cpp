#include "prtvtc_list/thread_pool.h"

#include "prtvtc_list/task_threads.h"
#include "prtvtc_list/tool_threads.h"

#include <atomic>

// What the run's thread and the pool's share. A hand-out is a generation:
// a thread takes part in each one it sees, and the run's thread waits until
// every task of it has returned and every thread has left it.
struct ThreadPool::Shared {
    ToolMutex lock;
    ToolCondition changed;
    // Under lock:
    unsigned long long generation = 0;
    bool ended = false;
    unsigned inside = 0; // threads at work on the current hand-out
    const std::function<void(std::size_t)> *task = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};

    void takeTasks() {
        for (std::size_t i = next++; i < count; i = next++) {
            (*task)(i);
            ++done;
        }
    }
};

void ThreadPool::each(std::size_t count, const std::function<void(std::size_t)> &task) {
    if (threads_ <= 1 || count < 2) {
        for (std::size_t i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    {
        const ToolLock lock(shared_.lock);
        shared_.task = &task;
        shared_.count = count;
        shared_.next = 0;
        shared_.done = 0;
        ++shared_.generation;
        shared_.changed.notifyAll();
    }
    shared_.takeTasks();
    const ToolLock lock(shared_.lock);
    while (shared_.done < count || shared_.inside > 0) {
        shared_.changed.wait(shared_.lock);
    }
    shared_.task = nullptr;
}

namespace {

struct PoolRun {
    ThreadPool::Shared &shared;
    ThreadPool &pool;
    const std::function<void(ThreadPool &)> &run;
};

// The first thread runs the run and then ends the pool; each other takes
// part in every hand-out until then.
void poolThread(void *context, unsigned index) {
    const PoolRun &work = *static_cast<PoolRun *>(context);
    ThreadPool::Shared &shared = work.shared;
    if (index == 0) {
        // However the run returns, the pool's threads end with it.
        struct EndsThePool {
            ThreadPool::Shared &shared;
            EndsThePool(const EndsThePool &) = delete;
            EndsThePool &operator=(const EndsThePool &) = delete;
            ~EndsThePool() {
                const ToolLock lock(shared.lock);
                shared.ended = true;
                shared.changed.notifyAll();
            }
        } const ends{shared};
        work.run(work.pool);
        return;
    }
    unsigned long long seen = 0;
    for (;;) {
        {
            const ToolLock lock(shared.lock);
            while (!shared.ended && (shared.generation == seen || shared.task == nullptr)) {
                shared.changed.wait(shared.lock);
            }
            if (shared.ended) {
                return;
            }
            seen = shared.generation;
            ++shared.inside;
        }
        shared.takeTasks();
        const ToolLock lock(shared.lock);
        --shared.inside;
        shared.changed.notifyAll();
    }
}

} // namespace

void withThreadPool(unsigned threads, const std::function<void(ThreadPool &)> &run) {
    const unsigned count = threads == 0 ? taskThreads() : threads;
    ThreadPool::Shared shared;
    ThreadPool pool(shared, count);
    if (count <= 1) {
        run(pool);
        return;
    }
    PoolRun context{shared, pool, run};
    runOnThreads(count, poolThread, &context);
}
