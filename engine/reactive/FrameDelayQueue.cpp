/*
 * Keeps delayed deliveries in a heap, pushed by Schedule and popped by OnPhase during the
 * FrameDelayed phase. Later orders both, and the heap functions need that same comparator
 * throughout.
 */
#include "engine/reactive/FrameDelayQueue.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine::Reactive {

void ScheduleDelayed(std::shared_ptr<ObserverBase> observer, std::shared_ptr<void> record, int frames) {
    Runtime::Current().Service<FrameDelayQueue>().Schedule(std::move(observer), std::move(record), frames);
}

// The comparison is reversed because standard heaps keep the greatest entry in front, and here
// that must be the earliest.
bool FrameDelayQueue::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.sequence > b.sequence;
}

void FrameDelayQueue::Schedule(std::shared_ptr<ObserverBase> observer, std::shared_ptr<void> record, int frames) {
    const int64_t due = Runtime::Current().GetClock().frameCount + frames;
    _heap.push_back({due, _nextSequence++, std::move(observer), std::move(record)});
    std::push_heap(_heap.begin(), _heap.end(), Later);
}

void FrameDelayQueue::DropInactive() {
    const auto removed = std::erase_if(_heap, [](const Entry& e) { return !e.observer->active; });
    // Erasing from the middle breaks the heap order, which later pushes and pops rely on.
    if (removed > 0) std::make_heap(_heap.begin(), _heap.end(), Later);
}

void FrameDelayQueue::OnPhase(FramePhase phase) {
    if (phase != FramePhase::FrameDelayed) return;
    Runtime& runtime = Runtime::Current();
    const int64_t now = runtime.GetClock().frameCount;
    const uint64_t queuedBefore = _nextSequence;
    // Everything due sorts ahead of what handlers queue now, so the first late-comer on
    // top means this frame's share is done.
    while (!_heap.empty() && _heap.front().due <= now && _heap.front().sequence < queuedBefore) {
        std::pop_heap(_heap.begin(), _heap.end(), Later);
        // Taken out before the call, because a handler may schedule again and reallocate the heap.
        Entry entry = std::move(_heap.back());
        _heap.pop_back();
        // An earlier handler in this loop may have ended the subscription.
        if (!entry.observer->active) continue;
        runtime.Isolate(nullptr, entry.observer->What(), [&] { entry.observer->DeliverDelayed(entry.record); });
    }
}

}  // namespace Engine::Reactive
