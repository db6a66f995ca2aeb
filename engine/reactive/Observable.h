#pragma once
// Observable<T>: what MessageBroker::Receive<T>() returns. A small value: the subject of
// T plus an optional frame delay; Subscribe attaches a handler.
//
//   broker.Receive<PlayerStarted>().Subscribe([](const PlayerStarted& e) { ... });
//   broker.Receive<SectorSpawned>().DelayFrame(2).Subscribe([](const SectorSpawned& e) { ... });
//
// A handler takes the record by reference (`T&` or `const T&`) or by shared pointer.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"

namespace Engine {

template <class T>
class Observable {
public:
    explicit Observable(std::shared_ptr<Reactive::Subject<T>> subject, int delayFrames = -1)
        : _subject(std::move(subject)), _delayFrames(delayFrames) {}

    // Delivers to the handler in the frame loop's frame-delayed step, `frames` frames
    // after the frame of publication (see MessageBroker.h). Delays add up when chained.
    Observable DelayFrame(int frames) const {
        if (frames < 0) throw std::invalid_argument("DelayFrame: the frame count must not be negative.");
        return Observable(_subject, (_delayFrames < 0 ? 0 : _delayFrames) + frames);
    }

    template <class F>
    Subscription Subscribe(F&& handler) const {
        using Handler = typename Reactive::Observer<T>::Handler;
        Handler wrapped;
        if constexpr (std::is_invocable_v<F&, T&>) {
            wrapped = [fn = std::forward<F>(handler)](const std::shared_ptr<T>& record) mutable { fn(*record); };
        } else {
            static_assert(std::is_invocable_v<F&, const std::shared_ptr<T>&>,
                          "Subscribe needs a handler taking the record (T&, const T&) or its std::shared_ptr<T>.");
            wrapped = [fn = std::forward<F>(handler)](const std::shared_ptr<T>& record) mutable { fn(record); };
        }
        auto observer = std::make_shared<Reactive::Observer<T>>(std::move(wrapped));
        observer->delayFrames = _delayFrames;
        _subject->Add(observer);
        return Subscription(std::move(observer));
    }

private:
    std::shared_ptr<Reactive::Subject<T>> _subject;
    int _delayFrames;
};

}  // namespace Engine
