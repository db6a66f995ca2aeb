/*
 * Creates stand-alone tweens and kills, completes or counts groups of them, through the current
 * runtime's TweenManager. Creation uses Get, while the group calls use Find and report zero when
 * there is no manager. A group call first gathers the ids of the matching root records; to kill or
 * complete, it then resolves each id again right before acting, so a tween that a callback ended
 * meanwhile is skipped and not counted.
 */
#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {
namespace {

using Record = TweenManager::Record;

// Collects first, then acts: acting runs callbacks that may create or kill other tweens.
template <class Match>
std::vector<TweenId> Matching(Match&& match) {
    std::vector<TweenId> ids;
    if (TweenManager* m = TweenManager::Find())
        m->ForEachRoot([&](Record& r) {
            if (match(r)) ids.push_back(TweenManager::IdOf(r));
        });
    return ids;
}

// If the first kill's callback ends the third of three tweens, the third no longer resolves and
// the result is 2.
int KillEach(const std::vector<TweenId>& ids, bool complete) {
    int count = 0;
    for (const TweenId& id : ids) {
        TweenManager* m = TweenManager::Find();
        Record* r = m ? m->ResolveRoot(id) : nullptr;
        if (!r) continue;
        m->Kill(*r, complete);
        ++count;
    }
    return count;
}

}  // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
    TweenDetail::Setter set = [fn = std::move(onVirtualUpdate)](const Vector4& v) {
        if (fn) fn(v.x);
    };
    TweenManager& m = TweenManager::Get();
    const TweenId id = TweenDetail::CreateValue(TweenDetail::ValueKind::Linear, nullptr, std::move(set), {to, 0, 0, 0}, duration);
    Record* r = m.Resolve(id);
    // There is no getter to read when the tween starts, so the start value goes in now and
    // presetStart marks it as given.
    r->start = {from, 0, 0, 0};
    r->presetStart = true;
    return Tween(id);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    const TweenId id = TweenManager::Get().Create(TweenDetail::ValueKind::None, seconds);
    Tween tween(id);
    // Step completion comes round with each loop, so SetLoops(3) calls fn three times, one wait
    // apart.
    tween.SetUpdate(UpdateType::Normal, ignoreTimeScale).OnStepComplete(std::move(fn));
    return tween;
}

Engine::Sequence Sequence() { return Engine::Sequence(TweenManager::Get().Create(TweenDetail::ValueKind::Sequence, 0)); }

// A null key matches nothing; otherwise it would catch the tweens that have no target.
int KillTarget(const void* key, bool complete) {
    return KillEach(Matching([key](const Record& r) { return key && r.targetKey == key; }), complete);
}

int CompleteTarget(const void* key) {
    int count = 0;
    // Endless tweens (negative loops) are left out and not counted, as they have no end to jump
    // to.
    for (const TweenId& id : Matching([key](const Record& r) { return key && r.targetKey == key && r.loops >= 0; })) {
        TweenManager* m = TweenManager::Find();
        if (Record* r = m ? m->ResolveRoot(id) : nullptr) {
            m->Complete(*r);
            ++count;
        }
    }
    return count;
}

int CountTarget(const void* key, bool playingOnly) {
    return static_cast<int>(
        Matching([&](const Record& r) { return key && r.targetKey == key && (!playingOnly || (r.playing && !r.complete)); }).size());
}

int KillById(const std::string& id, bool complete) {
    return KillEach(Matching([&](const Record& r) { return !id.empty() && r.stringId == id; }), complete);
}

int KillById(int id, bool complete) {
    // intId starts at 0, so hasIntId is what tells an id of 0 from no id.
    return KillEach(Matching([id](const Record& r) { return r.hasIntId && r.intId == id; }), complete);
}

int KillAll(bool complete) {
    return KillEach(Matching([](const Record&) { return true; }), complete);
}

int TotalPlaying() {
    TweenManager* m = TweenManager::Find();
    return m ? m->TotalPlaying() : 0;
}

int TotalActive() {
    TweenManager* m = TweenManager::Find();
    return m ? m->TotalActive() : 0;
}

}  // namespace Engine::Tweens
