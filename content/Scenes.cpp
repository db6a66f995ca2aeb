/*
 * Builds the logo, loading and game scenes from code and registers one builder under each scene
 * name. A builder makes a main camera, creates the scene's working objects and leaves the
 * backdrops, scenery and labels to the Art functions. The loading scene's loader targets the game
 * scene by name, so that name has to match the one used at registration. The game scene also looks
 * the manager container up by name, so the content assets must be registered before it is built.
 */
#include "content/Scenes.h"

#include "content/Content.h"
#include "content/art/SceneDressing.h"
#include "content/camera/CameraContent.h"
#include "content/combat/CombatContent.h"
#include "content/forge/ForgeContent.h"
#include "content/runner/FinaleContent.h"
#include "content/runner/PickupsContent.h"
#include "content/runner/RunnerContent.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerConstructor.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/state/GameState.h"
#include "game/state/SceneFlow.h"

namespace KovrenContent {
namespace {

Engine::GameObject& MakeCanvas(const char* name, int sortingOrder) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<Engine::CanvasScaler>();
    object.AddComponent<Engine::GraphicRaycaster>();
    return object;
}

Engine::Camera& MakeMainCamera() {
    auto& object = Engine::GameObject::Create("Main Camera");
    object.SetTag(Engine::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<Engine::Camera>();
    object.GetTransform().SetPosition({0, 6, -8});
    object.GetTransform().SetEulerAngles({25, 0, 0});
    return camera;
}

}  // namespace

void BuildLogoScene() {
    MakeMainCamera();
    Engine::GameObject::Create("Logo").AddComponent<KovrenEssential::LogoScreen>();
    Art::DressLogoScene();
}

void BuildLoadingScene() {
    MakeMainCamera();
    auto& canvas = MakeCanvas("LoadingCanvas", 0);
    canvas.SetActive(false);  // the loader shows it when it starts
    auto& textObject = Engine::GameObject::CreateWith<Engine::RectTransform>("LoadingText", &canvas.GetTransform());
    auto& text = textObject.AddComponent<Engine::Text>();
    text.SetText("Loading");
    text.SetFontSize(72);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetColor(Engine::Color::White());
    text.SetFontStyle(Engine::FontStyle::Bold);
    auto& rect = static_cast<Engine::RectTransform&>(textObject.GetTransform());
    rect.SetSizeDelta({800, 200});
    // The 200-high box centred at -180 spans -280 to -80. That keeps the text clear of what the
    // dressing adds later: the emblem ends at 40 above it and the bar starts at -298 below it.
    rect.SetAnchoredPosition({0, -180});

    auto& loader = Engine::GameObject::Create("SceneLoader").AddComponent<KovrenEssential::SceneLoader>();
    loader.targetSceneName = GameSceneName;
    loader.canDelay = true;
    loader.canvasGO = Engine::Ref<Engine::GameObject>(canvas);
    auto& animation = textObject.AddComponent<KovrenEssential::LoadingScreenAnimation>();
    animation.loadingText = Engine::Ref<Engine::Text>(text);
    // The canvas already holds the text, and the dressing puts its backdrop behind it. As canDelay
    // is set just above, the bar gets 1 second to fill; with it off, the bar would follow the
    // loader's delayTime.
    Art::DressLoadingScene(canvas, loader.canDelay ? 1.0f : loader.delayTime);
}

void BuildGameScene() {
    auto& constructor = Engine::GameObject::Create("ManagerConstructor").AddComponent<KovrenCore::ManagerConstructor>();
    // The lookup is by asset name, so RegisterManagerContainer has to run before this scene is
    // built, or there is no container to find.
    constructor.managerContainer = Engine::Resources::Load<KovrenCore::ManagerContainer>("ManagerContainer");
    Engine::GameObject::Create("GameStateHandler").AddComponent<KovrenEssential::GameStateHandler>();
    Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::Camera& camera = MakeMainCamera();
    camera.backgroundColor = {0.42f, 0.68f, 0.96f, 1};
    AddMainCameraUtility(camera.GetGameObject());
    Engine::GameObject& gameCanvas = MakeCanvas("GameCanvas", 0);
    Art::DressGameScene(gameCanvas);
    AddCoinSpawner(gameCanvas);
    BuildRoad();
    // The finale is attached to the runner returned here, so the runner has to exist before the
    // next call.
    KovrenGame::InfiniteMainTarget& runner = BuildRunner();  // with the player on it
    AddFinaleToRunner(runner);
    BuildForge();
}

void RegisterScenes() {
    Engine::SceneManager::RegisterScene(LogoSceneName, BuildLogoScene);
    Engine::SceneManager::RegisterScene(LoadingSceneName, BuildLoadingScene);
    Engine::SceneManager::RegisterScene(GameSceneName, BuildGameScene);
}

}  // namespace KovrenContent
