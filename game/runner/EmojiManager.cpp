/*
 * Keeps one live spawner in a file-level reference and builds each face as a timed copy of the
 * template. Awake claims the reference and OnDestroy gives it up. SpawnEmoji picks the picture,
 * starts the tweens and schedules the removal in a single call, so nothing has to be tracked
 * afterwards.
 */
#include "game/runner/EmojiManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

namespace KovrenGame {
namespace {
Engine::Ref<EmojiManager> gEmojiManager;
}

EmojiManager* EmojiManager::Instance() { return gEmojiManager.Get(); }

void EmojiManager::Awake() {
    // A second spawner removes its whole game object; the check in OnDestroy then keeps the first
    // one's claim intact.
    if (gEmojiManager && gEmojiManager.Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    gEmojiManager = this;
}

void EmojiManager::OnDestroy() {
    if (gEmojiManager.Get() == this) gEmojiManager = nullptr;
}

Engine::Image* EmojiManager::SpawnEmoji(EmojiTypes type, Engine::Transform* spawnRoot, float showDuration, float fadeDuration) {
    if (!emojiTemplate) return nullptr;
    Engine::Transform* parent = spawnRoot ? spawnRoot : emojiRoot.Get();
    Engine::Image& face = Engine::Instantiate(emojiTemplate, parent);
    // The first entry of this type that has sprites wins; with none, the template's own picture
    // stays.
    for (const EmojiData& data : emojiDataList) {
        if (data.emojiType != type || data.sprites.empty()) continue;
        face.SetSprite(data.sprites[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(data.sprites.size())))]);
        break;
    }
    Engine::Transform& transform = face.GetTransform();
    Engine::Tweens::DOPunchScale(transform, Engine::Vector3(0.75f, 0.75f, 0.75f), showDuration, 1, 0.5f);
    Engine::Tweens::DOShakeRotation(transform, showDuration / 2, 1, 10, 60);
    const float fade = std::max(0.0f, fadeDuration);
    // The fade ends with the show: 1 s shown with a 0.3 s fade starts fading at 0.7 s. A fade
    // longer than the show starts at once, and the removal below waits for it.
    Engine::Tweens::DOFade(face, 0.0f, fade).SetDelay(std::max(0.0f, showDuration - fade));
    Engine::Destroy(face.GetGameObject(), std::max(showDuration, fade));
    return &face;
}

}  // namespace KovrenGame
