/*
 * Runs the tweens of a runtime as pooled records, each named by slot index and serial. New records
 * wait in _pending until a pass sorts them into the normal or the fixed list. The pass hands its
 * time step to Update, which works off the delay and calls Goto; Goto finds loop and position and
 * passes them to Apply for a value or to AdvanceSequence for a timeline, which calls Goto again
 * for its children. Killing only marks a record dead; its slot is freed between updates, so code
 * further up the stack can still read it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/util/MathUtil.h"

namespace Engine {

using TweenDetail::Placement;
using TweenDetail::SequenceItem;
using TweenDetail::ValueKind;

namespace {

constexpr double kEpsilon = 1e-5;  // seconds: a step this close to a point in time reaches it
constexpr std::uint32_t kNone = TweenId::kNone;

// Process-wide, so a handle kept across runtimes never names a tween of the next one.
std::uint32_t g_lastSerial = 0;
std::uint32_t NextSerial() {
    // Zero is skipped when the counter wraps, since an empty handle carries serial 0.
    if (++g_lastSerial == 0) ++g_lastSerial;
    return g_lastSerial;
}

// The constructor takes w first, while the packed vector keeps it last.
Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

// Keeps the busy count of a record up while an update runs on it.
class BusyScope {
public:
    explicit BusyScope(TweenManager::Record& record) : _record(record) { ++_record.busy; }
    // Lowering the count here covers early returns too, such as the one taken while a delay is
    // still running.
    ~BusyScope() { --_record.busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager::Record& _record;
};

// The raw pointer may outlive its object, so it is handed out only while the life token says the
// object is there.
const Object* ReportedObject(const TweenManager::Record& r) { return r.targetLife && r.targetLife->alive ? r.targetObject : nullptr; }

}  // namespace

TweenManager::~TweenManager() {
    // Captured state may talk to tweens while it is destroyed; they all answer as dead by now.
    _shuttingDown = true;
    // The records are marked dead before any closure is destroyed, because clearing the pool runs
    // the destructors of captured state.
    for (auto& r : _pool) r.alive = false;
    _pool.clear();
}

TweenManager& TweenManager::Get() { return Runtime::Current().Service<TweenManager>(); }

// Gives null without a runtime, without a manager or during shutdown; the handle functions treat
// all three as a dead tween.
TweenManager* TweenManager::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    TweenManager* manager = runtime ? runtime->FindService<TweenManager>() : nullptr;
    return manager && !manager->_shuttingDown ? manager : nullptr;
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens)
        RunPass(UpdateType::Normal);
    else if (phase == FramePhase::FixedTweens)
        RunPass(UpdateType::Fixed);
}

// ---------------------------------------------------------------------------------------
// Slots

TweenId TweenManager::Create(ValueKind kind, double duration) {
    Index index;
    if (!_free.empty()) {
        // A reused slot gets a new serial below, so handles to its former tween stop resolving.
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<Index>(_pool.size());
        _pool.emplace_back();
    }
    Record& r = _pool[index];
    // Keep the capacity of the (already empty) vectors of a reused slot.
    auto items = std::move(r.items);
    auto path = std::move(r.path);
    r = Record{};
    r.items = std::move(items);
    r.path = std::move(path);
    r.self = index;
    r.serial = NextSerial();
    r.inUse = true;
    r.alive = true;
    r.kind = kind;
    // With 0.0 as the first argument, std::max also turns NaN into 0.
    r.duration = std::max(0.0, duration);
    // A sequence eases its whole timeline, so it starts out linear to let its children play at
    // their own speed.
    if (kind == ValueKind::Sequence) r.ease = Ease::Linear;
    // Waiting here until the next pass gives the caller time to set options or nest the tween
    // before its first update.
    _pending.push_back({index, r.serial});
    return {index, r.serial};
}

TweenManager::Record* TweenManager::Resolve(TweenId id) {
    if (id.index >= _pool.size()) return nullptr;
    Record& r = _pool[id.index];
    return r.inUse && r.alive && r.serial == id.serial ? &r : nullptr;
}

// A nested tween gives null here, which is what makes control calls on it do nothing: its sequence
// owns its time.
TweenManager::Record* TweenManager::ResolveRoot(TweenId id) {
    Record* r = Resolve(id);
    return r && r->parent == kNone ? r : nullptr;
}

// Frees a record together with its children. Children are in neither update list once nested, so
// their slots come back through their sequence.
void TweenManager::Free(Index index) {
    Record& r = _pool[index];
    if (!r.inUse) return;
    // Cleared before the recursion and before closures are destroyed, so a second call for this
    // slot returns at once.
    r.inUse = false;
    r.alive = false;
    for (auto& item : r.items) {
        if (item.child == kNone) continue;
        Record& child = _pool[item.child];
        // The serial guards against a child slot that already belongs to another tween.
        if (child.inUse && child.serial == item.childSerial) Free(item.child);
    }
    r.items.clear();
    r.path.clear();
    r.get = nullptr;
    r.set = nullptr;
    r.customEase = nullptr;
    r.onStart = r.onUpdate = r.onStepComplete = r.onComplete = r.onKill = nullptr;
    r.targetLife.reset();
    r.drivenLife.reset();
    r.stringId.clear();
    // The slot is offered for reuse last. Destroying the closures above can run foreign code that
    // creates a tween, and that tween must not land in a half-cleared record.
    _free.push_back(index);
}

void TweenManager::DistributePending() {
    for (size_t i = 0; i < _pending.size(); ++i) {
        // Copied, with the size read again on each turn, because Free can run code that creates
        // tweens and makes _pending grow.
        const Slot slot = _pending[i];
        Record& r = _pool[slot.index];
        if (!r.inUse || r.serial != slot.serial || !r.pending) continue;
        r.pending = false;
        if (r.parent != kNone) continue;  // its sequence drives it
        if (!r.alive) {
            Free(slot.index);
            continue;
        }
        (r.updateType == UpdateType::Fixed ? _fixed : _normal).push_back(slot);
    }
    _pending.clear();
}

// Drops dead and nested records from a list and moves those whose update type changed to the other
// one. It keeps the order of the rest, so tweens go on updating in the order they were listed.
void TweenManager::Compact(std::vector<Slot>& list, UpdateType type) {
    bool& dirty = _dirty[static_cast<int>(type)];
    if (!dirty) return;
    // Reset before the walk, so a change made by code that Free runs marks the list again for the
    // next pass.
    dirty = false;
    std::vector<Slot>& other = type == UpdateType::Normal ? _fixed : _normal;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Slot slot = list[i];
        Record& r = _pool[slot.index];
        if (!r.inUse || r.serial != slot.serial || r.parent != kNone) continue;  // freed, or nested since
        if (!r.alive) {
            Free(slot.index);
            continue;
        }
        if (r.updateType != type) {
            other.push_back(slot);
            continue;
        }
        list[kept++] = slot;
    }
    list.resize(kept);
}

// ---------------------------------------------------------------------------------------
// Passes

void TweenManager::RunPass(UpdateType type) {
    DistributePending();
    std::vector<Slot>& list = type == UpdateType::Fixed ? _fixed : _normal;
    const Clock& clock = Runtime::Current().GetClock();
    const double scaled = type == UpdateType::Fixed ? clock.fixedDeltaTime : clock.deltaTime;
    // Fixed steps have one length, so ignoring the time scale makes no difference to the step of a
    // fixed tween.
    const double unscaled = type == UpdateType::Fixed ? clock.fixedDeltaTime : clock.unscaledDeltaTime;
    // Tweens made during the pass wait in _pending, so the list does not change under us.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Record* r = RootAt(list[i]);
        // A record whose update type was changed stays in this list until Compact moves it, and
        // must not run in the wrong phase meanwhile.
        if (!r || r->updateType != type) continue;
        Update(list[i].index, r->ignoreTimeScale ? unscaled : scaled);
    }
    Compact(list, type);
}

// Kills the tween once the object it drives or its target is gone. Callers must stop when this
// returns false, since the getter and setter may refer to that object.
bool TweenManager::CheckLife(Index index) {
    Record& r = _pool[index];
    if ((r.drivenLife && !r.drivenLife->alive) || (r.targetLife && !r.targetLife->alive)) {
        KillNow(index);
        return false;
    }
    return true;
}

void TweenManager::Update(Index index, double dt) {
    Record& r = _pool[index];
    if (!CheckLife(index) || !r.playing) return;
    {
        BusyScope busy(r);
        if (!r.delayDone) {
            r.delayElapsed += dt;
            if (r.delayElapsed + kEpsilon < r.delay) return;
            // The time beyond the delay is played at once: with a delay of 0.5 and 0.4 already
            // waited, a step of 0.2 starts the tween 0.1 seconds in.
            dt = std::max(0.0, r.delayElapsed - r.delay);
            r.delayDone = true;
        }
        Goto(index, r.elapsed + dt, true);
    }
    RunDeferred(index);
}

// Completion, and Complete/Restart asked for from the tween's own callbacks, run once the
// update that was going on is over.
void TweenManager::RunDeferred(Index index) {
    Record& r = _pool[index];
    while (r.alive && r.busy == 0) {
        // Completion comes first, so a record that has finished is killed even if a restart was
        // also asked for. The loop runs again because Restart or Complete can leave a new request
        // behind.
        if (r.complete) {
            KillNow(index);
        } else if (r.pendingRestart) {
            r.pendingRestart = false;
            Restart(r, r.pendingRestartDelay);
        } else if (r.pendingComplete) {
            r.pendingComplete = false;
            Complete(r);
        } else {
            return;
        }
    }
}

double TweenManager::FullDuration(const Record& r) const {
    return r.loops < 0 ? std::numeric_limits<double>::infinity() : r.duration * r.loops;
}

float TweenManager::Eased(const Record& r, float t) const {
    // Custom without a function falls through to EvaluateEase, which treats it as linear.
    if (r.ease == Ease::Custom && r.customEase) return r.customEase(t);
    return EvaluateEase(r.ease, t, r.overshoot, r.period);
}

// Returns whether the tween survived its callback, not whether the callback succeeded: a failing
// callback does not stop the tween. After false the caller must unwind without touching the
// record's timeline.
bool TweenManager::Call(Index index, const std::function<void()>& fn, const char* what) {
    if (!fn) return true;
    const std::uint32_t serial = _pool[index].serial;
    Runtime::Current().Isolate(ReportedObject(_pool[index]), what, fn);
    return Alive(index, serial);
}

// ---------------------------------------------------------------------------------------
// Moving a record through time

bool TweenManager::Startup(Index index) {
    // Runs once, on the first Goto. Restart leaves `started` set, so the start value is not read
    // again and a relative end is not added twice.
    Record& r = _pool[index];
    r.started = true;
    r.locked = true;
    // An endless tween of no length would divide by zero when Goto looks for the current loop, so
    // it plays once.
    if (r.duration <= 0 && r.loops < 0) r.loops = 1;
    if (r.kind == ValueKind::None || r.kind == ValueKind::Sequence) return true;
    if (!CheckLife(index)) return false;
    if (!r.presetStart && r.get) {
        const std::uint32_t serial = r.serial;
        Vector4 value{0};
        // A getter can kill its own tween, so liveness is checked before the result is used. A
        // getter that fails leaves no start value to work from, and the tween is killed.
        const bool ok = Runtime::Current().Isolate(ReportedObject(r), "tween getter", [&] { value = r.get(); });
        if (!Alive(index, serial)) return false;
        if (!ok) {
            KillNow(index);
            return false;
        }
        r.start = value;
    }
    switch (r.kind) {
        case ValueKind::Linear:
            if (r.relative) r.end = r.start + r.end;
            r.change = r.end - r.start;
            // The difference is brought into -180 to 180 for x, y and z: from 350 to 10 gives
            // -340, which becomes 20, and the end is moved to 370 so that it matches the change. A
            // relative tween keeps the turns it was given.
            if (r.shortestAngles && !r.relative) {
                for (int i = 0; i < 3; ++i) {
                    float c = std::fmod(r.change[i], 360.0f);
                    if (c > 180) c -= 360;
                    if (c < -180) c += 360;
                    r.change[i] = c;
                }
                r.end = r.start + r.change;
            }
            break;
        case ValueKind::Slerp:
            if (r.relative) {
                // The start rotation stands on the left, so the relative turn is made about the
                // already rotated axes.
                const Quaternion q = ToQuaternion(r.start) * ToQuaternion(r.end);
                r.end = Vector4(q.x, q.y, q.z, q.w);
            }
            break;
        case ValueKind::Jump:
            if (r.relative) r.end = r.start + r.end;
            break;
        default:
            break;
    }
    return true;
}

// Moves a record to an absolute time since its start, forwards or backwards, and returns false
// once the tween is dead. With `fire` false the values move without callbacks, which rewinding
// relies on.
bool TweenManager::Goto(Index index, double to, bool fire) {
    Record& r = _pool[index];
    if (!r.started) {
        // OnStart comes after the start value was read and before the first value is set.
        if (!Startup(index)) return false;
        if (fire && !Call(index, r.onStart, "tween OnStart")) return false;
    }
    const double full = FullDuration(r);
    to = std::max(0.0, to);
    const double from = r.elapsed;
    const int fromLoop = r.completedLoops;
    const bool wasComplete = r.complete;
    bool complete = false;
    int loop;
    double pos;
    // The end counts as reached within kEpsilon and `to` snaps to it, so summed rounding errors
    // cannot cost an extra frame. A tween of no length ends up here too, before the division
    // below.
    if (r.loops >= 0 && to >= full - kEpsilon) {
        complete = true;
        to = full;
        loop = r.loops;
        // A finished record stands at the end of its last loop instead of position 0 of a loop
        // that does not exist; Apply is therefore given loops - 1.
        pos = r.duration;
    } else {
        // Most updates stay in the current loop; only a crossing needs the division.
        loop = r.completedLoops;
        pos = to - loop * r.duration;
        if (pos < -kEpsilon || pos + kEpsilon >= r.duration) {
            // With a duration of 1, going from 0.9 to 2.3 gives loop 2 and position 0.3, and a
            // value tween then reports two finished loops. The epsilon also lets 0.999999 count as
            // the start of loop 1, with the slightly negative position raised to 0.
            loop = static_cast<int>(std::floor((to + kEpsilon) / r.duration));
            pos = to - loop * r.duration;
        }
        pos = std::max(0.0, pos);
    }

    if (r.kind == ValueKind::Sequence) {
        if (!AdvanceSequence(index, fromLoop, loop, pos, complete, fire)) return false;
    } else if (!Apply(index, complete ? r.loops - 1 : loop, pos)) {
        return false;
    }
    // Stored after the value was applied and before OnUpdate, so the callback sees time and value
    // agree.
    r.elapsed = to;
    r.completedLoops = loop;
    r.position = pos;
    if (fire && !Call(index, r.onUpdate, "tween OnUpdate")) return false;
    // Moving backwards reports no loops, and neither does a record that was already complete.
    if (fire && to >= from && !wasComplete) {
        // A sequence reports the loops before its last one as it plays them.
        const int steps = r.kind == ValueKind::Sequence ? (complete ? 1 : 0) : loop - fromLoop;
        for (int i = 0; i < steps; ++i)
            if (!Call(index, r.onStepComplete, "tween OnStepComplete")) return false;
    }
    // Set before OnComplete runs, so that a query from the callback already answers complete.
    r.complete = complete;
    if (complete && !wasComplete && fire && !Call(index, r.onComplete, "tween OnComplete")) return false;
    return true;
}

// Computes the value for a loop and a position in it and hands it to the setter. It returns false
// when the tween died on the way, and the caller must then leave the record alone.
bool TweenManager::Apply(Index index, int cycle, double pos) {
    Record& r = _pool[index];
    if (r.kind == ValueKind::None || !r.set) return true;
    if (!CheckLife(index)) return false;
    // Odd loops of a yoyo run backwards: with a duration of 2, position 0.5 of loop 1 shows the
    // value of time 1.5.
    const bool backward = r.loopType == LoopType::Yoyo && (cycle & 1) != 0;
    const double local = backward ? r.duration - pos : pos;
    // Without a length there is no fraction to compute, so the tween shows its end.
    const float t = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    const std::uint32_t serial = r.serial;
    const bool ok = Runtime::Current().Isolate(ReportedObject(r), "tween setter", [&] {
        Vector4 value = r.start;
        switch (r.kind) {
            case ValueKind::Linear: {
                const float e = Eased(r, t);
                // Finished loops are added as whole changes: from 0 to 10, halfway through loop 2,
                // the value is 0 + 10 * (2 + 0.5) = 25.
                if (r.loopType == LoopType::Incremental)
                    value = r.start + r.change * (static_cast<float>(cycle) + e);
                else if (e == 1)
                    value = r.end;
                else if (e != 0)
                    value = r.start + r.change * e;
                break;
            }
            case ValueKind::Slerp: {
                const float e = Eased(r, t);
                // The exact end is used here so that no rounding from the interpolation is left in
                // the final rotation.
                if (e == 1) {
                    value = r.end;
                } else if (e != 0) {
                    const Quaternion q = glm::slerp(ToQuaternion(r.start), ToQuaternion(r.end), e);
                    value = Vector4(q.x, q.y, q.z, q.w);
                }
                break;
            }
            case ValueKind::Jump: {
                // Clamped because an overshooting ease would leave the range that the arcs below
                // are counted in.
                const float e = Mathf::Clamp01(Eased(r, t));
                if (e >= 1) {
                    value = r.end;
                    break;
                }
                value = r.start + (r.end - r.start) * e;
                // The height follows its own quadratic ease-out, plus one up-and-down arc per jump.
                value.y = r.start.y + (r.end.y - r.start.y) * EvaluateEase(Ease::OutQuad, e);
                const int halves = 2 * r.numJumps;
                // Each jump is a rising and a falling half. With 2 jumps and e = 0.375, h is 1.5,
                // so this is half 1, falling, with u = 0.5; OutQuad(0.5) = 0.75 of the jump power
                // is added to the base line.
                const float h = e * static_cast<float>(halves);
                const int k = std::min(static_cast<int>(h), halves - 1);
                const float u = h - static_cast<float>(k);
                value.y += r.jumpPower * EvaluateEase(Ease::OutQuad, (k & 1) ? 1 - u : u);
                break;
            }
            case ValueKind::Path: {
                // At (or past) the end the path has arrived, whatever its segments' lengths:
                // a tween of no duration too ends on the last offset.
                if (!r.path.empty() && local >= r.duration) {
                    value = r.start + Vector4(r.path.back().offset, 0);
                    break;
                }
                double at = 0;
                Vector3 from{0};
                for (size_t i = 0; i < r.path.size(); ++i) {
                    const auto& segment = r.path[i];
                    // Finds the segment that contains this time. The last one also takes what is
                    // left over when the summed lengths fall slightly short of the duration
                    // through rounding.
                    if (local <= at + segment.duration || i + 1 == r.path.size()) {
                        const double st = segment.duration > 0 ? (local - at) / segment.duration : 1.0;
                        // The ease runs within a segment, from the previous offset to this one,
                        // and not over the whole path.
                        const float e = Eased(r, static_cast<float>(std::clamp(st, 0.0, 1.0)));
                        const Vector3 offset = e == 1 ? segment.offset : from + (segment.offset - from) * e;
                        value = r.start + Vector4(offset, 0);
                        break;
                    }
                    at += segment.duration;
                    from = segment.offset;
                }
                break;
            }
            default:
                break;
        }
        r.set(value);
    });
    // The setter may have killed the tween itself. If it is still alive but the setter failed, it
    // is killed here instead of failing again on later updates.
    if (!Alive(index, serial)) return false;
    if (!ok) {
        KillNow(index);
        return false;
    }
    return true;
}

// Plays a sequence from its stored position to a loop and a position, one loop at a time, so that
// items in skipped stretches are not missed. It returns false if the sequence died in between.
bool TweenManager::AdvanceSequence(Index index, int fromLoop, int toLoop, double toPos, bool complete, bool fire) {
    Record& s = _pool[index];
    const std::uint32_t serial = s.serial;
    // Timeline coordinates of a loop's local time: backward loops of a yoyo run from the end.
    auto timeline = [&s](int loop, double p) { return s.loopType == LoopType::Yoyo && (loop & 1) ? s.duration - p : p; };
    int loop = fromLoop;
    double current = s.position;
    const int endLoop = complete ? s.loops - 1 : toLoop;
    const double endPos = complete ? s.duration : toPos;
    // A step back goes in a single span, without playing the loops between or reporting them.
    if (endLoop < loop || (endLoop == loop && endPos < current))
        return RunSpan(index, timeline(loop, current), timeline(endLoop, endPos), false, fire);
    // With a duration of 2, going from 1.5 in loop 0 to 0.5 in loop 1 plays 1.5 to 2, reports the
    // step, rewinds 2 to 0 silently and then leaves 0 to 0.5 for the last line. A yoyo skips the
    // rewind and runs the timeline from 2 to 1.5 instead.
    while (loop < endLoop) {
        if (!RunSpan(index, timeline(loop, current), timeline(loop, s.duration), !s.cycleHeadDone, fire)) return false;
        ++loop;
        // Updated here and not just by Goto, so that OnStepComplete sees the right loop count.
        s.completedLoops = loop;
        s.position = 0;
        if (fire && !Call(index, s.onStepComplete, "tween OnStepComplete")) return false;
        // A restarting loop puts every child back to its start (no callbacks) before playing again.
        if (s.loopType != LoopType::Yoyo && !RunSpan(index, s.duration, 0, false, false)) return false;
        s.cycleHeadDone = false;
        current = 0;
    }
    return RunSpan(index, timeline(loop, current), timeline(loop, endPos), !s.cycleHeadDone, fire) && Alive(index, serial);
}

// Moves the children over one stretch of the timeline and fires the callbacks it crosses.
// `includeStart` tells that items exactly at its beginning were not played yet.
bool TweenManager::RunSpan(Index index, double fromQ, double toQ, bool includeStart, bool fire) {
    Record& s = _pool[index];
    const std::uint32_t serial = s.serial;
    // The sequence's ease bends timeline time itself. Clamping keeps an overshooting ease from
    // running past either end.
    auto eased = [&](double q) {
        if (s.duration <= 0) return 0.0;
        if (s.ease == Ease::Linear) return q;
        return std::clamp(static_cast<double>(Eased(s, static_cast<float>(q / s.duration))) * s.duration, 0.0, s.duration);
    };
    const double from = eased(fromQ);
    const double to = eased(toQ);
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            const SequenceItem& item = s.items[i];
            // Items are sorted by position, so none after this one can have been reached.
            if (item.position > to + kEpsilon) break;
            if (item.child == kNone) {
                // The start is left out by default, so a callback at 1 fires in the span from 0 to
                // 1 and not again in the one from 1 to 1.5.
                const bool reached = item.position > from + kEpsilon || (includeStart && item.position >= from - kEpsilon);
                if (fire && reached && !Call(index, item.callback, "sequence callback")) return false;
                continue;
            }
            const Record& child = _pool[item.child];
            // A finished child is left alone until a rewind clears its complete flag.
            if (!child.alive || child.serial != item.childSerial || child.complete) continue;
            // A child gets the absolute time it should stand at: one placed at 1 with length 0.5
            // is sent to 0.5, its end, when the timeline jumps from 0 to 2.
            const double target = std::clamp(to - item.position, 0.0, FullDuration(child));
            // A child not started yet goes on even for time 0, because that first Goto reads its
            // start value. Going in timeline order, it sees what earlier children left behind.
            if (child.started && child.elapsed == target) continue;
            Goto(item.child, target, fire);
            if (!Alive(index, serial)) return false;
        }
        // Remembered so that a second update from position 0, after a step of no length for
        // example, does not fire the callbacks there twice.
        if (includeStart && fire) s.cycleHeadDone = true;
    } else {
        // Backwards only the children move; callbacks fire when the timeline plays forward.
        for (size_t i = s.items.size(); i-- > 0;) {
            // The reverse order matters when children share a property: after 0 to 1 and then 1 to
            // 2, the later child goes back to 1 first and the earlier one then to 0.
            const SequenceItem& item = s.items[i];
            if (item.child == kNone || item.position > from + kEpsilon) continue;
            const Record& child = _pool[item.child];
            // A child that has not started has no start value to return to.
            if (!child.alive || child.serial != item.childSerial || !child.started) continue;
            const double childFull = FullDuration(child);
            const double target = std::clamp(to - item.position, 0.0, childFull);
            if (child.elapsed == target && (target >= childFull || !child.complete)) continue;
            Goto(item.child, target, fire);
            if (!Alive(index, serial)) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Control

void TweenManager::KillNow(Index index) {
    Record& r = _pool[index];
    if (!r.alive) return;
    // Cleared before OnKill, so handles answer as dead inside the callback and a repeated kill
    // returns at once.
    r.alive = false;
    MarkListsDirty();
    Runtime::Current().Isolate(ReportedObject(r), "tween OnKill", [&] {
        if (r.onKill) r.onKill();
    });
    // The children die after their sequence, each with its own OnKill.
    for (size_t i = 0; i < r.items.size(); ++i) {
        const SequenceItem& item = r.items[i];
        if (item.child != kNone && _pool[item.child].serial == item.childSerial) KillNow(item.child);
    }
}

void TweenManager::Kill(Record& r, bool complete) {
    if (r.parent != kNone) return;
    if (complete && r.loops >= 0) {
        Complete(r);  // completing kills; from inside its own update it happens right after
        // From inside its own update the completion is only queued; killing now would discard it.
        if (r.busy > 0) return;
    }
    KillNow(r.self);
}

void TweenManager::Complete(Record& r) {
    if (r.parent != kNone || r.loops < 0 || !r.alive) return;
    if (r.busy > 0) {
        r.pendingComplete = true;
        return;
    }
    const Index index = r.self;
    {
        BusyScope busy(r);
        // The remaining delay is skipped.
        r.delayDone = true;
        Goto(index, FullDuration(r), true);
    }
    RunDeferred(index);
}

void TweenManager::Restart(Record& r, bool includeDelay) {
    if (r.parent != kNone || !r.alive) return;
    if (r.busy > 0) {
        r.pendingRestart = true;
        r.pendingRestartDelay = includeDelay;
        return;
    }
    const Index index = r.self;
    {
        BusyScope busy(r);
        // Puts the values back to the start without callbacks. A tween that has not started has
        // changed nothing yet.
        if (r.started && !Goto(index, 0, false)) return;
        // Reset by hand as well, because going to time 0 marks a tween of no length complete, and
        // RunDeferred would then kill it.
        r.elapsed = r.position = 0;
        r.completedLoops = 0;
        r.complete = false;
        r.cycleHeadDone = false;
        r.delayElapsed = 0;
        r.delayDone = !includeDelay;
        r.playing = true;
    }
    RunDeferred(index);
}

int TweenManager::TotalPlaying() {
    int count = 0;
    ForEachRoot([&](Record& r) { count += r.playing && !r.complete ? 1 : 0; });
    return count;
}

int TweenManager::TotalActive() {
    int count = 0;
    ForEachRoot([&](Record&) { ++count; });
    return count;
}

// ---------------------------------------------------------------------------------------
// Sequences

void TweenManager::AddToSequence(Record& s, Placement where, double at, Record& t) {
    // Locked covers both started and nested tweens, so a tween can have one parent at most. A
    // sequence that is itself nested is locked too and must be filled before it is added.
    if (s.kind != ValueKind::Sequence || s.locked || &s == &t || t.locked || !t.alive) return;
    t.parent = s.self;
    t.locked = true;
    // The child may already be in an update list, and Compact has to take it out.
    MarkListsDirty();
    // An endless child would give the sequence an infinite length.
    if (t.loops < 0) t.loops = 1;
    const double length = FullDuration(t);
    double position = 0;
    switch (where) {
        case Placement::Append:
            position = s.duration;
            break;
        case Placement::Join:
            position = s.lastInsert;
            break;
        case Placement::Insert:
            position = std::max(0.0, at);
            break;
        case Placement::Prepend: {
            // Prepending a tween with a delay of 0.5 and a length of 1 moves the existing items by
            // 1.5, and the new one starts at 0.5.
            const double shift = t.delay + length;
            for (auto& item : s.items) item.position += shift;
            s.duration += shift;
            break;
        }
    }
    // The delay moves into the position and is cleared on the child, so it is not waited for
    // twice.
    position += t.delay;
    t.delay = t.delayElapsed = 0;
    t.delayDone = true;
    s.lastInsert = position;
    // A tween inserted or joined in the middle lengthens the sequence only where it sticks out
    // past the end.
    s.duration = std::max(s.duration, position + length);
    SequenceItem item;
    item.position = position;
    item.child = t.self;
    item.childSerial = t.serial;
    // upper_bound places the item after those at the same time, which keeps insertion order among
    // equals.
    auto it = std::upper_bound(s.items.begin(), s.items.end(), position, [](double p, const SequenceItem& i) { return p < i.position; });
    s.items.insert(it, std::move(item));
}

void TweenManager::AddInterval(Record& s, bool prepend, double seconds) {
    if (s.kind != ValueKind::Sequence || s.locked) return;
    seconds = std::max(0.0, seconds);
    if (prepend)
        for (auto& item : s.items) item.position += seconds;
    // Read before the duration grows, so a Join after an appended interval starts together with
    // the interval, not after it.
    s.lastInsert = prepend ? 0 : s.duration;
    s.duration += seconds;
}

void TweenManager::AddCallback(Record& s, double at, bool atEnd, std::function<void()> fn) {
    if (s.kind != ValueKind::Sequence || s.locked) return;
    const double position = atEnd ? s.duration : std::max(0.0, at);
    // A callback inserted past the end extends the timeline so that it can be reached.
    s.duration = std::max(s.duration, position);
    s.lastInsert = position;
    SequenceItem item;
    item.position = position;
    item.callback = std::move(fn);
    auto it = std::upper_bound(s.items.begin(), s.items.end(), position, [](double p, const SequenceItem& i) { return p < i.position; });
    s.items.insert(it, std::move(item));
}

// ---------------------------------------------------------------------------------------
// The handles' entry points

namespace TweenDetail {
namespace {

TweenManager::Record* Live(TweenId id) {
    TweenManager* m = TweenManager::Find();
    return m ? m->Resolve(id) : nullptr;
}

// Options that shape the timeline apply until the tween starts or is nested.
TweenManager::Record* Unlocked(TweenId id) {
    TweenManager::Record* r = Live(id);
    return r && !r->locked ? r : nullptr;
}

TweenManager::Record* Root(TweenId id) {
    TweenManager* m = TweenManager::Find();
    return m ? m->ResolveRoot(id) : nullptr;
}

}  // namespace

void SetDelay(TweenId id, float seconds) {
    if (auto* r = Unlocked(id)) r->delay = std::max(0.0f, seconds);
}

void SetEase(TweenId id, Ease ease, float overshootOrAmplitude, float period) {
    if (auto* r = Live(id)) {
        r->ease = ease;
        r->overshoot = overshootOrAmplitude;
        r->period = period;
        // Drops a function set earlier and frees what it captured.
        r->customEase = nullptr;
    }
}

void SetEaseFunction(TweenId id, EaseFunction curve) {
    if (auto* r = Live(id)) {
        r->ease = Ease::Custom;
        r->customEase = std::move(curve);
    }
}

void SetLoops(TweenId id, int loops, LoopType type) {
    if (auto* r = Unlocked(id)) {
        // Zero counts as one loop, and anything below -1 becomes -1, for ever.
        r->loops = loops == 0 ? 1 : std::max(-1, loops);
        r->loopType = type;
    }
}

void SetUpdate(TweenId id, UpdateType type, bool ignoreTimeScale) {
    if (auto* r = Unlocked(id)) {
        r->updateType = type;
        r->ignoreTimeScale = ignoreTimeScale;
        // The record may already be in the list of its former update type.
        TweenManager::Find()->MarkListsDirty();
    }
}

void SetRelative(TweenId id, bool relative) {
    if (auto* r = Unlocked(id)) r->relative = relative;
}

void SetTargetObject(TweenId id, const Object* target) {
    if (auto* r = Live(id)) {
        r->targetKey = target;
        r->targetObject = target;
        // The life token is kept beside the pointer, since the pointer alone cannot tell that the
        // object was destroyed.
        r->targetLife = target ? target->Life() : nullptr;
    }
}

void SetTargetKey(TweenId id, const void* key) {
    if (auto* r = Live(id)) {
        r->targetKey = key;
        r->targetObject = nullptr;
        // A plain key has no life to watch, so the tween no longer depends on a target object. An
        // object bound by BindDriven still ends it.
        r->targetLife.reset();
    }
}

void SetId(TweenId id, std::string stringId) {
    if (auto* r = Live(id)) r->stringId = std::move(stringId);
}

void SetIntId(TweenId id, int intId) {
    if (auto* r = Live(id)) {
        r->intId = intId;
        // Needed because every int, 0 included, is a possible id.
        r->hasIntId = true;
    }
}

void SetCallback(TweenId id, Callback which, std::function<void()> fn) {
    auto* r = Live(id);
    if (!r) return;
    switch (which) {
        case Callback::Start:
            r->onStart = std::move(fn);
            break;
        case Callback::Update:
            r->onUpdate = std::move(fn);
            break;
        case Callback::StepComplete:
            r->onStepComplete = std::move(fn);
            break;
        case Callback::Complete:
            r->onComplete = std::move(fn);
            break;
        case Callback::Kill:
            r->onKill = std::move(fn);
            break;
    }
}

void Kill(TweenId id, bool complete) {
    if (auto* r = Root(id)) TweenManager::Find()->Kill(*r, complete);
}

void Complete(TweenId id) {
    if (auto* r = Root(id)) TweenManager::Find()->Complete(*r);
}

void Pause(TweenId id) {
    if (auto* r = Root(id)) r->playing = false;
}

void Play(TweenId id) {
    if (auto* r = Root(id)) r->playing = true;
}

void Restart(TweenId id, bool includeDelay) {
    if (auto* r = Root(id)) TweenManager::Find()->Restart(*r, includeDelay);
}

bool IsActive(TweenId id) { return Live(id) != nullptr; }

bool IsPlaying(TweenId id) {
    TweenManager* m = TweenManager::Find();
    TweenManager::Record* r = m ? m->Resolve(id) : nullptr;
    if (!r) return false;
    while (r->parent != kNone) r = &m->At(r->parent);  // a child lives only as long as its sequence
    return r->alive && r->playing && !r->complete;
}

bool IsComplete(TweenId id) {
    auto* r = Live(id);
    return r && r->complete;
}

bool IsNested(TweenId id) {
    auto* r = Live(id);
    return r && r->parent != kNone;
}

double Elapsed(TweenId id, bool includeLoops) {
    auto* r = Live(id);
    return r ? (includeLoops ? r->elapsed : r->position) : 0.0;
}

double Duration(TweenId id, bool includeLoops) {
    auto* r = Live(id);
    if (!r) return 0.0;
    if (!includeLoops) return r->duration;
    return r->loops < 0 ? std::numeric_limits<double>::infinity() : r->duration * r->loops;
}

float Delay(TweenId id) {
    auto* r = Live(id);
    return r ? static_cast<float>(r->delay) : 0.0f;
}

int Loops(TweenId id) {
    auto* r = Live(id);
    return r ? r->loops : 0;
}

int CompletedLoops(TweenId id) {
    auto* r = Live(id);
    return r ? r->completedLoops : 0;
}

void SequenceAdd(TweenId sequence, Placement where, double atSeconds, TweenId tween) {
    TweenManager* m = TweenManager::Find();
    if (!m) return;
    auto* s = m->Resolve(sequence);
    auto* t = m->Resolve(tween);
    if (s && t) m->AddToSequence(*s, where, atSeconds, *t);
}

void SequenceAddInterval(TweenId sequence, bool prepend, double seconds) {
    TweenManager* m = TweenManager::Find();
    if (auto* s = m ? m->Resolve(sequence) : nullptr) m->AddInterval(*s, prepend, seconds);
}

void SequenceAddCallback(TweenId sequence, double atSeconds, bool atEnd, std::function<void()> fn) {
    TweenManager* m = TweenManager::Find();
    if (auto* s = m ? m->Resolve(sequence) : nullptr) m->AddCallback(*s, atSeconds, atEnd, std::move(fn));
}

EaseFunction CurveEase(const AnimationCurve& curve) {
    // The time of the last key stretches t over the curve: with a last key at 2, t = 0.5 reads the
    // curve at 1. Without keys, or with a last key at 0 or earlier, t is used as it is.
    const float length = curve.Length() > 0 ? curve.Keys().back().time : 0.0f;
    // The closure captures its own curve object, so the caller's may go away while the tween runs.
    return [curve, length](float t) { return curve.Evaluate(length > 0 ? t * length : t); };
}

TweenId CreateValue(ValueKind kind, Getter get, Setter set, const Vector4& end, float duration) {
    TweenManager& m = TweenManager::Get();
    const TweenId id = m.Create(kind, duration);
    // The id was created just above, so it resolves and needs no null test.
    auto* r = m.Resolve(id);
    r->get = std::move(get);
    r->set = std::move(set);
    r->end = end;
    return id;
}

void BindDriven(TweenId id, const Object& driven) {
    if (auto* r = Live(id)) {
        // Kept apart from the target's life, so choosing another target later does not loosen the
        // tie to the driven object.
        r->drivenLife = driven.Life();
        r->targetKey = &driven;
        r->targetObject = &driven;
        r->targetLife = driven.Life();
    }
}

void SetJump(TweenId id, float jumpPower, int numJumps) {
    if (auto* r = Live(id)) {
        r->jumpPower = jumpPower;
        // At least one jump, since Apply takes `halves - 1` as the highest arc index.
        r->numJumps = std::max(1, numJumps);
    }
}

void SetPath(TweenId id, std::vector<PathSegment> path) {
    if (auto* r = Live(id)) r->path = std::move(path);
}

void SetShortestAngles(TweenId id) {
    if (auto* r = Live(id)) r->shortestAngles = true;
}

}  // namespace TweenDetail

}  // namespace Engine
