#pragma once
// FloatingNumbers: numbers shown at a world position (a reward over a sliced target, a
// hit's damage) that rise and fade over their lifetime, as a service of the runtime.
//
//   FloatingNumbers::Show(25, target.Position(), FloatingNumberStyle::Money);  // "+25"
//
// The live numbers sit in a fixed pool, oldest first; when it is full the oldest gives
// way. Nothing is allocated after start-up. Numbers age at the start of each frame by the
// unscaled frame time, so a number shown during a frame is drawn that frame at age 0. The
// headless build keeps the same list, so tests read what would be on screen; the renderer
// draws Live() each frame (text, world position, colour, alpha, scale).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/core/RuntimeService.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class FloatingNumberStyle {
    Money,             // money earned: "+25"
    MoneyBonus,        // the second payout of a double income
    VerticalCut,       // money from a vertical cut
    VerticalCutBonus,  // its double-income payout
    Damage,            // damage dealt: "25"
    Heal,              // health or durability restored: "+25"
};
inline constexpr size_t kFloatingNumberStyleCount = 6;

// How one style looks and moves.
struct FloatingNumberLook {
    Color color = Color::White();
    float lifetime = 1.0f;  // seconds from shown to gone
    float rise = 1.0f;      // world units it climbs over its lifetime
    Ease riseEase = Ease::OutCubic;
    float fadeFrom = 0.5f;  // share of the lifetime after which it fades out linearly
    float scale = 1.0f;     // text size relative to the renderer's base size
    int decimals = 0;       // digits after the point (0 to 3)
    bool plusSign = true;   // "+" before values above zero; negatives always show "-"
};

struct FloatingNumber {
    static constexpr size_t kTextCapacity = 32;

    float value = 0;
    FloatingNumberStyle style = FloatingNumberStyle::Money;
    Vector3 origin{0, 0, 0};    // where it was shown
    Vector3 position{0, 0, 0};  // where it is now, in world space
    Color color = Color::White();
    float alpha = 1;  // 1 until the fade starts, 0 at the end
    float scale = 1;
    float age = 0;
    float lifetime = 1;
    uint64_t id = 0;  // unique per runtime, in showing order

    std::string_view Text() const { return {_text.data(), _textLength}; }
    // Age over lifetime, 0 to 1.
    float Progress() const { return lifetime > 0 ? age / lifetime : 1.0f; }

private:
    friend class FloatingNumbers;
    std::array<char, kTextCapacity> _text{};
    size_t _textLength = 0;
};

class FloatingNumbers : public RuntimeService {
public:
    static constexpr size_t kCapacity = 128;

    FloatingNumbers();

    // The current runtime's numbers (created on first use), or null when none were made.
    static FloatingNumbers& Current();
    static FloatingNumbers* Find();

    // Shows `value` at `worldPosition` in the current runtime. A non-finite value or
    // position is refused (false, with one warning per runtime).
    static bool Show(float value, const Vector3& worldPosition, FloatingNumberStyle style = FloatingNumberStyle::Money);
    bool Add(float value, const Vector3& worldPosition, FloatingNumberStyle style);

    // The numbers on screen, oldest first. Valid until the next Add, Clear or frame.
    std::span<const FloatingNumber> Live() const { return {_live.data(), _count}; }
    size_t Count() const { return _count; }
    void Clear() { _count = 0; }

    const FloatingNumberLook& Look(FloatingNumberStyle style) const;
    // Replaces a style's look. Numbers already shown keep their text and lifetime and take
    // the rest at once. Out-of-range fields are
    // brought into range (a lifetime of at least one frame, 0 to 3 decimals, a fade share
    // from 0 to 1).
    void SetLook(FloatingNumberStyle style, const FloatingNumberLook& look);

    // Ages every number by `seconds` and drops those past their lifetime (the frame does
    // this at the input latch).
    void Age(float seconds);

    void OnPhase(FramePhase phase) override;

private:
    void Place(FloatingNumber& number) const;

    std::array<FloatingNumber, kCapacity> _live{};
    size_t _count = 0;
    std::array<FloatingNumberLook, kFloatingNumberStyleCount> _looks{};
    uint64_t _nextId = 0;
    bool _warned = false;
};

// The text a number shows in a look ("+25", "-3", "12.5"); at most `capacity` - 1
// characters are written, and the length written is returned.
size_t FormatFloatingNumber(float value, const FloatingNumberLook& look, char* out, size_t capacity);

}  // namespace Engine
