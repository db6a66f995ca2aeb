#pragma once
// PublisherExtension: every remote value is read through here. The SDK is asked once per
// key and type; its answer is kept for the rest of the process, so the default given at
// the first read is the one the SDK sees.
#include <cstdint>
#include <map>
#include <string>

namespace KovrenGame {

class PublisherExtension {
public:
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);
    static float GetRemoteFloat(const std::string& key, float defaultValue);
    static int32_t GetRemoteInt(const std::string& key, int32_t defaultValue);
    static int64_t GetRemoteLong(const std::string& key, int64_t defaultValue);
    static bool GetRemoteBool(const std::string& key, bool defaultValue);

    // Forgets the five caches (test fixture only; the game never clears them).
    static void ResetForTests();
};

}  // namespace KovrenGame
