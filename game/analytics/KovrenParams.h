#pragma once
// KovrenParams: the parameter set of one analytics event, at most four values of each kind.
//
//   PublisherEvents::KovrenEvent("boss_death", &KovrenParams::New().Set("boss_level", 3), false);
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sdk/publisher/PublisherSdk.h"

namespace KovrenGame {

class KovrenParams {
public:
    static constexpr size_t MaxValuesPerKind = 4;

    static KovrenParams New() { return {}; }

    // Each Set stores under the key (replacing an earlier value) only while its kind holds
    // fewer than four values; otherwise it stores nothing and logs an error.
    KovrenParams& Set(const std::string& key, const std::string& value);
    KovrenParams& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
    KovrenParams& Set(const std::string& key, int32_t value);
    KovrenParams& Set(const std::string& key, double value);
    KovrenParams& CustomString(std::string data);

    // Integers first, then reals, then texts, each in the order they were set.
    Sdk::ParameterSet ConvertToParams() const;

    const std::vector<std::pair<std::string, std::string>>& StringVals() const { return _stringVals; }
    const std::vector<std::pair<std::string, int32_t>>& IntVals() const { return _intVals; }
    const std::vector<std::pair<std::string, double>>& DoubleVals() const { return _doubleVals; }
    const std::string& CustomData() const { return _customData; }

private:
    // Ordered lists rather than maps: the order values were set is the order they are sent.
    std::vector<std::pair<std::string, std::string>> _stringVals;
    std::vector<std::pair<std::string, int32_t>> _intVals;
    std::vector<std::pair<std::string, double>> _doubleVals;
    std::string _customData;
};

}  // namespace KovrenGame
