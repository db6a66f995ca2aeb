#pragma once
// FrameDelayQueue: the frame loop's side of DelayFrame. Holds each delayed delivery
// (observer + record) until step 6 of its due frame, then calls the handlers in the
// order the delays expire, publication order breaking ties. A delivery queued while the
// queue is running waits for the next frame, so a handler that publishes again with
// DelayFrame(0) cannot keep one frame busy for ever.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RuntimeService.h"
#include "engine/reactive/Subject.h"

namespace Engine::Reactive {

class FrameDelayQueue final : public RuntimeService {
public:
    // Due in frame `now + frames`, `now` being the current (or last finished) frame.
    void Schedule(std::shared_ptr<ObserverBase> observer, std::shared_ptr<void> record, int frames);
    // Lets go of deliveries whose subscription ended (after a Clear).
    void DropInactive();
    size_t PendingCount() const { return _heap.size(); }

    void OnPhase(FramePhase phase) override;

private:
    struct Entry {
        int64_t due;
        uint64_t sequence;
        std::shared_ptr<ObserverBase> observer;
        std::shared_ptr<void> record;
    };
    static bool Later(const Entry& a, const Entry& b);

    std::vector<Entry> _heap;  // min-heap on (due, sequence)
    uint64_t _nextSequence = 0;
};

}  // namespace Engine::Reactive
