#pragma once
// ScoreManager: the money (gameScore), the permanent score and the level score, all
// shared float variables that notify their listeners on every change.
#include "engine/core/Event.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/FloatVariable.h"
#include "game/core/ManagerBase.h"

namespace KovrenEssential {

struct CoreSaveData;

class ScoreManager : public KovrenCore::ManagerBase {
public:
    // Design time: the same money and permanent-score assets as the game manager's.
    KovrenCore::FloatVariable* gameScore = nullptr;
    KovrenCore::FloatVariable* permanentScore = nullptr;
    KovrenCore::FloatVariable* levelScore = nullptr;

    Engine::Event<> OnScoreIncreased;
    Engine::Event<> OnScoreDecreased;

    KovrenCore::FloatVariable* GameScore() const { return gameScore; }
    KovrenCore::FloatVariable* LevelScore() const { return levelScore; }
    KovrenCore::FloatVariable* PermanentScore() const { return permanentScore; }
    float TempLevelScore() const { return _tempLevelScore; }
    bool IsDoubleIncomeActive() const { return _isDoubleIncomeActive; }

    void Construct() override;
    void StartInitialization() override;
    void EndInitialization() override;
    void OnDisable() override;

    void SetScore(float value);
    void SetPermanentScore(float value);
    void IncreaseScore(float value);
    void DecreaseScore(float value);
    void ResetLevelScore();
    void SetDoubleIncome(bool active) { _isDoubleIncomeActive = active; }

private:
    CoreSaveData* _coreSaveData = nullptr;
    float _tempLevelScore = 0;
    bool _isDoubleIncomeActive = false;
};

class ScoreManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;
};

}  // namespace KovrenEssential
