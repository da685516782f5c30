#pragma once

// MinGW's win32 thread model has no std::mutex, which GoogleTest's
// Notification is built on. Our tests run on one thread; this stand-in keeps
// the rest of GoogleTest's Windows support (which needs no std::mutex) intact.
#include <atomic>

namespace testing {
namespace internal {
class Notification {
public:
    Notification() = default;
    Notification(const Notification &) = delete;
    Notification &operator=(const Notification &) = delete;
    void Notify() { notified_ = true; }
    void WaitForNotification() {
        while (!notified_) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};
} // namespace internal
} // namespace testing
