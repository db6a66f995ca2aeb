#include "engine/util/JsonLimits.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// Thrown from the parser's callback to stop at the first value nested too deep, before
// it is built.
struct NestedTooDeep {};

// The parser's own description of a syntax error without the token it last read, which can
// be the whole rest of the file (an unterminated string).
std::string DescribeParseError(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    if (const auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) what.erase(0, tag + 2);
    if (const auto token = what.find("; last read:"); token != std::string::npos) what.erase(token);
    return what;
}

template <class Json>
Json Parse(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw JsonInputError("the text is " + std::to_string(text.size()) + " bytes long, more than the " +
                             std::to_string(limits.maxBytes) + " bytes allowed");
    const int maxDepth = limits.maxDepth;
    const typename Json::parser_callback_t checkDepth = [maxDepth](int depth, nlohmann::json::parse_event_t event, Json&) {
        // `depth` counts the values this one is inside of.
        const bool opens = event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw NestedTooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), checkDepth);
    } catch (const NestedTooDeep&) {
        throw JsonInputError("the text nests arrays and objects more than " + std::to_string(maxDepth) + " levels deep");
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonInputError("not valid JSON (" + DescribeParseError(e) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        throw JsonInputError("not valid JSON (a number is beyond the range of a double)");
    } catch (const nlohmann::json::exception& e) {
        throw JsonInputError("not valid JSON (parser error " + std::to_string(e.id) + ")");
    } catch (const std::exception& e) {
        throw JsonInputError(std::string("the text cannot be parsed (") + e.what() + ")");
    }
}

}  // namespace

nlohmann::json ParseJsonWithLimits(std::string_view text, const JsonLimits& limits) { return Parse<nlohmann::json>(text, limits); }

nlohmann::ordered_json ParseOrderedJsonWithLimits(std::string_view text, const JsonLimits& limits) {
    return Parse<nlohmann::ordered_json>(text, limits);
}

std::optional<float> DoubleToFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
    // Past FLT_MAX by less than half of its last step, a decimal still rounds to FLT_MAX
    // ("3.4028235E+38", the shortest text of FLT_MAX, is such a value).
    const double halfStep = std::ldexp(1.0, FLT_MAX_EXP - FLT_MANT_DIG - 1);
    if (std::fabs(value) < static_cast<double>(FLT_MAX) + halfStep) return value < 0 ? -FLT_MAX : FLT_MAX;
    return std::nullopt;
}

}  // namespace Engine
