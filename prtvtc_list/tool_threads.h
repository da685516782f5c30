#pragma once

#include <cstddef>

// The threads of the list tool's walk, where the Windows and POSIX builds
// differ: the Windows builds' C++ library has no threads of its own (MinGW's
// win32 thread model), so the system's threads serve there. Only the tool
// walks on threads; the plugin has none.

// How many processors the system offers this process; 1 where it cannot say.
unsigned processorCount();

// A lock, and a condition to wait on under it.
class ToolMutex {
public:
    ToolMutex();
    ~ToolMutex();
    ToolMutex(const ToolMutex &) = delete;
    ToolMutex &operator=(const ToolMutex &) = delete;
    void lock();
    void unlock();

private:
    friend class ToolCondition;
    alignas(16) unsigned char state_[64]{};
};

class ToolCondition {
public:
    ToolCondition();
    ~ToolCondition();
    ToolCondition(const ToolCondition &) = delete;
    ToolCondition &operator=(const ToolCondition &) = delete;
    void wait(ToolMutex &mutex); // mutex locked by the caller
    void notifyAll();

private:
    alignas(16) unsigned char state_[64]{};
};

class ToolLock {
public:
    explicit ToolLock(ToolMutex &mutex) : mutex_(mutex) { mutex_.lock(); }
    ~ToolLock() { mutex_.unlock(); }
    ToolLock(const ToolLock &) = delete;
    ToolLock &operator=(const ToolLock &) = delete;

private:
    ToolMutex &mutex_;
};

// Runs work(context, i) for each i below count, the first on the calling
// thread and each other on a thread of its own, and returns when all have
// returned. Where a thread cannot be started, its share runs on the calling
// thread after the first.
void runOnThreads(unsigned count, void (*work)(void *context, unsigned index), void *context);
