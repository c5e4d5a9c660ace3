#pragma once
// Services that answer on another thread post their results here; the frame
// loop drains the queue on the main thread, so game code never locks.
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace eng {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Runs everything posted so far; work posted while draining waits for the next frame.
    // A failing item is logged and the rest still run: a service answer never crashes the game.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (pending_.empty()) return;
            batch.swap(pending_);
        }
        for (auto& fn : batch) {
            try {
                if (fn) fn();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Main-thread task failed: ") + e.what());
            } catch (...) {
                Debug::LogError("Main-thread task failed");
            }
        }
    }
    // A service that will answer later says so first, and answers with PostAnswer (or
    // CancelAnswer when it gives up): a manual clock must not outrun a pending answer.
    void ExpectAnswer() { ++awaited_; }
    void PostAnswer(std::function<void()> fn) {
        Post(std::move(fn));
        CancelAnswer();
    }
    void CancelAnswer() {
        int n = awaited_.load();
        while (n > 0 && !awaited_.compare_exchange_weak(n, n - 1)) {
        }
    }
    int Awaited() const { return awaited_.load(); }

    bool Empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::atomic<int> awaited_{0};
};

}  // namespace eng
