#pragma once
// Controls that action bindings can name, parsed from paths such as
// "<Touchscreen>/primaryTouch/press", and the values they carry.
//
//   <Touchscreen>/primaryTouch[/press|/position|/delta]   the primary touch (or a part)
//   <Touchscreen>/press|/position|/delta                  the same parts
//   <Touchscreen>/touch0..touch9[/...], touch*[/...]      one touch slot, or any slot
//   <Mouse>/leftButton|/press|/position|/delta            the mouse itself
//   <Pointer>/press|/position|/delta                      the primary pointer
// Names are matched without regard to case.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/input/PointerTypes.h"

namespace Engine {

enum class ControlSource : uint8_t { PrimaryTouch, TouchSlot, AnyTouch, Mouse, Pointer };
enum class ControlKind : uint8_t { Press, Position, Delta, Touch };

struct ControlPath {
    ControlSource source = ControlSource::PrimaryTouch;
    ControlKind kind = ControlKind::Press;
    int slot = -1;  // TouchSlot only
    bool operator==(const ControlPath&) const = default;
    // Parses a binding path; nullopt when it names no supported control.
    static std::optional<ControlPath> Parse(std::string_view path);
};

// What changed while one pointer event was applied, per source (bits of ControlKind).
struct ControlChanges {
    static constexpr int kSlots = 10;
    static uint8_t Bit(ControlKind kind) { return static_cast<uint8_t>(1u << static_cast<unsigned>(kind)); }
    uint8_t primaryTouch = 0;
    uint8_t mouse = 0;
    uint8_t pointer = 0;
    uint8_t touches[kSlots] = {};
    int touchSlot = -1;  // the slot the event touched, if any
    bool Any() const;
    // Whether `path` changed; a Touch control changes with any of its parts.
    bool Affects(const ControlPath& path) const;
};

enum class ValueType : uint8_t { None, Float, Vector2, Touch };

// A control's value: a button's 0/1, a 2D vector, or a whole touch.
struct InputValue {
    ValueType type = ValueType::None;
    float scalar = 0;
    Vector2 vector{0, 0};
    TouchState touch;

    // How far the control is actuated: button value, vector length, 1 for a touch in progress.
    float Magnitude() const;
    const char* TypeName() const;
};

}  // namespace Engine
