#include "game/state/Level.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/core/events/state.h"
#include "game/state/GameState.h"

namespace KovrenEssential {

using KovrenCore::ReactiveMessageHelper;

void Level::Awake() {
    // The subscription outlives a level replaced by a reload (until the next ClearSubs), so
    // the handler holds the level by handle; a destroyed level has nothing left to reset.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe(
        [self = Engine::Ref<Level>(this)](const KovrenCore::OnRunnerOpenedREvent&) {
            if (!self) return;
            if (auto* handler = GameStateHandler::Instance()) handler->ChangeGameState(GameState::Init);
            self->_isLevelStarted = false;
        });
}

void Level::StartLevel() {
    // Later: a save without a level number takes the sector manager's first level, and the publisher hears of the start.
    ReactiveMessageHelper::Publish(KovrenCore::OnLevelStartedREvent{});
}

void Level::Update() {
    if (!Engine::Pointer::WasPressedThisFrame()) return;
    if (IsPointerOverUi(Engine::Pointer::Position())) return;
    OnFirstTouch();
}

bool Level::IsPointerOverUi(const Engine::Vector2& screenPosition) {
    Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
    return eventSystem && !eventSystem->RaycastAll(screenPosition).empty();
}

void Level::OnFirstTouch() {
    GameStateHandler* handler = GameStateHandler::Instance();
    if (!handler || handler->CurrentState() != GameState::Init) return;
    _isLevelStarted = true;
    handler->ChangeGameState(GameState::InGame);
    ReactiveMessageHelper::Publish(KovrenCore::OnFirstTouchREvent{});
}

}  // namespace KovrenEssential
