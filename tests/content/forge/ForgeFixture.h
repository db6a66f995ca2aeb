#pragma once
// ForgeFixture: the real game scene with a save of the fixture's choosing, opened on the
// forge the way the end of a run opens it, and driven by the finger over the forge camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/forge/ForgeData.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/ui.h"
#include "game/forge/MergeController.h"
#include "game/forge/MergeUI.h"
#include "game/forge/OreBase.h"
#include "game/forge/OreController.h"
#include "game/forge/SwordPartOreSlot.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/SaveData.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"
#include "support/ContentFixture.h"
#include "support/MathExpect.h"

namespace KovrenTesting {

class ForgeFixture : public ContentFixture {
protected:
    // A returning player: the tutorial done and `money` to spend, unless the test wrote
    // saves of its own first.
    void WriteCoreSave(float money = 100, bool tutorialComplete = true) {
        KovrenEssential::CoreSaveData core;
        core.IsTutorialComplete = tutorialComplete;
        core.Score = money;
        core.PermanentScore = money;
        KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::CorePath).Save(core);
    }
    void WriteOreSave(const KovrenEssential::OreSaveData& ore) {
        KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::OrePath).Save(ore);
    }
    std::unique_ptr<KovrenEssential::OreSaveData> ReadOreFile() {
        return KovrenEssential::LocalDiskSaveManager(KovrenEssential::SavePathHelper::OrePath).Load<KovrenEssential::OreSaveData>();
    }

    // Loads the game scene and lets the start-up settle (the slots refilled, the ores on the table).
    void StartGame() {
        LoadGameScene();
        StepSeconds(1.5);
    }
    // What the end of a run does: the forge opens and the camera turns to it. The run left
    // the game in play, so a press on the table does not start another.
    void OpenForge() {
        if (auto* state = KovrenEssential::GameStateHandler::Instance()) state->ChangeGameState(KovrenEssential::GameState::InGame);
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMergeAreaOpenedREvent{});
        if (auto cameras = KovrenCore::Singleton::Get<KovrenGame::StateDrivenCameraManager>())
            cameras->ChangeCameraState(KovrenGame::KovrenCameraState::Special1);
    }
    // Opens the forge and waits until the view has arrived and the ores lie still.
    void OpenForgeAndSettle() {
        OpenForge();
        StepSeconds(2);
    }

    KovrenGame::OreController& Controller() { return *KovrenCore::Singleton::Get<KovrenGame::OreController>(); }
    KovrenGame::MergeUI& Panel() { return *KovrenCore::Singleton::Get<KovrenGame::MergeUI>(); }
    KovrenEssential::GameManager& Game() { return *KovrenCore::Singleton::Get<KovrenEssential::GameManager>(); }
    float Money() { return KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>()->GameScore()->Value(); }
    void SetMoney(float money) { KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>()->SetScore(money); }

    std::vector<KovrenGame::OreBase*> Ores(int level = 0) {
        std::vector<KovrenGame::OreBase*> out;
        for (const auto& ore : Controller().SpawnedOreList())
            if (ore && (level == 0 || ore->OreLevel() == level)) out.push_back(ore.Get());
        return out;
    }
    std::vector<KovrenGame::OreBase*> LooseOres(int level) {
        std::vector<KovrenGame::OreBase*> out;
        for (KovrenGame::OreBase* ore : Ores(level))
            if (!ore->SnappedOreSlot()) out.push_back(ore);
        return out;
    }
    KovrenGame::SwordPartOreSlot& Slot(KovrenGame::SwordPartsType part) {
        auto merge = KovrenCore::Singleton::Get<KovrenGame::MergeController>();
        for (const auto& slot : merge->OreSlotList())
            if (auto* partSlot = dynamic_cast<KovrenGame::SwordPartOreSlot*>(slot.Get()); partSlot && partSlot->SwordPartType() == part)
                return *partSlot;
        throw std::logic_error("the forge has no slot for that part");
    }

    Engine::Vector2 ScreenOf(const Engine::Vector3& world) {
        const Engine::Vector3 point = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    Engine::Vector2 ScreenOf(const Engine::Button& button) {
        const Engine::Rect rect = static_cast<const Engine::RectTransform&>(button.GetTransform()).GetWorldRect();
        return rect.Center();
    }
    // Lays the loose ores out in rows on the table, apart from one another, so a finger on
    // one finds that one.
    void SpreadOres() {
        const Engine::Vector3 origin = KovrenContent::ForgeContentData().forge.origin;
        int placed = 0;
        for (KovrenGame::OreBase* ore : Ores()) {
            if (ore->SnappedOreSlot()) continue;
            const int column = placed % 5, row = placed / 5;  // rows of five
            const Engine::Vector3 spot(-2.0f + 1.0f * static_cast<float>(column), 1.6f, 0.2f + 0.9f * static_cast<float>(row));
            if (Engine::Rigidbody* body = ore->Rb()) body->SetVelocity({0, 0, 0});
            ore->GetTransform().SetPosition(origin + spot);
            ++placed;
        }
        StepSeconds(0.5);
    }
    // Drags `ore` to the screen point over `to` and lets go; returns once it was dropped.
    void Drag(const KovrenGame::OreBase& ore, const Engine::Vector3& to, int moveFrames = 12) {
        StepThrough(ScriptDrag(ScreenOf(ore.GetTransform().Position()), ScreenOf(to), moveFrames));
    }
    // The effect clips played so far, by name.
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const auto& record : GetRuntime().Service<Engine::AudioService>().Null()->Played()) names.push_back(record.clip);
        return names;
    }
    bool Played(const std::string& clip) {
        const auto names = PlayedClips();
        return std::find(names.begin(), names.end(), clip) != names.end();
    }
    void ClearPlayed() { GetRuntime().Service<Engine::AudioService>().Null()->ClearPlayed(); }

    void Press(const Engine::Button& button) { StepThrough(ScriptTap(ScreenOf(button))); }
    // Lifts the finger held down by a drag planned without a release.
    void ScriptedRelease() {
        const int64_t next = Engine::Time::FrameCount() + 1;
        Engine::ScriptedInput::Current().ReleaseAt(next);
        StepThrough(next);
    }
};

}  // namespace KovrenTesting
