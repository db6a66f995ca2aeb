#pragma once
// The pooled state of one tween or sequence (TweenManager's slots). Internal to the tween module.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace Engine::TweenDetail {

struct PathSegment {
    Vector3 offset;   // where the segment ends, relative to the start value
    double duration;  // seconds
};

struct SequenceItem {
    double position = 0;  // seconds from the sequence start
    std::uint32_t child = TweenId::kNone;
    std::uint32_t childSerial = 0;
    std::function<void()> callback;  // when there is no child
};

// Fields an update of a running tween reads come first, so it touches few cache lines.
struct TweenRecord {
    // Identity: a handle names the record while inUse, alive and its serial match.
    std::uint32_t serial = 0;               // set when the slot is taken, kept until it is freed
    std::uint32_t self = 0;                 // the slot's index
    std::uint32_t parent = TweenId::kNone;  // the sequence holding it
    bool inUse = false;
    bool alive = false;
    ValueKind kind = ValueKind::None;
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool playing = true;
    bool started = false;  // start values read, OnStart fired
    bool delayDone = false;
    bool complete = false;
    bool pending = true;  // not yet in an update list (created since the last pass)
    bool locked = false;  // started or nested: the timeline can no longer change
    bool pendingComplete = false;
    bool pendingRestart = false;
    bool pendingRestartDelay = false;
    bool cycleHeadDone = false;  // sequences: callbacks at the start of the current loop ran
    int busy = 0;                // depth of updates running on this record (roots only)

    double duration = 0;
    double delay = 0;
    double delayElapsed = 0;
    double elapsed = 0;   // since the start, delay excluded, loops included
    double position = 0;  // within the current loop
    int loops = 1;        // -1: for ever
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = 0;

    Vector4 start{0};
    Vector4 end{0};
    Vector4 change{0};
    Setter set;
    std::function<void()> onUpdate, onStepComplete, onComplete;
    std::shared_ptr<LifeToken> targetLife;
    std::shared_ptr<LifeToken> drivenLife;  // the object a shortcut writes to

    // Read when a tween starts, ends or is looked up.
    EaseFunction customEase;
    Getter get;
    std::function<void()> onStart, onKill;
    bool relative = false;
    bool shortestAngles = false;  // Euler tweens that take the short way round each axis
    bool presetStart = false;     // start given at creation, no getter
    bool hasIntId = false;
    int intId = 0;
    float jumpPower = 0;
    int numJumps = 1;
    std::vector<PathSegment> path;
    std::vector<SequenceItem> items;  // sorted by position, insertion order among equals
    double lastInsert = 0;            // where Join puts the next tween
    const void* targetKey = nullptr;
    const Object* targetObject = nullptr;  // for naming in error reports, only while targetLife lives
    std::string stringId;
};

// Shortcut set-up (the manager implements these).
void SetJump(TweenId id, float jumpPower, int numJumps);
void SetPath(TweenId id, std::vector<PathSegment> path);
void SetShortestAngles(TweenId id);

}  // namespace Engine::TweenDetail
