// Timers and one-shot delayed calls on a clock that the event loop drives.
// Times are microseconds since launch.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv {

class Scheduler {
public:
    using Id = uint64_t;

    int64_t now() const { return now_; }
    // Only the event loop moves the clock.
    void setNow(int64_t t) { now_ = t; }

    // A one-shot call `ms` milliseconds from now (0 runs after the current handler).
    Id after(int ms, std::function<void()> fn);
    // A repeating call every `ms`; `count` calls in all (0 for no limit).
    Id every(int ms, std::function<void()> fn, int count = 0);
    void cancel(Id id);
    bool active(Id id) const;

    // The due time of the earliest pending call, or INT64_MAX.
    int64_t nextDue() const;
    // Runs the earliest call if it is due at or before `t`; returns whether it ran one.
    bool runOneDue(int64_t t);
    size_t pending() const { return live_.size(); }

private:
    struct Item {
        int64_t due;
        uint64_t seq;
        Id id;
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Call {
        std::function<void()> fn;
        int64_t interval = 0;  // 0 for one-shot
        int remaining = 0;     // repeating: calls left (<= 0 means unlimited when limited==false)
        bool limited = false;
    };
    void dropCancelled() const;

    int64_t now_ = 0;
    uint64_t seq_ = 0;
    Id nextId_ = 1;
    mutable std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue_;
    std::unordered_map<Id, Call> live_;
};

// A repeating one-second countdown tick source owned by a screen.
class TickSource {
public:
    explicit TickSource(Scheduler& s) : sched_(&s) {}
    ~TickSource() { stop(); }
    void start(std::function<void()> onTick, int intervalMs = 1000, int count = 0);
    void stop();
    bool running() const;

private:
    Scheduler* sched_;
    Scheduler::Id id_ = 0;
};

}  // namespace tv
