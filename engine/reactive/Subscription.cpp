/*
 * Ends a subscription by flagging the shared observer inactive, then has its subject, if still
 * alive, sweep it out once no delivery runs.
 */
#include "engine/reactive/Subscription.h"

#include "engine/reactive/Subject.h"

namespace Engine {

void Subscription::Dispose() {
    if (!_observer) return;
    std::shared_ptr<Reactive::ObserverBase> observer = std::move(_observer);
    if (!observer->active) return;
    observer->active = false;
    if (auto subject = observer->subject.lock()) subject->OnObserverDisposed();
}

bool Subscription::IsDisposed() const { return !_observer || !_observer->active; }

}  // namespace Engine
