#pragma once
// Event<Args...>: an ordered list of callbacks; add, remove, remove-all, invoke.
// Serves designer-bound events and multicast callbacks. Removing (or adding) during an
// invocation is safe: removed listeners are skipped, added ones wait for the next call.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // `owner` lets a whole group of listeners be removed at once (RemoveOwner).
    ListenerId Add(Callback callback, const void* owner = nullptr) {
        const ListenerId id = ++_nextId;
        _listeners.push_back({id, owner, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    ListenerId operator+=(Callback callback) { return Add(std::move(callback)); }

    void Remove(ListenerId id) {
        for (auto& l : _listeners)
            if (l.id == id) l.removed = true;
        Compact();
    }
    void RemoveOwner(const void* owner) {
        for (auto& l : _listeners)
            if (owner && l.owner == owner) l.removed = true;
        Compact();
    }
    void RemoveAll() {
        for (auto& l : _listeners) l.removed = true;
        Compact();
    }

    size_t Count() const {
        return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(), [](const Listener& l) { return !l.removed; }));
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++_depth;
        struct DepthGuard {
            Event* e;
            ~DepthGuard() {
                --e->_depth;
                e->Compact();
            }
        } guard{this};
        const size_t n = _listeners.size();
        for (size_t i = 0; i < n; ++i) {
            if (_listeners[i].removed) continue;
            std::shared_ptr<Callback> callback = _listeners[i].callback;  // the vector may grow while it runs
            (*callback)(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Listener {
        ListenerId id;
        const void* owner;
        std::shared_ptr<Callback> callback;
        bool removed = false;
    };
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
    }
    std::vector<Listener> _listeners;
    ListenerId _nextId = 0;
    int _depth = 0;
};

}  // namespace Engine
