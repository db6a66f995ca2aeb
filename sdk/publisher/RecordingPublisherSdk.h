/*
 * Stands in for the publisher with values the test puts into public maps, and logs what the game
 * asks and reports. Getter reads and analytics calls go into the same list in the order they
 * happen, so a test can check their sequence, but the size of that list also counts reads. CountOf
 * picks out one kind.
 */
#pragma once
// A publisher SDK for tests: remote values set by the test, every call recorded.
#include <map>
#include <string>
#include <vector>

#include "sdk/publisher/PublisherSdk.h"

namespace Sdk {

class RecordingPublisherSdk : public IPublisherSdk {
public:
    // One shape serves all kinds; fields that a kind does not use keep their defaults, so a level
    // call has an empty name and a read has level 0.
    struct Call {
        std::string kind;  // level_started, level_completed, level_failed, custom_event, transaction, get_<type>
        std::string name;  // event name, currency type or remote key
        int64_t level = 0;
        ParameterSet parameters;
        // Tells a null parameter pointer from an empty set, which look alike in `parameters`.
        bool hasParameters = false;
        int64_t amount = 0;
        int64_t finalAmount = 0;
        std::string source;
    };

    // One map per getter type, with no conversion between them: a key set in `ints` is not seen by
    // GetLong, which then returns its default.
    std::map<std::string, std::string> strings;
    std::map<std::string, float> floats;
    std::map<std::string, int32_t> ints;
    std::map<std::string, int64_t> longs;
    std::map<std::string, bool> bools;
    std::vector<Call> calls;

    std::string GetString(const std::string& key, const std::string& d) override { return Lookup("get_string", strings, key, d); }
    float GetFloat(const std::string& key, float d) override { return Lookup("get_float", floats, key, d); }
    int32_t GetInt(const std::string& key, int32_t d) override { return Lookup("get_int", ints, key, d); }
    int64_t GetLong(const std::string& key, int64_t d) override { return Lookup("get_long", longs, key, d); }
    bool GetBool(const std::string& key, bool d) override { return Lookup("get_bool", bools, key, d); }

    void LevelStarted(int32_t level) override { calls.push_back(Make("level_started", "", level)); }
    void LevelCompleted(int32_t level) override { calls.push_back(Make("level_completed", "", level)); }
    void LevelFailed(int32_t level) override { calls.push_back(Make("level_failed", "", level)); }
    void CustomEvent(const std::string& name, int32_t level, const ParameterSet* parameters) override {
        Call call = Make("custom_event", name, level);
        if (parameters) {
            call.parameters = *parameters;
            call.hasParameters = true;
        }
        calls.push_back(std::move(call));
    }
    void Transaction(const std::string& currency, int32_t level, int64_t amount, int64_t finalAmount, const std::string& source) override {
        Call call = Make("transaction", currency, level);
        call.amount = amount;
        call.finalAmount = finalAmount;
        call.source = source;
        calls.push_back(std::move(call));
    }

    // The kind must match exactly, for example "get_int" for reads through GetInt.
    size_t CountOf(const std::string& kind) const {
        size_t n = 0;
        for (const auto& c : calls) n += c.kind == kind ? 1 : 0;
        return n;
    }

private:
    static Call Make(const std::string& kind, const std::string& name, int64_t level) {
        Call call;
        call.kind = kind;
        call.name = name;
        call.level = level;
        return call;
    }
    template <class T>
    T Lookup(const char* kind, const std::map<std::string, T>& values, const std::string& key, const T& d) {
        // Recorded before the lookup, so a read that falls back to the default is logged too.
        calls.push_back(Make(kind, key, 0));
        auto it = values.find(key);
        return it == values.end() ? d : it->second;
    }
};

}  // namespace Sdk
