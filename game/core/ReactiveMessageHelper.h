#pragma once
// ReactiveMessageHelper: the bus every game object uses. Publication is synchronous, in
// subscription order, to subscribers of exactly the record's type; a handler may delay
// its delivery by whole frames with DelayFrame. The records are declared per subsystem in
// game/core/events/<subsystem>.h; include the ones you publish or receive.
//
//   ReactiveMessageHelper::OnEvent<OnFirstTouchREvent>().Subscribe([this](const OnFirstTouchREvent&) { ... });
//   ReactiveMessageHelper::Publish(OnFirstTouchREvent{});
#include <memory>
#include <type_traits>

#include "engine/reactive/MessageBroker.h"
#include "game/core/ReactiveGameEvent.h"

namespace KovrenCore {

class ReactiveMessageHelper {
public:
    template <class T>
    requires std::is_base_of_v<ReactiveGameEvent, T>
    static void Publish(T evnt) { Engine::MessageBroker::Default().Publish(std::make_shared<T>(std::move(evnt))); }

    template <class T>
    requires std::is_base_of_v<ReactiveGameEvent, T>
    static Engine::Observable<T> OnEvent() { return Engine::MessageBroker::Default().Receive<T>(); }

    // Forgets every subscription of every record type; old handles stay safe to dispose.
    static void ClearSubs() { Engine::MessageBroker::Default().Clear(); }
};

}  // namespace KovrenCore
