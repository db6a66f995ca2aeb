#include "engine/reactive/MessageBroker.h"

#include "engine/core/ProcessResets.h"
#include "engine/core/Runtime.h"
#include "engine/reactive/FrameDelayQueue.h"

namespace Engine {
namespace {

const ProcessResets::Registration kReset([] { MessageBroker::Default().Clear(); });

}  // namespace

MessageBroker& MessageBroker::Default() {
    // Never destroyed: handlers may capture anything, and exit-time destruction order
    // is nobody's business.
    static MessageBroker* const broker = new MessageBroker();
    return *broker;
}

void MessageBroker::Clear() {
    decltype(_subjects) forgotten;
    {
        std::lock_guard lock(_mutex);
        forgotten.swap(_subjects);
    }
    // Outside the lock: a delivery running right now may be walking one of these.
    for (auto& [type, subject] : forgotten) subject->DeactivateAll();
    if (Runtime* runtime = Runtime::TryCurrent())
        if (auto* queue = runtime->FindService<Reactive::FrameDelayQueue>()) queue->DropInactive();
}

}  // namespace Engine
