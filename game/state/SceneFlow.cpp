/*
 * Runs the timed steps from logo to game: each wait is a coroutine that ends by loading a scene,
 * while the loading text advances on its own timer in Update.
 */
#include "game/state/SceneFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace KovrenEssential {

Engine::Routine LogoScreen::LoadNext() {
    co_await Engine::WaitForSeconds(delayTime);
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().BuildIndex() + 1);
}

void SceneLoader::Start() {
    if (canvasGO) canvasGO->SetActive(true);
    LoadingStateHandler::InLoadingScreen = true;
    StartCoroutine(LoadTarget());
}

Engine::Routine SceneLoader::LoadTarget() {
    // With canDelay set the wait is a fixed second and delayTime is ignored.
    co_await Engine::WaitForSeconds(canDelay ? 1.0f : delayTime);
    Engine::SceneManager::LoadScene(targetSceneName);
}

void LoadingScreenAnimation::Start() {
    if (!stringPatternList.empty()) texts = stringPatternList;
}

void LoadingScreenAnimation::Update() {
    _timer += Engine::Time::DeltaTime();
    if (_timer < 0.3f || texts.empty()) return;
    _timer = 0;
    // The modulo keeps the first read in range for a one-entry list, since the index starts at 1.
    if (loadingText) loadingText->SetText(texts[static_cast<size_t>(_textIndex) % texts.size()]);
    _textIndex = _textIndex + 1 == static_cast<int>(texts.size()) ? 0 : _textIndex + 1;
}

}  // namespace KovrenEssential
