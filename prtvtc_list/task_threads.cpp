/*
 * Shares out numbered tasks among threads through one atomic counter, so a slow task delays only
 * the thread running it. A lone stretch stays on the calling thread.
 */
#include "prtvtc_list/task_threads.h"

#include "prtvtc_list/tool_threads.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr unsigned kMostThreads = 8;

struct Tasks {
    std::size_t count;
    const std::function<void(std::size_t)> &task;
    std::atomic<std::size_t> next{0};
};

void runTasks(void *context, unsigned /*thread*/) {
    Tasks &tasks = *static_cast<Tasks *>(context);
    // Each fetch-and-add yields a different index, so no task runs twice. A thread leaves at its
    // first index not below count.
    for (std::size_t i = tasks.next++; i < tasks.count; i = tasks.next++) {
        tasks.task(i);
    }
}

} // namespace

unsigned taskThreads() {
    return std::max(1U, std::min(processorCount(), kMostThreads));
}

void eachOnThreads(std::size_t count, const std::function<void(std::size_t)> &task) {
    Tasks tasks{count, task};
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(taskThreads(), count));
    runOnThreads(std::max(threads, 1U), runTasks, &tasks);
}

Stretches stretchesOf(std::size_t count, std::size_t perStretch, unsigned threads) {
    // perStretch is raised to 1 because size() divides by it. Ten things by four make stretches of
    // 4, 4 and 2.
    return {count,
            threads == 1 ? std::max<std::size_t>(count, 1) : std::max<std::size_t>(perStretch, 1)};
}

void eachStretchOnThreads(const Stretches &stretches,
                          const std::function<void(std::size_t)> &task) {
    if (stretches.size() == 1) {
        task(0);
    } else if (stretches.size() > 1) {
        eachOnThreads(stretches.size(), task);
    }
}
