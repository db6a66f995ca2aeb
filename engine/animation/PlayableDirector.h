#pragma once
// PlayableDirector: plays a TimelineAsset on the frame clock. Float tracks drive the
// setters bound to their names; signals call the receivers bound to theirs; object tracks
// animate the objects of the binding table (SetBinding), found again when the bound object
// or the child on a track's path is replaced. A track whose object is missing does nothing
// (warned once until it is found).
//
// A signal fires once per pass: when playing moves the time across (or onto) it. Evaluate
// never fires signals. Setting the time, Stop and each loop of a looping timeline re-arm
// them, so the next pass fires them again. A receiver may pause the director (the other
// signals crossed in that frame still fire) or stop or move it (those then wait for the
// new pass).
// Stop puts the time back to 0. With wrap mode None the director stops at the end; Hold
// keeps playing at the last frame; Loop starts over. Setters and receivers may bind, rebind
// or clear bindings while they run: a binding added then waits for the next evaluation.
// Non-finite times are ignored (SetTime, Advance).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Material;
class Renderer;

enum class PlayState { Paused, Playing };
enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };

class PlayableDirector : public Behaviour {
public:
    TimelineAsset* PlayableAsset() const { return _asset.Get(); }
    void SetPlayableAsset(TimelineAsset* asset);

    // Track and signal bindings by name (several receivers per signal are fine).
    void SetFloatBinding(std::string_view track, std::function<void(float)> setter);
    void BindSignal(std::string_view signal, std::function<void()> receiver);
    // The object that tracks naming `name` animate (null forgets the name).
    void SetBinding(std::string_view name, GameObject* object);
    GameObject* GetBinding(std::string_view name) const;
    // Forgets every setter, receiver and object binding.
    void ClearBindings();

    void Play();
    void Play(TimelineAsset* asset);
    void Pause();
    void Resume() { Play(); }
    void Stop();
    // Applies every track at the current time; fires no signal.
    void Evaluate();

    double Time() const { return _time; }
    void SetTime(double seconds);
    double Duration() const;
    PlayState State() const { return _state; }
    bool IsPlaying() const { return _state == PlayState::Playing; }
    DirectorWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(DirectorWrapMode mode) { _wrap = mode; }
    DirectorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(DirectorUpdateMode mode) { _updateMode = mode; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Moves a playing director on by `seconds` (Update does this with the frame time).
    void Advance(double seconds);

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;

    int ExecutionOrder() const override;
    void OnEnable() override;
    void Update() override;

private:
    // Shared, so a call can hold on to its callable while the callable rebinds.
    struct Receiver {
        std::string signal;
        std::shared_ptr<const std::function<void()>> fn;
    };
    struct Binding {
        std::string track;
        std::shared_ptr<const std::function<void(float)>> setter;
    };
    struct ObjectBinding {
        std::string name;
        Ref<GameObject> object;
    };
    // What a track's target was found to be; looked up again when the bindings change or
    // what it found was destroyed.
    struct ResolvedTarget {
        Ref<GameObject> object;
        Ref<Renderer> renderer;
        Ref<Material> material;
        uint64_t bindingGeneration = 0;  // the table it was found in
        bool warned = false;
    };
    // False when a receiver stopped or moved the director (or changed its asset).
    bool FireSignals(double from, bool inclusive, double to);
    void EvaluateObjectTracks(const TimelineAsset& asset);
    GameObject* FindTarget(const TimelineTarget& target, ResolvedTarget& resolved);
    bool FindRendererValue(const TimelineRendererTrack& track, ResolvedTarget& resolved);
    void WarnMissing(const TimelineTarget& target, ResolvedTarget& resolved, const char* what);

    Ref<TimelineAsset> _asset;
    std::vector<Binding> _bindings;
    std::vector<Receiver> _receivers;
    std::vector<ObjectBinding> _objectBindings;
    uint64_t _bindingGeneration = 1;
    std::vector<ResolvedTarget> _transformTargets, _rendererTargets, _activationTargets;
    double _time = 0;
    double _signalsFrom = 0;  // signals after this time (at it too when inclusive) are armed
    bool _inclusive = true;
    uint64_t _generation = 0;  // changes whenever the time is moved by hand or the asset changes
    PlayState _state = PlayState::Paused;
    bool _stopped = true;
    bool _playOnAwake = true;
    bool _awoken = false;
    DirectorWrapMode _wrap = DirectorWrapMode::Hold;
    DirectorUpdateMode _updateMode = DirectorUpdateMode::GameTime;
};

}  // namespace Engine
