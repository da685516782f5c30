/*
 * Builds the lock, the condition and the thread runner on the C++ standard library's threads. A
 * ToolMutex or ToolCondition holds its standard object inside its own state_ bytes, made there by
 * the constructor and destroyed by the destructor, so the header need not name those types.
 * Waiting hands the std::mutex inside a ToolMutex to the condition.
 */
#include "prtvtc_list/tool_threads.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

static_assert(sizeof(std::mutex) <= 64 && alignof(std::mutex) <= 16, "ToolMutex's room");
static_assert(sizeof(std::condition_variable_any) <= 64 &&
                  alignof(std::condition_variable_any) <= 16,
              "ToolCondition's room");

} // namespace

unsigned processorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

ToolMutex::ToolMutex() {
    new (state_) std::mutex();
}
ToolMutex::~ToolMutex() {
    std::launder(reinterpret_cast<std::mutex *>(state_))->~mutex();
}
void ToolMutex::lock() {
    std::launder(reinterpret_cast<std::mutex *>(state_))->lock();
}
void ToolMutex::unlock() {
    std::launder(reinterpret_cast<std::mutex *>(state_))->unlock();
}

ToolCondition::ToolCondition() {
    new (state_) std::condition_variable_any();
}
ToolCondition::~ToolCondition() {
    std::launder(reinterpret_cast<std::condition_variable_any *>(state_))
        ->~condition_variable_any();
}
void ToolCondition::wait(ToolMutex &mutex) {
    // The _any condition waits on a bare std::mutex; std::condition_variable would demand a
    // unique_lock. It can wake without a notifyAll, so the caller tests its condition in a loop.
    std::launder(reinterpret_cast<std::condition_variable_any *>(state_))
        ->wait(*std::launder(reinterpret_cast<std::mutex *>(mutex.state_)));
}
void ToolCondition::notifyAll() {
    std::launder(reinterpret_cast<std::condition_variable_any *>(state_))->notify_all();
}

void runOnThreads(unsigned count, void (*work)(void *context, unsigned index), void *context) {
    std::vector<std::thread> threads;
    std::vector<unsigned> notStarted;
    for (unsigned i = 1; i < count; ++i) {
        try {
            threads.emplace_back(work, context, i);
        } catch (const std::system_error &) {
            notStarted.push_back(i);
        }
    }
    // With count 4 and no thread for 2, this thread runs 0, then 2, then joins 1 and 3.
    if (count > 0) {
        work(context, 0);
    }
    for (const unsigned i : notStarted) {
        work(context, i);
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
}
