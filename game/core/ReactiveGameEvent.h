#pragma once
// ReactiveGameEvent: base of every event record published on the bus. A record is made
// for one publication; receivers read it during delivery and do not keep it.

namespace KovrenCore {

class ReactiveGameEvent {
public:
    virtual ~ReactiveGameEvent() = default;

protected:
    ReactiveGameEvent() = default;
};

}  // namespace KovrenCore
