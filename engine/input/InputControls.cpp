/*
 * Turns binding path text into a source, a kind and a slot, and tells what an event changed and
 * how strongly a value is actuated. Parse cuts the text into at most three segments. While one
 * pointer event is applied, InputSystem collects bits per source in a ControlChanges, and Affects
 * tests a parsed path against them to pick the bindings that are told.
 */
#include "engine/input/InputControls.h"

#include <cctype>
#include <glm/geometric.hpp>
#include <string>

namespace Engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Splits off the segment before the next '/'.
std::string_view NextSegment(std::string_view& rest) {
    // Without a slash, find gives npos, so head takes all the text and rest becomes empty. Further
    // calls then return empty segments, which is how Parse sees that a part is absent.
    const size_t slash = rest.find('/');
    std::string_view head = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    return head;
}

std::optional<ControlKind> PartKind(std::string_view part, bool allowLeftButton) {
    if (EqualsNoCase(part, "press") || (allowLeftButton && EqualsNoCase(part, "leftButton"))) return ControlKind::Press;
    if (EqualsNoCase(part, "position")) return ControlKind::Position;
    if (EqualsNoCase(part, "delta")) return ControlKind::Delta;
    return std::nullopt;
}

}  // namespace

std::optional<ControlPath> ControlPath::Parse(std::string_view path) {
    std::string_view rest = path;
    const std::string_view device = NextSegment(rest);
    const std::string_view first = NextSegment(rest);
    const std::string_view second = NextSegment(rest);
    // A fourth segment leaves rest non-empty and fails, as does a device with no control after it.
    // One trailing slash leaves nothing behind, so "<Mouse>/press/" parses like "<Mouse>/press".
    if (!rest.empty() || first.empty()) return std::nullopt;

    ControlPath out;
    if (EqualsNoCase(device, "<Mouse>") || EqualsNoCase(device, "<Pointer>")) {
        out.source = EqualsNoCase(device, "<Mouse>") ? ControlSource::Mouse : ControlSource::Pointer;
        auto kind = second.empty() ? PartKind(first, out.source == ControlSource::Mouse) : std::nullopt;
        if (!kind) return std::nullopt;
        out.kind = *kind;
        return out;
    }
    if (!EqualsNoCase(device, "<Touchscreen>")) return std::nullopt;

    // The source stays at its default, PrimaryTouch, so "<Touchscreen>/press" compares equal to
    // "<Touchscreen>/primaryTouch/press".
    if (auto kind = PartKind(first, false); kind && second.empty()) {
        out.kind = *kind;  // the touchscreen's own pointer parts mirror the primary touch
        return out;
    }
    if (EqualsNoCase(first, "primaryTouch")) {
        out.source = ControlSource::PrimaryTouch;
    } else if (EqualsNoCase(first, "touch*")) {
        // The length test admits exactly one digit, which keeps slot within 0 to 9 and so inside
        // the kSlots entries; "touch10" has seven characters and is rejected.
        out.source = ControlSource::AnyTouch;
    } else if (first.size() == 6 && EqualsNoCase(first.substr(0, 5), "touch") && std::isdigit(static_cast<unsigned char>(first[5]))) {
        out.source = ControlSource::TouchSlot;
        out.slot = first[5] - '0';
    } else {
        return std::nullopt;
    }
    if (second.empty()) {
        out.kind = ControlKind::Touch;
        return out;
    }
    auto kind = PartKind(second, false);
    if (!kind) return std::nullopt;
    out.kind = *kind;
    return out;
}

bool ControlChanges::Any() const {
    if (primaryTouch || mouse || pointer) return true;
    for (uint8_t t : touches)
        if (t) return true;
    return false;
}

bool ControlChanges::Affects(const ControlPath& path) const {
    uint8_t bits = 0;
    switch (path.source) {
        case ControlSource::PrimaryTouch:
            bits = primaryTouch;
            break;
        case ControlSource::TouchSlot:
            bits = path.slot >= 0 && path.slot < kSlots ? touches[path.slot] : 0;
            break;
        case ControlSource::AnyTouch:
            // AnyTouch looks at the slot this event touched, so a mouse event that drives no touch
            // leaves bits at 0.
            bits = touchSlot >= 0 ? touches[touchSlot] : 0;
            break;
        case ControlSource::Mouse:
            bits = mouse;
            break;
        case ControlSource::Pointer:
            bits = pointer;
            break;
    }
    // Press is bit 1, Position 2 and Delta 4. With bits at 6, a Position path matches (6 & 2) and
    // a Press path does not (6 & 1 is 0), while a Touch path matches any non-zero value.
    return path.kind == ControlKind::Touch ? bits != 0 : (bits & Bit(path.kind)) != 0;
}

float InputValue::Magnitude() const {
    switch (type) {
        case ValueType::None:
            return 0;
        case ValueType::Float:
            return scalar;
        case ValueType::Vector2:
            return glm::length(vector);
        case ValueType::Touch:
            return touch.IsInProgress() ? 1.0f : 0.0f;
    }
    return 0;
}

const char* InputValue::TypeName() const {
    switch (type) {
        case ValueType::None:
            return "nothing";
        case ValueType::Float:
            return "float";
        case ValueType::Vector2:
            return "Vector2";
        case ValueType::Touch:
            return "TouchState";
    }
    return "nothing";
}

}  // namespace Engine
