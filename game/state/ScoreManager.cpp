/*
 * Changes the shared score variables and raises an event after each increase or decrease.
 * StartInitialization loads the money and permanent score from the game manager's core record, and
 * EndInitialization subscribes to the runner event that clears the per-run state. Variables that
 * are not assigned are skipped.
 */
#include "game/state/ScoreManager.h"

#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/state/GameManager.h"

namespace KovrenEssential {
namespace {

void Add(KovrenCore::FloatVariable* variable, float delta) {
    if (variable) variable->SetValue(variable->Value() + delta);
}

}  // namespace

void ScoreManager::Construct() { MakeSingleton<ScoreManager>(); }

void ScoreManager::StartInitialization() {
    auto gameManager = KovrenCore::Singleton::Get<GameManager>();
    if (!gameManager) return;
    _coreSaveData = &gameManager->CoreSaveData();
    if (gameScore) gameScore->SetValue(_coreSaveData->Score);
    // A save without a positive permanent score starts it from the money: Score 120 with
    // PermanentScore 0 gives 120.
    if (permanentScore) permanentScore->SetValue(_coreSaveData->PermanentScore > 0 ? _coreSaveData->PermanentScore : _coreSaveData->Score);
}

void ScoreManager::EndInitialization() {
    // Held by handle: the subscription lasts until the next ClearSubs, which may come after
    // this manager's scene is gone.
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe(
        [self = Engine::Ref<ScoreManager>(this)](const KovrenCore::OnRunnerOpenedREvent&) {
            if (!self) return;
            self->_isDoubleIncomeActive = false;
            self->_tempLevelScore = 0;
        });
}

// Drops the listeners of both events, including those from BindEvents, which must run again to
// restore them.
void ScoreManager::OnDisable() {
    OnScoreIncreased.RemoveAll();
    OnScoreDecreased.RemoveAll();
}

void ScoreManager::SetScore(float value) {
    if (gameScore) gameScore->SetValue(value);
}

void ScoreManager::SetPermanentScore(float value) {
    if (permanentScore) permanentScore->SetValue(value);
}

void ScoreManager::IncreaseScore(float value) {
    Add(permanentScore, value);
    Add(levelScore, value);
    Add(gameScore, value);
    _tempLevelScore += value;
    // Raised last, so listeners see all the totals already updated.
    OnScoreIncreased.Invoke();
}

// Spending leaves the permanent score alone. The level score is floored at 0: at 30, a decrease of
// 50 sets it to -20 and then to 0, so its own listeners are notified twice.
void ScoreManager::DecreaseScore(float value) {
    Add(levelScore, -value);
    Add(gameScore, -value);
    if (levelScore && levelScore->Value() < 0) levelScore->SetValue(0);
    OnScoreDecreased.Invoke();
}

void ScoreManager::ResetLevelScore() {
    if (levelScore) levelScore->SetValue(0);
}

void ScoreManagerEventBindings::BindEvents() {
    auto scoreManager = KovrenCore::Singleton::Get<ScoreManager>();
    if (!scoreManager) return;
    // Both events keep a listener that does nothing; nothing depends on them.
    scoreManager->OnScoreIncreased.Add([] {});
    scoreManager->OnScoreDecreased.Add([] {});
}

}  // namespace KovrenEssential
