#pragma once
// Services that answer on another thread post their results here; the frame
// loop drains the queue on the main thread, so game code never locks.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Runs everything posted so far; work posted while draining waits for the next frame.
    void Drain() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (pending_.empty()) return;
            running_.swap(pending_);
        }
        for (auto& fn : running_) fn();
        running_.clear();
    }
    bool Empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace eng
