/*
 * Reads remote values through one in-memory map per value type. Each getter passes its map, the
 * key, the default and a fetching lambda to ReadThrough, which calls the SDK only when the map has
 * no entry. Since the maps are separate, the same key read as an int and as a float is fetched and
 * kept twice.
 */
#include "game/analytics/PublisherExtension.h"

#include "sdk/publisher/PublisherSdk.h"

namespace KovrenGame {
namespace {

struct Caches {
    std::map<std::string, std::string> _remoteStringDict;
    std::map<std::string, float> _remoteFloatDict;
    std::map<std::string, int32_t> _remoteIntDict;
    std::map<std::string, int64_t> _remoteLongDict;
    std::map<std::string, bool> _remoteBoolDict;
};

// A function-local static is built on first use, so a getter works even when called during static
// initialization.
Caches& State() {
    static Caches caches;
    return caches;
}

// An empty key returns the default and touches neither the map nor the SDK. After a miss the
// answer is stored even if it equals the default, so a later call with another default still gets
// the first answer.
template <class T, class Fetch>
T ReadThrough(std::map<std::string, T>& cache, const std::string& key, const T& defaultValue, Fetch fetch) {
    if (key.empty()) return defaultValue;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, fetch()).first;
    return it->second;
}

}  // namespace

std::string PublisherExtension::GetRemoteString(const std::string& key, const std::string& d) {
    return ReadThrough(State()._remoteStringDict, key, d, [&] { return Sdk::Publisher::Instance().GetString(key, d); });
}

float PublisherExtension::GetRemoteFloat(const std::string& key, float d) {
    return ReadThrough(State()._remoteFloatDict, key, d, [&] { return Sdk::Publisher::Instance().GetFloat(key, d); });
}

int32_t PublisherExtension::GetRemoteInt(const std::string& key, int32_t d) {
    return ReadThrough(State()._remoteIntDict, key, d, [&] { return Sdk::Publisher::Instance().GetInt(key, d); });
}

int64_t PublisherExtension::GetRemoteLong(const std::string& key, int64_t d) {
    return ReadThrough(State()._remoteLongDict, key, d, [&] { return Sdk::Publisher::Instance().GetLong(key, d); });
}

bool PublisherExtension::GetRemoteBool(const std::string& key, bool d) {
    return ReadThrough(State()._remoteBoolDict, key, d, [&] { return Sdk::Publisher::Instance().GetBool(key, d); });
}

void PublisherExtension::ResetForTests() { State() = Caches{}; }

}  // namespace KovrenGame
