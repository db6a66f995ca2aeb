/*
 * Answers remote-configuration reads from a JSON object loaded once at construction, and turns
 * analytics calls into JSON lines appended to a file. Each getter looks its key up and hands back
 * the caller's default when the key is absent or its value does not suit the type, the latter with
 * a warning. Each analytics call builds an ordered object and passes it to Append, which adds the
 * time, buffers the text and decides whether to write. Buffered lines reach the file through
 * Flush, called by Append, by the owner or by the destructor.
 */
#include "sdk/publisher/LocalPublisherSdk.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicFile.h"
#include "engine/util/DateTimeText.h"
#include "engine/util/JsonLimits.h"

namespace Sdk {
namespace {
// A remote configuration is a few dozen keys; nothing legitimate comes near these.
constexpr Engine::JsonLimits kRemoteConfigLimits{.maxBytes = std::size_t{1} << 20, .maxDepth = 64};
}  // namespace

LocalPublisherSdk::LocalPublisherSdk(const std::string& remoteConfigPath, std::string analyticsPath)
    : _analyticsPath(std::move(analyticsPath)) {
    // Each early return in this constructor leaves _remote as the empty object it was initialised
    // to, so later lookups find nothing and give defaults without further warnings.
    if (remoteConfigPath.empty()) return;
    const auto text = Engine::ReadFile(remoteConfigPath);
    if (!text) {
        Engine::LogWarning("The remote configuration file '" + remoteConfigPath +
                           "' cannot be read; every remote value takes its default.");
        return;
    }
    nlohmann::json parsed;
    try {
        parsed = Engine::ParseJsonWithLimits(*text, kRemoteConfigLimits);
    } catch (const Engine::JsonInputError& e) {
        Engine::LogWarning("The remote configuration file '" + remoteConfigPath + "' cannot be read (" + e.what() +
                           "); every remote value takes its default.");
        return;
    }
    // Well-formed JSON can also be an array or a bare number, which has no keys to look up.
    if (!parsed.is_object()) {
        Engine::LogWarning("The remote configuration file '" + remoteConfigPath +
                           "' is not a JSON object; every remote value takes its default.");
        return;
    }
    _remote = std::move(parsed);
}

LocalPublisherSdk::~LocalPublisherSdk() { Flush(); }

// The pointer reaches into _remote, which no method changes after construction.
const nlohmann::json* LocalPublisherSdk::Find(const std::string& key) const {
    auto it = _remote.find(key);
    return it == _remote.end() ? nullptr : &*it;
}

void LocalPublisherSdk::WarnWrongType(const std::string& key, const char* wanted) {
    // insert reports true only for a new entry, so a key read every frame warns once. The wanted
    // type is part of the entry: the same key read as a bool and as a string warns twice.
    if (_warned.insert(key + "/" + wanted).second)
        Engine::LogWarning("The remote value '" + key + "' is not " + wanted + "; its default is used.");
}

std::string LocalPublisherSdk::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    // A key that is present but holds JSON null is not a string either, so it warns, unlike an
    // absent key.
    if (v->is_string()) return v->get<std::string>();
    WarnWrongType(key, "a string");
    return defaultValue;
}

float LocalPublisherSdk::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (const auto value = Engine::JsonToFloat(*v)) return *value;
    WarnWrongType(key, "a number within the float range");
    return defaultValue;
}

int32_t LocalPublisherSdk::GetInt(const std::string& key, int32_t defaultValue) {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (const auto value = Engine::JsonToInt32(*v)) return *value;
    WarnWrongType(key, "a 32-bit integer");
    return defaultValue;
}

int64_t LocalPublisherSdk::GetLong(const std::string& key, int64_t defaultValue) {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (const auto value = Engine::JsonToInt64(*v)) return *value;
    WarnWrongType(key, "a 64-bit integer");
    return defaultValue;
}

bool LocalPublisherSdk::GetBool(const std::string& key, bool defaultValue) {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    WarnWrongType(key, "true or false");
    return defaultValue;
}

void LocalPublisherSdk::Append(nlohmann::ordered_json line) {
    if (_analyticsPath.empty()) return;
    nlohmann::ordered_json full;
    // ordered_json keeps insertion order, so the time leads the line and the caller's keys follow
    // as written.
    full["time"] = Engine::UtcNowText();
    for (auto& [k, v] : line.items()) full[k] = v;
    _pending.push_back(full.dump());
    const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    const double now = runtime ? runtime->GetClock().unscaledTime : 0;
    // _lastFlush starts at -1, so the first line is written at once. After a write at 5.0, a line
    // at 5.4 waits and one at 6.1 writes both. No timer runs: a waiting line needs another Append,
    // a Flush or the destructor. Without a runtime the time stays 0, so later lines wait for the
    // last two.
    if (_lastFlush < 0 || now - _lastFlush >= 1.0) {
        Flush();
        _lastFlush = now;
    }
}

void LocalPublisherSdk::Flush() {
    if (_pending.empty() || _analyticsPath.empty()) return;
    std::string text;
    for (const auto& line : _pending) text += line + '\n';
    // Never through a symlink, never into anything but a regular file.
    if (const auto result = Engine::AppendToFile(_analyticsPath, text); !result)
        Engine::LogWarning("Cannot append analytics: " + result.error);
    // Emptied after a failed append too, so the buffer cannot grow while the file is unwritable;
    // those lines are not retried.
    _pending.clear();
}

void LocalPublisherSdk::LevelStarted(int32_t levelNumber) { Append({{"call", "level_started"}, {"level", levelNumber}}); }
void LocalPublisherSdk::LevelCompleted(int32_t levelNumber) { Append({{"call", "level_completed"}, {"level", levelNumber}}); }
void LocalPublisherSdk::LevelFailed(int32_t levelNumber) { Append({{"call", "level_failed"}, {"level", levelNumber}}); }

void LocalPublisherSdk::CustomEvent(const std::string& eventName, int32_t levelNumber, const ParameterSet* parameters) {
    nlohmann::ordered_json line{{"call", "custom_event"}, {"name", eventName}, {"level", levelNumber}};
    if (parameters) {
        // Starts as an explicit object so that an empty set is written as {}; a null pointer
        // leaves the "parameters" key out altogether.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : parameters->Values()) {
            const std::string& name = key;  // structured bindings cannot be captured before C++20 in clang 14
            std::visit([&](const auto& v) { params[name] = v; }, value);
        }
        line["parameters"] = params;
    }
    Append(std::move(line));
}

void LocalPublisherSdk::Transaction(const std::string& currencyType, int32_t levelNumber, int64_t amount, int64_t finalAmount,
                                    const std::string& sourceName) {
    Append({{"call", "transaction"},
            {"currency", currencyType},
            {"level", levelNumber},
            {"amount", amount},
            {"final_amount", finalAmount},
            {"source", sourceName}});
}

}  // namespace Sdk
