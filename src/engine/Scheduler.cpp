/*
 * Pending calls live in a map by id, and their due times in a heap ordered by time and then by
 * sequence number, so calls due together run in the order queued. Cancelling erases only the map
 * entry; the stale heap item is dropped once it reaches the top.
 */
#include "engine/Scheduler.h"

#include <climits>

namespace tv {

Scheduler::Id Scheduler::after(int ms, std::function<void()> fn) {
    if (ms < 0) ms = 0;
    Id id = nextId_++;
    live_[id] = Call{std::move(fn), 0, 0, false};
    queue_.push({now_ + int64_t(ms) * 1000, seq_++, id});
    return id;
}

Scheduler::Id Scheduler::every(int ms, std::function<void()> fn, int count) {
    if (ms <= 0) ms = 1;
    Id id = nextId_++;
    live_[id] = Call{std::move(fn), int64_t(ms) * 1000, count, count > 0};
    queue_.push({now_ + int64_t(ms) * 1000, seq_++, id});
    return id;
}

void Scheduler::cancel(Id id) { live_.erase(id); }

bool Scheduler::active(Id id) const { return live_.count(id) != 0; }

void Scheduler::dropCancelled() const {
    while (!queue_.empty() && live_.count(queue_.top().id) == 0) queue_.pop();
}

int64_t Scheduler::nextDue() const {
    dropCancelled();
    return queue_.empty() ? INT64_MAX : queue_.top().due;
}

bool Scheduler::runOneDue(int64_t t) {
    dropCancelled();
    if (queue_.empty() || queue_.top().due > t) return false;
    Item item = queue_.top();
    queue_.pop();
    auto it = live_.find(item.id);
    // Copied out, and the map updated before the call, so a handler can cancel its own id or add
    // timers without destroying the function being run.
    std::function<void()> fn = it->second.fn;
    if (it->second.interval == 0) {
        live_.erase(it);
    } else {
        bool last = it->second.limited && --it->second.remaining <= 0;
        // The next run counts from the due time, not the clock, so late handling adds no drift.
        if (last) live_.erase(it);
        else queue_.push({item.due + it->second.interval, seq_++, item.id});
    }
    if (item.due > now_) now_ = item.due;
    fn();
    return true;
}

void TickSource::start(std::function<void()> onTick, int intervalMs, int count) {
    stop();
    id_ = sched_->every(intervalMs, std::move(onTick), count);
}

void TickSource::stop() {
    if (id_) sched_->cancel(id_);
    id_ = 0;
}

bool TickSource::running() const { return id_ && sched_->active(id_); }

}  // namespace tv
