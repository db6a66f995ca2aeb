#pragma once
// Subject<T>: the ordered subscriptions of one record type, and the observers it calls.
// Not thread-safe: publication and delivery happen on the frame loop's thread only.
//
// Delivery walks the list by index up to the length it had when the publication began,
// so subscribing during a delivery waits for the next publication, and a re-entrant
// publication (a handler publishing again) walks the same list safely. Disposed
// observers are skipped and swept out once no delivery of this subject is running.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine::Reactive {

class SubjectBase;

struct ObserverBase {
    virtual ~ObserverBase() = default;
    // Hands a frame-delayed record (a T behind the void pointer) to the handler.
    virtual void DeliverDelayed(const std::shared_ptr<void>& record) = 0;
    // What the frame loop's exception report names.
    virtual const char* What() const = 0;

    bool active = true;
    int delayFrames = -1;  // -1: delivered during Publish; otherwise through the frame loop
    std::weak_ptr<SubjectBase> subject;
};

template <class T>
struct Observer final : ObserverBase {
    using Handler = std::function<void(const std::shared_ptr<T>&)>;
    explicit Observer(Handler h) : handler(std::move(h)) {}

    void DeliverDelayed(const std::shared_ptr<void>& record) override { handler(std::static_pointer_cast<T>(record)); }
    const char* What() const override {
        static const std::string text = "frame-delayed handler of " + DemangledTypeName(typeid(T));
        return text.c_str();
    }

    Handler handler;
};

class SubjectBase {
public:
    virtual ~SubjectBase() = default;
    // Clear: every subscription ends at once, without notice.
    virtual void DeactivateAll() = 0;
    void OnObserverDisposed() {
        if (_depth == 0)
            Sweep();
        else
            _dirty = true;
    }

protected:
    virtual void Sweep() = 0;

    struct DeliveryScope {
        explicit DeliveryScope(SubjectBase& s) : subject(s) { ++subject._depth; }
        ~DeliveryScope() {
            if (--subject._depth == 0 && subject._dirty) subject.Sweep();
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;
        SubjectBase& subject;
    };

    int _depth = 0;
    bool _dirty = false;
};

// Queues a frame-delayed delivery with the current runtime's frame-delay queue.
void ScheduleDelayed(std::shared_ptr<ObserverBase> observer, std::shared_ptr<void> record, int frames);

template <class T>
class Subject final : public SubjectBase, public std::enable_shared_from_this<Subject<T>> {
public:
    void Add(const std::shared_ptr<Observer<T>>& observer) {
        observer->subject = this->shared_from_this();
        if (_cleared)
            observer->active = false;  // an observable kept across Clear() hears nothing
        else
            _observers.push_back(observer);
    }

    // A handler's exception leaves here: the rest of this publication is skipped.
    void Publish(const std::shared_ptr<T>& record) {
        DeliveryScope scope(*this);
        const size_t count = _observers.size();
        for (size_t i = 0; i < count; ++i) {
            Observer<T>& observer = *_observers[i];  // the object stays put if the vector grows
            if (!observer.active) continue;
            if (observer.delayFrames < 0)
                observer.handler(record);
            else
                ScheduleDelayed(_observers[i], record, observer.delayFrames);
        }
    }

    void DeactivateAll() override {
        _cleared = true;
        for (auto& observer : _observers) observer->active = false;
        OnObserverDisposed();
    }

    size_t ActiveCount() const {
        size_t n = 0;
        for (auto& observer : _observers) n += observer->active ? 1 : 0;
        return n;
    }

protected:
    void Sweep() override {
        _dirty = false;
        std::erase_if(_observers, [](const std::shared_ptr<Observer<T>>& o) { return !o->active; });
    }

private:
    std::vector<std::shared_ptr<Observer<T>>> _observers;
    bool _cleared = false;
};

}  // namespace Engine::Reactive
