/*
 * Moves a playhead along a timeline and applies what lies there in two steps: values first, then
 * signals. Update picks a clock and hands its delta to Advance, which sets _time, calls Evaluate
 * for the float and object tracks, then lets FireSignals call the receivers of the signals
 * crossed. The pair _signalsFrom and _inclusive marks where the next crossing test starts. User
 * code can run inside both steps, so Stop, SetTime and SetPlayableAsset raise _generation, and
 * Advance gives up when it finds that number changed.
 */
#include "engine/animation/PlayableDirector.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace Engine {

// Timelines evaluate after ordinary behaviours and just before the animators.
int PlayableDirector::ExecutionOrder() const { return Animator::kExecutionOrder - 1; }

// Time and play state carry over to the new asset; Play(asset) calls Stop first, so that path
// starts from 0.
void PlayableDirector::SetPlayableAsset(TimelineAsset* asset) {
    _asset = asset;
    ++_generation;
    ++_bindingGeneration;  // the new tracks find their objects afresh
}

void PlayableDirector::SetFloatBinding(std::string_view track, std::function<void(float)> setter) {
    // An empty setter is kept as a null entry, which Evaluate skips. Entries are replaced in
    // place, so a rebind during Evaluate does not shift the indexes it is walking.
    auto shared = setter ? std::make_shared<const std::function<void(float)>>(std::move(setter)) : nullptr;
    for (Binding& b : _bindings)
        if (b.track == track) {
            b.setter = std::move(shared);
            return;
        }
    _bindings.push_back({std::string(track), std::move(shared)});
}

void PlayableDirector::BindSignal(std::string_view signal, std::function<void()> receiver) {
    if (!receiver) return;
    _receivers.push_back({std::string(signal), std::make_shared<const std::function<void()>>(std::move(receiver))});
}

void PlayableDirector::ClearBindings() {
    _bindings.clear();
    _receivers.clear();
    _objectBindings.clear();
    ++_bindingGeneration;
}

double PlayableDirector::Duration() const {
    const TimelineAsset* asset = _asset.Get();
    return asset ? asset->Duration() : 0.0;
}

void PlayableDirector::Play(TimelineAsset* asset) {
    if (asset != _asset.Get()) {
        Stop();
        SetPlayableAsset(asset);
    }
    Play();
}

void PlayableDirector::Play() {
    if (!_asset || _state == PlayState::Playing) return;
    // After a stop, a signal exactly at the start time is armed too. After a pause the old mark
    // stays, so signals already fired are not repeated.
    if (_stopped) {
        _signalsFrom = _time;
        _inclusive = true;
    }
    _stopped = false;
    _state = PlayState::Playing;
    Evaluate();
    played.Invoke(*this);
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) return;
    _state = PlayState::Paused;
    paused.Invoke(*this);
}

void PlayableDirector::Stop() {
    const bool wasRunning = !_stopped;
    _state = PlayState::Paused;
    _stopped = true;
    _time = 0;
    _signalsFrom = 0;
    _inclusive = true;
    ++_generation;
    // Invoked last, so a handler sees the reset state and may call Play again. Nothing is
    // evaluated at 0 here: driven values stay as they were last set.
    if (wasRunning) stopped.Invoke(*this);
}

void PlayableDirector::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    _time = seconds;
    _signalsFrom = seconds;
    _inclusive = true;
    ++_generation;
}

void PlayableDirector::Evaluate() {
    const TimelineAsset* asset = _asset.Get();
    if (!asset) return;
    // By index and re-checked after every call: a setter may change the bindings.
    const auto& tracks = asset->FloatTracks();
    for (size_t t = 0; t < tracks.size(); ++t) {
        const size_t count = _bindings.size();
        for (size_t i = 0; i < count && i < _bindings.size() && t < tracks.size(); ++i) {
            if (_bindings[i].track != tracks[t].name) continue;
            const auto setter = _bindings[i].setter;  // keeps it alive if it rebinds itself
            if (setter) (*setter)(tracks[t].Evaluate(_time));
        }
    }
    // A setter may have swapped the asset; the old one's object tracks must not run then.
    if (_asset.Get() == asset) EvaluateObjectTracks(*asset);
}

bool PlayableDirector::FireSignals(double from, bool inclusive, double to) {
    const TimelineAsset* asset = _asset.Get();
    if (!asset) return true;
    const uint64_t generation = _generation;
    const auto& signals = asset->Signals();
    for (size_t i = 0; i < signals.size(); ++i) {
        // Relies on the signals being in time order. With from 1, not inclusive, and to 2, a
        // signal at 1 is skipped and one at 2 fires.
        if (signals[i].time > to) break;
        if (signals[i].time < from || (signals[i].time == from && !inclusive)) continue;
        for (size_t r = 0; r < _receivers.size() && i < signals.size(); ++r)
            if (_receivers[r].signal == signals[i].name && _receivers[r].fn) {
                const auto fn = _receivers[r].fn;  // the receiver may rebind
                (*fn)();
                if (_generation != generation || _asset.Get() != asset) return false;
            }
    }
    return true;
}

void PlayableDirector::Advance(double seconds) {
    if (_state != PlayState::Playing || !_asset || !std::isfinite(seconds)) return;
    const double duration = Duration();
    double target = _time + std::max(seconds, 0.0);
    const uint64_t generation = _generation;
    // With duration 2, time 1.5 and a step of 3, target is 4.5: _time becomes 0.5, and signals
    // fire over 1.5 to 2, then 0 to 2, then 0 to 0.5. Values are applied once, at 0.5.
    if (_wrap == DirectorWrapMode::Loop && duration > 0 && target >= duration) {
        // The rest of this pass, then the new passes: each loop re-arms every signal.
        _time = std::fmod(target, duration);
        Evaluate();
        if (_generation != generation) return;
        const double from = _signalsFrom;
        const bool inclusive = _inclusive;
        if (!FireSignals(from, inclusive, duration)) return;
        for (target -= duration; target >= duration; target -= duration)
            if (!FireSignals(0, true, duration)) return;
        if (!FireSignals(0, true, _time)) return;
        _signalsFrom = _time;
        _inclusive = false;
        return;
    }
    // A timeline of zero length comes here even in Loop mode and stays at 0.
    const bool ends = target >= duration;
    _time = ends ? duration : target;
    Evaluate();
    if (_generation != generation) return;
    if (!FireSignals(_signalsFrom, _inclusive, _time)) return;
    _signalsFrom = _time;
    _inclusive = false;
    // Stop must follow FireSignals: it sets the time to 0 and re-arms the signals, so those at the
    // very end would be missed.
    if (ends && _wrap == DirectorWrapMode::None) Stop();
}

void PlayableDirector::OnEnable() {
    // Play on awake counts for the first enable only; enabling again later does not restart the
    // director.
    if (_awoken) return;
    _awoken = true;
    if (_playOnAwake) Play();
}

void PlayableDirector::Update() {
    switch (_updateMode) {
        case DirectorUpdateMode::GameTime:
            Advance(Engine::Time::DeltaTime());
            break;
        case DirectorUpdateMode::UnscaledGameTime:
            Advance(Engine::Time::UnscaledDeltaTime());
            break;
        case DirectorUpdateMode::Manual:
            break;
    }
}

}  // namespace Engine
