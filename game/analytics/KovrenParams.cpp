/*
 * Collects the parameters of one event in three separate lists, for texts, integers and reals, and
 * copies them into an SDK parameter set on request. The setters share one helper that applies the
 * limit per list, and return the object so calls can be chained.
 */
#include "game/analytics/KovrenParams.h"

#include "engine/core/Log.h"

namespace KovrenGame {

namespace {

constexpr const char* TooManyValuesMessage = "You cannot set more than 4 string values for event parameters.";

// A full kind refuses even a replacement of an existing key.
template <class T>
void SetValue(std::vector<std::pair<std::string, T>>& values, const std::string& key, T value) {
    if (values.size() >= KovrenParams::MaxValuesPerKind) {
        Engine::LogError(TooManyValuesMessage);
        return;
    }
    // Replacing a value keeps the key's original position, and so its place in the sending order.
    for (auto& [existingKey, existingValue] : values) {
        if (existingKey == key) {
            existingValue = std::move(value);
            return;
        }
    }
    values.emplace_back(key, std::move(value));
}

}  // namespace

KovrenParams& KovrenParams::Set(const std::string& key, const std::string& value) {
    SetValue(_stringVals, key, value);
    return *this;
}

KovrenParams& KovrenParams::Set(const std::string& key, int32_t value) {
    SetValue(_intVals, key, value);
    return *this;
}

KovrenParams& KovrenParams::Set(const std::string& key, double value) {
    SetValue(_doubleVals, key, value);
    return *this;
}

// Held apart from the three lists: it does not count towards their limits, and ConvertToParams
// leaves it out.
KovrenParams& KovrenParams::CustomString(std::string data) {
    _customData = std::move(data);
    return *this;
}

Sdk::ParameterSet KovrenParams::ConvertToParams() const {
    Sdk::ParameterSet set;
    for (const auto& [key, value] : _intVals) set.Set(key, static_cast<int>(value));
    for (const auto& [key, value] : _doubleVals) set.Set(key, value);
    for (const auto& [key, value] : _stringVals) set.Set(key, value);
    return set;
}

}  // namespace KovrenGame
