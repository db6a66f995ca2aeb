#pragma once
// TweenManager: the per-runtime tween engine (a RuntimeService). Game code reaches it through
// Tweens:: (Tweens.h) and the handles (Tween.h); tests rarely need it directly.
//
// Timing rule
//   * Normal tweens and delayed calls advance once per frame, in the Tweens phase (step 6, after
//     routines, invokes and frame-delayed deliveries), by Time::DeltaTime() or, with
//     ignoreTimeScale, by Time::UnscaledDeltaTime(). Fixed tweens advance once per fixed step,
//     in the FixedTweens phase (after FixedUpdate), by the fixed step.
//   * A tween joins at the first update pass of its kind that begins after it was created, and
//     that pass already advances it by the pass's full delta. So a tween created before the
//     Tweens phase of frame F (in Start, Update, a routine, between frames) is first advanced in
//     frame F; one created in the Tweens phase itself (from a tween callback) or later in the
//     frame (LateUpdate, end of frame) is first advanced in frame F + 1.
//   * Nothing is written at creation: the start value is read (and OnStart fires) in the update
//     where the delay has run out. Time left over from the delay goes into the tween.
//   * A tween reaches a point in time when its elapsed time is within 10 microseconds of it.
//     Example at 60 frames a second: DelayedCall(0.5f, fn) made in Update of frame F fires in
//     the Tweens phase of frame F + 29 (30 frame deltas: F, F+1, ..., F+29); a 0.2 s tween made
//     between frames writes its end value in the 12th frame that follows.
//   * In one update the value is written once (at the new time), then OnUpdate, then
//     OnStepComplete once per loop that ended, then OnComplete; a completed tween is killed
//     (OnKill) at once. A sequence plays its children and callbacks in timeline order within
//     that update.
//   * Tweens update in creation order. A tween whose target or driven object was destroyed is
//     killed in the next pass of its kind (paused or not), before anything is written.
//   * Every callback, getter and setter runs inside Runtime::Isolate; a getter or setter that
//     throws kills its tween.
//
// Records are pooled and updated by index, so a pass over running tweens allocates nothing.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/RuntimeService.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

class TweenManager : public RuntimeService {
public:
    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager, created on first use.
    static TweenManager& Get();
    // The current runtime's manager if there is one.
    static TweenManager* Find();

    void OnPhase(FramePhase phase) override;

    // --- used by the handles and Tweens:: ---
    using Record = TweenDetail::TweenRecord;
    TweenId Create(TweenDetail::ValueKind kind, double duration);
    // The live record of an id, or null.
    Record* Resolve(TweenId id);
    // The live, not nested record of an id, or null (control calls act on these only).
    Record* ResolveRoot(TweenId id);
    Record& At(std::uint32_t index) { return _pool[index]; }
    static TweenId IdOf(const Record& record) { return {record.self, record.serial}; }

    void Kill(Record& record, bool complete);
    void Complete(Record& record);
    void Restart(Record& record, bool includeDelay);
    void AddToSequence(Record& sequence, TweenDetail::Placement where, double at, Record& tween);
    void AddInterval(Record& sequence, bool prepend, double seconds);
    void AddCallback(Record& sequence, double at, bool atEnd, std::function<void()> fn);

    // Calls fn(record) for every live root tween (normal, fixed, then not yet updated ones).
    template <class F>
    void ForEachRoot(F&& fn) {
        for (auto* list : {&_normal, &_fixed, &_pending})
            for (size_t i = 0; i < list->size(); ++i)
                if (Record* r = RootAt((*list)[i])) fn(*r);
    }
    // Something left an update list or changed lists: the next passes tidy them.
    void MarkListsDirty() { _dirty[0] = _dirty[1] = true; }
    int TotalPlaying();
    int TotalActive();
    size_t PoolSize() const { return _pool.size(); }

private:
    using Index = std::uint32_t;
    // An entry of an update list; stale once the slot was freed (serial no longer matches).
    struct Slot {
        Index index;
        std::uint32_t serial;
    };

    Record* RootAt(const Slot& slot) {
        Record& r = _pool[slot.index];
        return r.inUse && r.serial == slot.serial && r.alive && r.parent == TweenId::kNone ? &r : nullptr;
    }

    void RunPass(UpdateType type);
    void DistributePending();
    void Compact(std::vector<Slot>& list, UpdateType type);
    void Free(Index index);
    void KillNow(Index index);
    void Update(Index index, double dt);
    void RunDeferred(Index index);
    bool Goto(Index index, double to, bool fire);
    bool Startup(Index index);
    bool AdvanceSequence(Index index, int fromLoop, int toLoop, double toPos, bool complete, bool fire);
    bool RunSpan(Index index, double fromQ, double toQ, bool includeStart, bool fire);
    bool Apply(Index index, int cycle, double pos);
    bool Write(Index index, const Vector4& value);
    bool Call(Index index, const std::function<void()>& fn, const char* what);
    bool CheckLife(Index index);
    bool Alive(Index index, std::uint32_t serial) const { return _pool[index].alive && _pool[index].serial == serial; }
    double FullDuration(const Record& r) const;
    float Eased(const Record& r, float t) const;

    std::deque<Record> _pool;  // a deque keeps records in place as it grows
    std::vector<Index> _free;
    std::vector<Slot> _pending;  // created since the last pass
    std::vector<Slot> _normal;
    std::vector<Slot> _fixed;
    bool _dirty[2] = {false, false};  // per UpdateType: the list may hold dead or moved slots
    bool _shuttingDown = false;
};

}  // namespace Engine
