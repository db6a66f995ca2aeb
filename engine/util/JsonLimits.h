#pragma once
// JSON that comes from outside (save and settings files, remote configuration, action maps,
// remote strings) parsed within a size and a nesting limit, so hostile text can exhaust
// neither memory nor the stack, and failing with one error type whose message quotes at
// most a little of the text. Also the checked narrowing of JSON numbers into the fields
// they are read into.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Engine {

struct JsonLimits {
    std::size_t maxBytes = std::size_t{1} << 20;
    // Arrays and objects inside one another; the outermost value counts as 1.
    int maxDepth = 64;
};

// Any reason the text was refused: not JSON, too large, too deep, a number out of range.
class JsonInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws JsonInputError and nothing else.
nlohmann::json ParseJsonWithLimits(std::string_view text, const JsonLimits& limits = {});
nlohmann::ordered_json ParseOrderedJsonWithLimits(std::string_view text, const JsonLimits& limits = {});

// A JSON whole number that fits the type; nullopt for anything else (fractions, other types,
// values out of range are never wrapped).
template <class Json>
std::optional<std::int64_t> JsonToInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.template get<std::int64_t>();
    return std::nullopt;
}

template <class Json>
std::optional<int> JsonToInt32(const Json& value) {
    const auto number = JsonToInt64(value);
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

// The float nearest to `value`; nullopt when a finite value lies beyond the float range (it
// would round to infinity). NaN and the infinities stay what they are.
std::optional<float> DoubleToFloat(double value);

// A JSON number as the nearest float; nullopt for other types and numbers beyond the range.
template <class Json>
std::optional<float> JsonToFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return DoubleToFloat(value.template get<double>());
}

}  // namespace Engine
