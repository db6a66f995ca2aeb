#pragma once
// The scenes before the game: the logo, then the loading screen, then the game scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Text;
}

namespace KovrenEssential {

// Whether the loading screen is up; touch steering ignores the pointer meanwhile.
struct LoadingStateHandler {
    static inline bool InLoadingScreen = false;
};

// Waits, then loads the scene after the active one in the build order.
class LogoScreen : public Engine::Behaviour {
public:
    float delayTime = 2;
    void Start() override { StartCoroutine(LoadNext()); }

private:
    Engine::Routine LoadNext();
};

// Shows the loading screen, waits, then loads the target scene.
class SceneLoader : public Engine::Behaviour {
public:
    std::string targetSceneName = "GameScene";
    float delayTime = 5;
    bool canDelay = false;
    Engine::Ref<Engine::GameObject> canvasGO;

    void Start() override;
    void OnDestroy() override { LoadingStateHandler::InLoadingScreen = false; }

private:
    Engine::Routine LoadTarget();
};

// Cycles the loading text every 0.3 s; the first text shown is the second entry.
class LoadingScreenAnimation : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> loadingText;
    std::vector<std::string> stringPatternList;
    std::vector<std::string> texts{"Loading", "Loading.", "Loading..", "Loading..."};

    void Start() override;
    void Update() override;

private:
    float _timer = 0;
    int _textIndex = 1;
};

}  // namespace KovrenEssential
