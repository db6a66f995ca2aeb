/*
 * Logs a message only when its key is new to one mutex-guarded set.
 */
#include "game/core/WarnOnce.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace KovrenCore {
namespace {

struct Seen {
    std::mutex lock;
    std::set<std::string> keys;
};

Seen& State() {
    static Seen seen;
    return seen;
}

}  // namespace

bool WarnOnce(const std::string& key, const std::string& message) {
    {
        std::lock_guard guard(State().lock);
        // Testing and recording are one step, so of two threads with the same new key only one
        // logs, after releasing the lock.
        if (!State().keys.insert(key).second) return false;
    }
    Engine::LogWarning(message);
    return true;
}

void ResetWarnOnceForTests() {
    std::lock_guard guard(State().lock);
    State().keys.clear();
}

}  // namespace KovrenCore
