#pragma once
// UI shortcuts, generic over what they tween (engine/ui's classes fit as they are):
//   DOFade       - Alpha()/SetAlpha(float) (CanvasGroup), or the colour's alpha of anything
//                  with GetColor()/SetColor(Color) (Graphic: Image, Text)
//   DOColor      - GetColor()/SetColor(Color)
//   DOFillAmount - FillAmount()/SetFillAmount(float) (Image)
// An engine object becomes the tween's target and the tween dies with it; anything else must
// outlive its tween.
#include <concepts>
#include <type_traits>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

template <class T>
concept AlphaTweenable = requires(T& t, float a) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

template <class T>
concept ColorTweenable = requires(T& t, const Color& c) {
    { t.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

template <class T>
concept FillTweenable = requires(T& t, float f) {
    { t.FillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};

namespace TweenDetail {

// How a UI tween holds its object: by Ref for engine objects, by pointer otherwise.
template <class T>
auto Hold(T& target) {
    if constexpr (std::is_base_of_v<Object, T>)
        return Ref<T>(target);
    else
        return &target;
}

template <class T, class G, class S>
Tween UiTween(T& target, G get, S set, const Vector4& end, float duration) {
    const TweenId id = CreateValue(ValueKind::Linear, std::move(get), std::move(set), end, duration);
    if constexpr (std::is_base_of_v<Object, T>)
        BindDriven(id, target);
    else
        SetTargetKey(id, &target);
    return Tween(id);
}

}  // namespace TweenDetail

namespace Tweens {

template <class T>
requires AlphaTweenable<T> || ColorTweenable<T> Tween DOFade(T& target, float end, float duration) {
    auto held = TweenDetail::Hold(target);
    if constexpr (AlphaTweenable<T>) {
        return TweenDetail::UiTween(
            target, [held] { return TweenDetail::Pack(static_cast<float>(held->Alpha())); },
            [held](const Vector4& v) { held->SetAlpha(v.x); }, TweenDetail::Pack(end), duration);
    } else {
        return TweenDetail::UiTween(
            target, [held] { return TweenDetail::Pack(static_cast<Color>(held->GetColor()).a); },
            [held](const Vector4& v) {
                Color c = held->GetColor();
                c.a = v.x;
                held->SetColor(c);
            },
            TweenDetail::Pack(end), duration);
    }
}

template <ColorTweenable T>
Tween DOColor(T& target, const Color& end, float duration) {
    auto held = TweenDetail::Hold(target);
    return TweenDetail::UiTween(
        target, [held] { return TweenDetail::Pack(static_cast<Color>(held->GetColor())); },
        [held](const Vector4& v) { held->SetColor(TweenDetail::Unpack<Color>(v)); }, TweenDetail::Pack(end), duration);
}

template <FillTweenable T>
Tween DOFillAmount(T& target, float end, float duration) {
    auto held = TweenDetail::Hold(target);
    return TweenDetail::UiTween(
        target, [held] { return TweenDetail::Pack(static_cast<float>(held->FillAmount())); },
        [held](const Vector4& v) { held->SetFillAmount(v.x); }, TweenDetail::Pack(end), duration);
}

}  // namespace Tweens
}  // namespace Engine
