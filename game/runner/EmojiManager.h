#pragma once
// EmojiManager: the one spawner of the sad and happy faces that pop up over the player; each
// face punches in, shakes, fades out and is removed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
class Transform;
}  // namespace Engine

namespace KovrenGame {

enum class EmojiTypes { Sad = 0, Happy = 1 };

struct EmojiData {
    EmojiTypes emojiType = EmojiTypes::Happy;
    std::vector<Engine::Sprite*> sprites;
};

class EmojiManager : public Engine::Behaviour {
public:
    static EmojiManager* Instance();

    std::vector<EmojiData> emojiDataList;
    Engine::Prefab<Engine::Image> emojiTemplate;
    Engine::Ref<Engine::Transform> emojiRoot;

    void Awake() override;
    void OnDestroy() override;

    // Returns the face, or null when there is no template.
    Engine::Image* SpawnEmoji(EmojiTypes type, Engine::Transform* spawnRoot, float showDuration, float fadeDuration);
};

// AutoPositioner: a design-time list of objects laid out in the editor; it does nothing at run time.
class AutoPositioner : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> objectList;
};

}  // namespace KovrenGame
