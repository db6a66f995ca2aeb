#pragma once
// Tween handles: small values (slot index + serial) naming a tween of the TweenManager.
// A handle stays a valid value after its tween died; every call on a dead (or empty)
// handle does nothing and every query answers as for a dead tween.
//
//   Tween t = Tweens::DOScale(transform, 1.0f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f);
//   if (t) t.Kill();
//
// Options return the handle, so they chain. Timing, delays, loops and the phase a tween runs
// in are described in TweenManager.h. A tween inside a sequence is driven by its sequence:
// its control calls (Kill, Complete, Pause, Play, Restart) do nothing, and options that shape
// the timeline (delay, loops, update) are locked once it is nested or has started.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class AnimationCurve;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last ended (value tweens only)
};

enum class UpdateType {
    Normal,  // the frame's Tweens phase, by the frame delta
    Fixed,   // every fixed step (FixedTweens phase), by the fixed step
};

struct TweenId {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t index = kNone;
    std::uint32_t serial = 0;  // process-wide, never 0 for a tween that existed
    bool operator==(const TweenId&) const = default;
};

// Implemented by the TweenManager; every function ignores ids that name no live tween.
namespace TweenDetail {
void SetDelay(TweenId id, float seconds);
void SetEase(TweenId id, Ease ease, float overshootOrAmplitude, float period);
void SetEaseFunction(TweenId id, EaseFunction curve);
void SetLoops(TweenId id, int loops, LoopType type);
void SetUpdate(TweenId id, UpdateType type, bool ignoreTimeScale);
void SetRelative(TweenId id, bool relative);
void SetTargetObject(TweenId id, const Object* target);
void SetTargetKey(TweenId id, const void* key);
void SetId(TweenId id, std::string stringId);
void SetIntId(TweenId id, int intId);
enum class Callback { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenId id, Callback which, std::function<void()> fn);
void Kill(TweenId id, bool complete);
void Complete(TweenId id);
void Pause(TweenId id);
void Play(TweenId id);
void Restart(TweenId id, bool includeDelay);
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
bool IsComplete(TweenId id);
bool IsNested(TweenId id);
double Elapsed(TweenId id, bool includeLoops);
double Duration(TweenId id, bool includeLoops);
float Delay(TweenId id);
int Loops(TweenId id);
int CompletedLoops(TweenId id);

// Where the target of a tween is kept: objects by their Object base, anything else as is.
template <class T>
const void* KeyOf(const T& target) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<const Object*>(&target);
    else
        return &target;
}
}  // namespace TweenDetail

template <class Self>
class TweenHandle {
public:
    // --- options ---
    // Seconds before the tween starts (before its first loop only).
    Self SetDelay(float seconds) { return Do(&TweenDetail::SetDelay, seconds); }
    Self SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0) {
        return Do(&TweenDetail::SetEase, ease, overshootOrAmplitude, period);
    }
    Self SetEase(EaseFunction curve) { return Do(&TweenDetail::SetEaseFunction, std::move(curve)); }
    // The curve is read over its own time span (0 to its last key's time) as the tween runs.
    Self SetEase(const AnimationCurve& curve);
    // `loops` 0 or 1: once; -1: for ever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) { return Do(&TweenDetail::SetLoops, loops, type); }
    Self SetUpdate(UpdateType type, bool ignoreTimeScale = false) { return Do(&TweenDetail::SetUpdate, type, ignoreTimeScale); }
    Self SetUpdate(bool ignoreTimeScale) { return Do(&TweenDetail::SetUpdate, UpdateType::Normal, ignoreTimeScale); }
    // The end value counts from the start value (read when the tween starts).
    Self SetRelative(bool relative = true) { return Do(&TweenDetail::SetRelative, relative); }
    // The target groups tweens for Tweens::Kill(target); an engine object as target also
    // binds the tween's life to it (the tween dies when the object is destroyed).
    template <class T>
    Self SetTarget(const T& target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Do(&TweenDetail::SetTargetObject, static_cast<const Object*>(&target));
        else
            return Do(&TweenDetail::SetTargetKey, TweenDetail::KeyOf(target));
    }
    Self SetId(std::string id) { return Do(&TweenDetail::SetId, std::move(id)); }
    Self SetId(const char* id) { return SetId(std::string(id)); }
    Self SetId(int id) { return Do(&TweenDetail::SetIntId, id); }

    // --- callbacks (one of each; setting again replaces) ---
    Self OnStart(std::function<void()> fn) { return On(TweenDetail::Callback::Start, std::move(fn)); }
    Self OnUpdate(std::function<void()> fn) { return On(TweenDetail::Callback::Update, std::move(fn)); }
    Self OnStepComplete(std::function<void()> fn) { return On(TweenDetail::Callback::StepComplete, std::move(fn)); }
    Self OnComplete(std::function<void()> fn) { return On(TweenDetail::Callback::Complete, std::move(fn)); }
    Self OnKill(std::function<void()> fn) { return On(TweenDetail::Callback::Kill, std::move(fn)); }

    // --- control ---
    // Kill(true) first completes the tween (a tween looping for ever is just killed).
    void Kill(bool complete = false) const { TweenDetail::Kill(_id, complete); }
    // Jumps to the end, running the callbacks on the way, then kills. Ignored when looping for ever.
    void Complete() const { TweenDetail::Complete(_id); }
    void Pause() const { TweenDetail::Pause(_id); }
    void Play() const { TweenDetail::Play(_id); }
    // Back to the start (values too) and playing; the delay runs again, or is skipped without includeDelay.
    void Restart(bool includeDelay = true) const { TweenDetail::Restart(_id, includeDelay); }

    // --- state ---
    bool IsActive() const { return TweenDetail::IsActive(_id); }
    // Active, not paused and not complete (a nested tween reports its root sequence).
    bool IsPlaying() const { return TweenDetail::IsPlaying(_id); }
    bool IsComplete() const { return TweenDetail::IsComplete(_id); }
    bool IsNested() const { return TweenDetail::IsNested(_id); }
    // Seconds played since the start (delay excluded); with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const { return static_cast<float>(TweenDetail::Elapsed(_id, includeLoops)); }
    // One loop, or all loops (infinity for -1); 0 for a dead tween.
    float Duration(bool includeLoops = true) const { return static_cast<float>(TweenDetail::Duration(_id, includeLoops)); }
    float ElapsedPercentage(bool includeLoops = true) const {
        const double d = TweenDetail::Duration(_id, includeLoops);
        return d > 0 ? static_cast<float>(TweenDetail::Elapsed(_id, includeLoops) / d) : 0.0f;
    }
    float Delay() const { return TweenDetail::Delay(_id); }
    int Loops() const { return TweenDetail::Loops(_id); }
    int CompletedLoops() const { return TweenDetail::CompletedLoops(_id); }
    explicit operator bool() const { return IsActive(); }

    TweenId Id() const { return _id; }
    // Forgets the tween (the handle becomes empty; the tween goes on).
    void Reset() { _id = {}; }
    bool operator==(const TweenHandle& other) const { return _id == other._id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    TweenId _id;

private:
    template <class F, class... A>
    Self Do(F fn, A&&... args) {
        fn(_id, std::forward<A>(args)...);
        return static_cast<Self&>(*this);
    }
    Self On(TweenDetail::Callback which, std::function<void()> fn) { return Do(&TweenDetail::SetCallback, which, std::move(fn)); }
};

class Tween;

// A timeline of tweens, intervals and callbacks. Built before it starts (its first update);
// building calls on a started sequence are ignored. Tweens added must be fresh: alive, not
// started and not already in a sequence. A nested tween's delay becomes part of its place,
// and a nested tween that loops for ever plays once. Children and callbacks play in timeline
// order (insertion order at equal times); callbacks fire as the timeline plays forward, so
// the backward loops of a yoyo sequence move the children only.
class Sequence final : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}

    // At the end of the timeline.
    Sequence Append(const Tween& tween);
    // At the place of the last tween, interval or callback added (0 for a fresh sequence).
    Sequence Join(const Tween& tween);
    // At `atSeconds` from the sequence's start.
    Sequence Insert(float atSeconds, const Tween& tween);
    // At the start; everything else moves later by its duration.
    Sequence Prepend(const Tween& tween);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(std::function<void()> fn);
    Sequence InsertCallback(float atSeconds, std::function<void()> fn);
};

class Tween final : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}
    Tween(const Sequence& sequence) : TweenHandle(sequence.Id()) {}  // NOLINT(google-explicit-constructor)
};

namespace TweenDetail {
enum class Placement { Append, Join, Insert, Prepend };
void SequenceAdd(TweenId sequence, Placement where, double atSeconds, TweenId tween);
void SequenceAddInterval(TweenId sequence, bool prepend, double seconds);
void SequenceAddCallback(TweenId sequence, double atSeconds, bool atEnd, std::function<void()> fn);
EaseFunction CurveEase(const AnimationCurve& curve);
}  // namespace TweenDetail

inline Sequence Sequence::Append(const Tween& tween) {
    TweenDetail::SequenceAdd(_id, TweenDetail::Placement::Append, 0, tween.Id());
    return *this;
}
inline Sequence Sequence::Join(const Tween& tween) {
    TweenDetail::SequenceAdd(_id, TweenDetail::Placement::Join, 0, tween.Id());
    return *this;
}
inline Sequence Sequence::Insert(float atSeconds, const Tween& tween) {
    TweenDetail::SequenceAdd(_id, TweenDetail::Placement::Insert, atSeconds, tween.Id());
    return *this;
}
inline Sequence Sequence::Prepend(const Tween& tween) {
    TweenDetail::SequenceAdd(_id, TweenDetail::Placement::Prepend, 0, tween.Id());
    return *this;
}
inline Sequence Sequence::AppendInterval(float seconds) {
    TweenDetail::SequenceAddInterval(_id, false, seconds);
    return *this;
}
inline Sequence Sequence::PrependInterval(float seconds) {
    TweenDetail::SequenceAddInterval(_id, true, seconds);
    return *this;
}
inline Sequence Sequence::AppendCallback(std::function<void()> fn) {
    TweenDetail::SequenceAddCallback(_id, 0, true, std::move(fn));
    return *this;
}
inline Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TweenDetail::SequenceAddCallback(_id, atSeconds, false, std::move(fn));
    return *this;
}

template <class Self>
Self TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    return Do(&TweenDetail::SetEaseFunction, TweenDetail::CurveEase(curve));
}

}  // namespace Engine
