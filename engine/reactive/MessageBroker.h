#pragma once
// MessageBroker: typed publish/subscribe between objects that hold no references to
// one another.
//
// - One subject per record type, created on first use; the map of subjects is guarded
//   by a mutex (taken only to look up or create a subject, never while handlers run).
// - Exact types only: a subscriber of Base does not receive a published Derived.
// - Publish delivers synchronously, in subscription order. A handler may publish; that
//   inner publication is delivered completely before the outer one goes on. A handler
//   subscribed during a delivery first hears the next publication.
// - A handler's exception ends that publication (later handlers do not receive it) and
//   leaves Publish to the caller, where the frame loop's isolation reports it.
// - Frame-delayed subscriptions (Receive<T>().DelayFrame(n)) get the record in step 6
//   (FramePhase::FrameDelayed) of frame F + n, F being the frame of publication, in
//   the order the delays expire and then in publication order; the record is kept
//   alive until then. Each delayed call is isolated on its own. Outside a frame (before
//   the first Tick or between Ticks) a publication counts as part of the last frame
//   that ran, so DelayFrame(1) delivers in the next frame, as does DelayFrame(0).
// - Clear() forgets every subject: subscriptions end without notice, frame-delayed
//   records still waiting are dropped, old handles stay safe to dispose, and the next
//   Receive<T>() makes a fresh subject.
//
// Default() is the process-wide broker; the game clears it at start-up and the test
// fixture around every test. Frame-delayed deliveries wait in the current Runtime's
// FrameDelayQueue, so a runtime that dies takes its waiting deliveries with it, and
// a frame-delayed subscription needs a runtime when something is published to it.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"

namespace Engine {

namespace Reactive {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace Reactive

class MessageBroker {
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    static MessageBroker& Default();

    template <class T>
    void Publish(std::shared_ptr<T> record) {
        using R = std::remove_cv_t<T>;
        if (!record) throw std::invalid_argument("MessageBroker::Publish: the record is null.");
        if (auto subject = Find<R>()) subject->Publish(std::const_pointer_cast<R>(record));
    }

    // Moves the record into a shared pointer; that copy is what the handlers see.
    template <class T>
    requires(!Reactive::IsSharedPtr<std::remove_cv_t<T>>::value) void Publish(T record) {
        using R = std::remove_cv_t<T>;
        if (auto subject = Find<R>()) subject->Publish(std::make_shared<R>(std::move(record)));
    }

    template <class T>
    Observable<std::remove_cv_t<T>> Receive() {
        return Observable<std::remove_cv_t<T>>(FindOrCreate<std::remove_cv_t<T>>());
    }

    void Clear();

    // Live subscriptions of T (immediate and frame-delayed).
    template <class T>
    size_t SubscriberCount() {
        auto subject = Find<std::remove_cv_t<T>>();
        return subject ? subject->ActiveCount() : 0;
    }

private:
    template <class T>
    std::shared_ptr<Reactive::Subject<T>> Find() {
        std::lock_guard lock(_mutex);
        auto it = _subjects.find(typeid(T));
        if (it == _subjects.end()) return nullptr;
        return std::static_pointer_cast<Reactive::Subject<T>>(it->second);
    }

    template <class T>
    std::shared_ptr<Reactive::Subject<T>> FindOrCreate() {
        std::lock_guard lock(_mutex);
        auto& slot = _subjects[typeid(T)];
        if (!slot) slot = std::make_shared<Reactive::Subject<T>>();
        return std::static_pointer_cast<Reactive::Subject<T>>(slot);
    }

    std::mutex _mutex;
    std::unordered_map<std::type_index, std::shared_ptr<Reactive::SubjectBase>> _subjects;
};

}  // namespace Engine
