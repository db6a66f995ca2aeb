#pragma once
// Tweens: creating tweens, delayed calls and sequences, and acting on many at once.
//
//   float speed = 0;
//   Tweens::To([&] { return speed; }, [&](float v) { speed = v; }, 10.0f, 0.5f).SetEase(Ease::InQuad);
//   Tweens::DelayedCall(0.25f, [this] { Open(); });
//   Sequence s = Tweens::Sequence().Append(a).Join(b).AppendInterval(0.1f).AppendCallback(fn);
//
// Transform shortcuts are in TransformTweens.h, UI shortcuts in UiTweens.h, the timing rule
// in TweenManager.h. Everything acts on the current runtime's tween manager.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace Engine::Tweens {

// A tween of whatever the getter returns (float, Vector2, Vector3, Color or Quaternion) from its
// value when the tween starts to `end`, written through the setter. Colours tween all four
// channels; quaternions slerp. Default ease: OutQuad.
template <class G, class S>
Tween To(G getter, S setter, const std::decay_t<std::invoke_result_t<G&>>& end, float duration) {
    using V = std::decay_t<std::invoke_result_t<G&>>;
    static_assert(TweenDetail::kTweenable<V>, "tweens take float, Vector2, Vector3, Color or Quaternion");
    TweenDetail::Getter get = [g = std::move(getter)]() mutable { return TweenDetail::Pack(g()); };
    TweenDetail::Setter set = [s = std::move(setter)](const Vector4& v) mutable { s(TweenDetail::Unpack<V>(v)); };
    const auto kind = std::is_same_v<V, Quaternion> ? TweenDetail::ValueKind::Slerp : TweenDetail::ValueKind::Linear;
    return Tween(TweenDetail::CreateValue(kind, std::move(get), std::move(set), TweenDetail::Pack(end), duration));
}

// A value running from `from` to `to`, handed to `onVirtualUpdate` at every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);

// Calls `fn` once after `seconds` (real seconds unless ignoreTimeScale is false). It is a tween:
// SetLoops repeats it, Kill cancels it. `fn` runs as the tween's step-complete callback.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

// An empty sequence (Linear ease), playing from the next update pass like any tween.
Engine::Sequence Sequence();

// --- many tweens at once; each returns how many tweens it acted on ---
// Root tweens (not those inside sequences) whose target is `key`.
int KillTarget(const void* key, bool complete = false);
int CompleteTarget(const void* key);
int CountTarget(const void* key, bool playingOnly);

template <class T>
int Kill(const T& target, bool complete = false) {
    return KillTarget(TweenDetail::KeyOf(target), complete);
}
// A handle is killed as itself, not as a target.
inline int Kill(const Tween& tween, bool complete = false) {
    const bool active = tween.IsActive();
    tween.Kill(complete);
    return active ? 1 : 0;
}
inline int Kill(const Engine::Sequence& sequence, bool complete = false) { return Kill(Tween(sequence), complete); }

template <class T>
int Complete(const T& target) {
    return CompleteTarget(TweenDetail::KeyOf(target));
}
// True when a tween with this target is active (and playing, with playingOnly).
template <class T>
bool IsTweening(const T& target, bool playingOnly = false) {
    return CountTarget(TweenDetail::KeyOf(target), playingOnly) > 0;
}

int KillById(const std::string& id, bool complete = false);
int KillById(int id, bool complete = false);
int KillAll(bool complete = false);
// Root tweens and sequences that are active and not paused (delayed ones count).
int TotalPlaying();
// Root tweens and sequences that are active.
int TotalActive();

}  // namespace Engine::Tweens
