/*
 * Plays a designer's sound cue through PlayFx, using either the cue's own clip, haptic and pitch
 * rule or those of one randomly drawn list entry.
 */
#include "game/feedback/SfxData.h"

#include "engine/util/Random.h"
#include "game/core/Singleton.h"
#include "game/feedback/OnceWarnings.h"
#include "game/feedback/PlayFx.h"

namespace KovrenGame {

void SfxData::PlaySfx() const {
    if (!useRandomSfxClip) {
        PlayFx::PlaySfx(sfxClip.Get(), hapticType, changePitch);
        return;
    }
    if (sfxClipList.empty()) {
        KovrenCore::Singleton::Get<OnceWarnings>().Warn(
            "sfx-data:" + std::to_string(GetInstanceID()),
            "The sound cue '" + OnceWarnings::Quote(Name()) + "' draws from an empty clip list; nothing plays.");
        return;
    }
    // The index relies on Range leaving out its upper bound: three clips need 0, 1 or 2.
    const SfxClipData& item = sfxClipList[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(sfxClipList.size())))];
    PlayFx::PlaySfx(item.sfxClip.Get(), item.hapticType, item.changePitch);
}

}  // namespace KovrenGame
