#pragma once
// WarnOnce: a warning about a fault in data or configuration that would otherwise repeat
// every frame or every spawn is logged once per key for the life of the process.
#include <string>

namespace KovrenCore {

// Logs `message` as a warning the first time `key` is seen; returns whether it logged.
bool WarnOnce(const std::string& key, const std::string& message);

// Forgets the keys seen (test fixture only).
void ResetWarnOnceForTests();

}  // namespace KovrenCore
