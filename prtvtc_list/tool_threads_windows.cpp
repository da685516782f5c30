/*
 * Does with Windows' own slim locks, condition variables and threads what the tool's walk needs.
 * Each lock or condition lives in its object's state_ bytes and is reached through lockOf and
 * conditionOf. runOnThreads gives each thread a pointer to its Share, which must stay put until
 * that thread has been waited for.
 */
#include "prtvtc_list/tool_threads.h"

#include <windows.h>

#include <new>
#include <vector>

namespace {

static_assert(sizeof(SRWLOCK) <= 64 && sizeof(CONDITION_VARIABLE) <= 64, "the lock's room");

SRWLOCK *lockOf(unsigned char *state) {
    return std::launder(reinterpret_cast<SRWLOCK *>(state));
}

CONDITION_VARIABLE *conditionOf(unsigned char *state) {
    return std::launder(reinterpret_cast<CONDITION_VARIABLE *>(state));
}

struct Share {
    void (*work)(void *context, unsigned index);
    void *context;
    unsigned index;
};

DWORD WINAPI runShare(LPVOID parameter) {
    const Share *share = static_cast<const Share *>(parameter);
    share->work(share->context, share->index);
    return 0;
}

} // namespace

unsigned processorCount() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwNumberOfProcessors == 0 ? 1 : system.dwNumberOfProcessors;
}

ToolMutex::ToolMutex() {
    InitializeSRWLock(new (state_) SRWLOCK);
}
// An SRW lock and a condition variable hold no system resource, so neither has anything to
// release.
ToolMutex::~ToolMutex() = default;
void ToolMutex::lock() {
    AcquireSRWLockExclusive(lockOf(state_));
}
void ToolMutex::unlock() {
    ReleaseSRWLockExclusive(lockOf(state_));
}

ToolCondition::ToolCondition() {
    InitializeConditionVariable(new (state_) CONDITION_VARIABLE);
}
ToolCondition::~ToolCondition() = default;
void ToolCondition::wait(ToolMutex &mutex) {
    // The last argument 0 says that the lock is held exclusively, as lock() takes it. A wake may
    // be spurious, so callers test again.
    SleepConditionVariableSRW(conditionOf(state_), lockOf(mutex.state_), INFINITE, 0);
}
void ToolCondition::notifyAll() {
    WakeAllConditionVariable(conditionOf(state_));
}

void runOnThreads(unsigned count, void (*work)(void *context, unsigned index), void *context) {
    std::vector<Share> shares;
    // Running threads hold pointers into shares: without this room, a later push_back could move
    // the entries away under them.
    shares.reserve(count);
    std::vector<HANDLE> threads;
    std::vector<unsigned> notStarted;
    for (unsigned i = 1; i < count; ++i) {
        shares.push_back({work, context, i});
        HANDLE thread = CreateThread(nullptr, 0, runShare, &shares.back(), 0, nullptr);
        if (thread == nullptr) {
            notStarted.push_back(i);
        } else {
            threads.push_back(thread);
        }
    }
    if (count > 0) {
        work(context, 0);
    }
    for (const unsigned i : notStarted) {
        work(context, i);
    }
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}
