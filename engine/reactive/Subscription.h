#pragma once
// Subscription: the disposable handle Subscribe returns. Dropping it does not end the
// subscription (most subscribers never keep theirs); Dispose does. Disposing is safe
// twice, after the broker's Clear and after the broker itself is gone.
#include <memory>

namespace Engine {

namespace Reactive {
struct ObserverBase;
}

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<Reactive::ObserverBase> observer) : _observer(std::move(observer)) {}

    void Dispose();
    // True once disposed, cleared away, or for a default-constructed handle.
    bool IsDisposed() const;

private:
    std::shared_ptr<Reactive::ObserverBase> _observer;
};

}  // namespace Engine
