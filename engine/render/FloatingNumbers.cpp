/*
 * Keeps a fixed array of rising, fading numbers and works out how each one looks at its current
 * age. Add formats the text once and fills the next slot; after that Age, called from OnPhase,
 * advances the live numbers, drops the expired ones and closes the gaps. Both hand each number
 * they keep to Place, which derives position, alpha, colour and scale from the style's current
 * look. The first _count entries of _live are the live ones, oldest first, and whatever lies
 * behind them is stale.
 */
#include "engine/render/FloatingNumbers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Larger magnitudes are shown as this much: the digits must fit an int64 after scaling.
constexpr double kLargestShown = 1e15;
// Frame times arrive as sums of floats: a lifetime of 1 s ends after 60 frames of 1/60 s.
constexpr float kAgeSlack = 1e-5f;

// Each case sets only what differs from the defaults in FloatingNumberLook, so Heal keeps the 1 s
// lifetime and the plus sign.
constexpr FloatingNumberLook DefaultLook(FloatingNumberStyle style) {
    FloatingNumberLook look;
    switch (style) {
        case FloatingNumberStyle::Money:
            look.color = Color(1.0f, 0.86f, 0.2f, 1);
            break;
        case FloatingNumberStyle::MoneyBonus:
            look.color = Color(0.45f, 1.0f, 0.35f, 1);
            look.scale = 1.2f;
            break;
        case FloatingNumberStyle::VerticalCut:
            look.color = Color(1.0f, 0.6f, 0.15f, 1);
            look.rise = 1.4f;
            break;
        case FloatingNumberStyle::VerticalCutBonus:
            look.color = Color(0.45f, 1.0f, 0.35f, 1);
            look.rise = 1.4f;
            look.scale = 1.2f;
            break;
        case FloatingNumberStyle::Damage:
            look.color = Color(1.0f, 0.25f, 0.2f, 1);
            look.lifetime = 0.7f;
            look.rise = 0.6f;
            look.plusSign = false;
            break;
        case FloatingNumberStyle::Heal:
            look.color = Color(0.3f, 0.9f, 1.0f, 1);
            break;
    }
    return look;
}

// A value outside the enum, including a negative one that turns huge in the cast, falls back to
// index 0, Money, so _looks is never read out of range.
size_t StyleIndex(FloatingNumberStyle style) {
    const auto index = static_cast<size_t>(style);
    return index < kFloatingNumberStyleCount ? index : 0;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

size_t FormatFloatingNumber(float value, const FloatingNumberLook& look, char* out, size_t capacity) {
    // With no room even for the terminator, out is left untouched.
    if (capacity == 0) return 0;
    const int decimals = std::clamp(look.decimals, 0, 3);
    int64_t scaleBy = 1;
    for (int i = 0; i < decimals; ++i) scaleBy *= 10;
    const double magnitude = std::min(std::fabs(static_cast<double>(value)), kLargestShown);
    // Halves away from zero, like the game's other fixed-decimal texts.
    const auto units = static_cast<int64_t>(std::floor(magnitude * static_cast<double>(scaleBy) + 0.5));

    // Digits from the right, then the sign in front; a rounded zero carries no sign.
    char digits[32];
    // The buffer cannot overflow: 1e15 at 3 decimals is 1e18, which makes 19 digits plus a point
    // and a sign.
    size_t n = 0;
    int64_t rest = units;
    int place = 0;
    // Runs at least decimals + 1 times, so a leading zero appears. For 0.05 at 2 decimals units is
    // 5, and the loop stores 5, 0, point, 0, read backwards as "0.05".
    do {
        if (place == decimals && decimals > 0) digits[n++] = '.';
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
        ++place;
    } while (place <= decimals || rest > 0);
    if (units > 0 && value < 0)
        digits[n++] = '-';
    else if (units > 0 && look.plusSign)
        digits[n++] = '+';

    // A short buffer loses the rightmost characters: "+25" with capacity 3 becomes "+2".
    const size_t written = std::min(n, capacity - 1);
    for (size_t i = 0; i < written; ++i) out[i] = digits[n - 1 - i];
    out[written] = '\0';
    return written;
}

// Casts each index back to a style, so the enum must stay contiguous from 0 and match
// kFloatingNumberStyleCount.
FloatingNumbers::FloatingNumbers() {
    for (size_t i = 0; i < kFloatingNumberStyleCount; ++i) _looks[i] = DefaultLook(static_cast<FloatingNumberStyle>(i));
}

FloatingNumbers& FloatingNumbers::Current() { return Runtime::Current().Service<FloatingNumbers>(); }

FloatingNumbers* FloatingNumbers::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindService<FloatingNumbers>() : nullptr;
}

bool FloatingNumbers::Show(float value, const Vector3& worldPosition, FloatingNumberStyle style) {
    return Current().Add(value, worldPosition, style);
}

bool FloatingNumbers::Add(float value, const Vector3& worldPosition, FloatingNumberStyle style) {
    if (!std::isfinite(value) || !Finite(worldPosition)) {
        if (!_warned) LogWarning("A floating number with a value or position that is not a finite number was not shown");
        _warned = true;
        return false;
    }
    // Shifting everything down one slot discards the oldest and keeps the order; the new number
    // then takes the last slot.
    if (_count == kCapacity) {
        std::move(_live.begin() + 1, _live.end(), _live.begin());
        --_count;
    }
    const FloatingNumberLook& look = _looks[StyleIndex(style)];
    // The slot may hold an old number, so every field has to be written, here or in Place.
    FloatingNumber& number = _live[_count++];
    number.value = value;
    number.style = style;
    number.origin = worldPosition;
    number.age = 0;
    number.lifetime = look.lifetime;
    number.id = ++_nextId;
    number._textLength = FormatFloatingNumber(value, look, number._text.data(), number._text.size());
    Place(number);
    return true;
}

const FloatingNumberLook& FloatingNumbers::Look(FloatingNumberStyle style) const { return _looks[StyleIndex(style)]; }

void FloatingNumbers::SetLook(FloatingNumberStyle style, const FloatingNumberLook& look) {
    FloatingNumberLook& slot = _looks[StyleIndex(style)];
    slot = look;
    // The finite test comes first because max and clamp could let a NaN through. An infinite
    // lifetime becomes 1 s instead of a number that never expires.
    slot.lifetime = std::isfinite(look.lifetime) ? std::max(look.lifetime, 1.0f / 60.0f) : 1.0f;
    slot.rise = std::isfinite(look.rise) ? look.rise : 0.0f;
    slot.fadeFrom = std::isfinite(look.fadeFrom) ? std::clamp(look.fadeFrom, 0.0f, 1.0f) : 0.5f;
    slot.scale = std::isfinite(look.scale) ? std::max(look.scale, 0.0f) : 1.0f;
    slot.decimals = std::clamp(look.decimals, 0, 3);
}

void FloatingNumbers::Place(FloatingNumber& number) const {
    const FloatingNumberLook& look = _looks[StyleIndex(number.style)];
    const float t = std::clamp(number.Progress(), 0.0f, 1.0f);
    number.position = number.origin + Vector3(0, look.rise * EvaluateEase(look.riseEase, t), 0);
    const float fadeSpan = 1.0f - look.fadeFrom;
    // With fadeFrom 0.5, t = 0.75 gives 0.25 / 0.5 = 0.5. With fadeFrom 1 the first test holds for
    // every t, so there is no fade and no division by zero.
    number.alpha = t <= look.fadeFrom ? 1.0f : (fadeSpan > 0 ? std::clamp((1.0f - t) / fadeSpan, 0.0f, 1.0f) : 0.0f);
    number.color = look.color;
    number.scale = look.scale;
}

void FloatingNumbers::Age(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    // Compacts in place: kept trails i, so survivors move only towards the front and stay oldest
    // first.
    size_t kept = 0;
    for (size_t i = 0; i < _count; ++i) {
        FloatingNumber& number = _live[i];
        number.age += seconds;
        if (number.age + kAgeSlack >= number.lifetime) continue;
        Place(number);
        if (kept != i) _live[kept] = number;
        ++kept;
    }
    _count = kept;
}

void FloatingNumbers::OnPhase(FramePhase phase) {
    // Reacting to a single phase keeps the numbers from ageing more than once per frame.
    if (phase != FramePhase::InputLatch || _count == 0) return;
    Age(static_cast<float>(Runtime::Current().GetClock().unscaledDeltaTime));
}

}  // namespace Engine
