/*
 * Turns bus events into the life of the player's sword: melting it, breaking it, and starting,
 * stopping or reviving the run. Ore slot events only record part levels, which the next MeltSword
 * reads. BreakSword and RevivePlayer work as a pair around _isBroken: the first acts only while it
 * is clear, the second only while it is set. A broken sword's parts are kept in the _last handles
 * until DestroySword removes them.
 */
#include "game/combat/Player.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/util/MathUtil.h"
#include "game/analytics/PublisherEvents.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/CombatLinks.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/state.h"
#include "game/core/events/ui.h"
#include "game/feedback/PlayFx.h"
#include "game/state/GameManager.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;

void Player::Awake() {
    _instanceId = GetGameObject().GetInstanceID();
    // Subscribing here and not in OnEnable keeps a player that is switched off and on from
    // handling each event twice.
    Subscribe();
}

void Player::OnEnable() { KovrenCore::KovrenObjectHelper::AddObj<Player>(*this); }

void Player::OnDisable() { KovrenCore::KovrenObjectHelper::RemoveObj<Player>(*this); }

void Player::Subscribe() {
    // A subscription outlives a destroyed player until the bus is cleared, so every handler
    // holds the player by handle.
    Engine::Ref<Player> self(this);
    // Worn-out durability and the melt door both end the run. If both arrive, _isBroken lets only
    // the first one break the sword and report the failed level.
    ReactiveMessageHelper::OnEvent<KovrenCore::SwordDurabilityFinishedREvent>().Subscribe(
        [self](const KovrenCore::SwordDurabilityFinishedREvent&) {
            if (self) self->EndRun();
        });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnMeltDoorTriggeredREvent>().Subscribe([self](const KovrenCore::OnMeltDoorTriggeredREvent&) {
        if (self) self->EndRun();
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnMergeAreaOpenedREvent>().Subscribe([self](const KovrenCore::OnMergeAreaOpenedREvent&) {
        if (self) self->DestroySword();
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe([self](const KovrenCore::OnRunnerOpenedREvent& e) {
        if (!self) return;
        // The UI shell's fader runs its fade-in-out here once the shell exists.
        Engine::Tweens::DelayedCall(e.FadeDelay(), [self] {
            if (!self) return;
            // Cleared along with the new sword; while it stays set, BreakSword would ignore the
            // end of the next run.
            self->_isBroken = false;
            self->MeltDefaultSword();
        });
    });
    // Part levels that slot events record during the two frames of delay still go into this sword.
    ReactiveMessageHelper::OnEvent<KovrenCore::OnOreLoadedFromSaveREvent>().DelayFrame(2).Subscribe(
        [self](const KovrenCore::OnOreLoadedFromSaveREvent&) {
            if (self) self->MeltDefaultSword();
        });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnOreEnterSlotREvent>().Subscribe([self](const KovrenCore::OnOreEnterSlotREvent& e) {
        IOreSlotReader* slots = Singleton::Get<CombatLinks>().OreSlotReader();
        if (!self || !slots || !e.Slot()) return;
        // An empty slot gives no level and records nothing. The sword in hand stays as it is until
        // the next melt.
        if (const auto level = slots->CurrentOreLevelOf(e.Slot())) self->AddSwordPart(slots->PartTypeOf(e.Slot()), *level);
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnOreExitSlotREvent>().Subscribe([self](const KovrenCore::OnOreExitSlotREvent& e) {
        IOreSlotReader* slots = Singleton::Get<CombatLinks>().OreSlotReader();
        if (self && slots && e.Slot()) self->RemoveSwordPart(slots->PartTypeOf(e.Slot()));
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnFirstTouchREvent>().Subscribe([self](const KovrenCore::OnFirstTouchREvent&) {
        if (self) self->StartPlayer();
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorSpawnedREvent>().Subscribe([self](const KovrenCore::OnSectorSpawnedREvent& e) {
        ISectorReader* sectors = Singleton::Get<CombatLinks>().SectorReader();
        auto cameras = Singleton::Get<StateDrivenCameraManager>();
        if (!self || !sectors || !e.Sector() || !cameras) return;
        if (sectors->IsVerticalSlice(e.Sector()))
            cameras->ChangeCameraState(KovrenCameraState::BeforeBonus);
        else
            cameras->ChangeForcedCameraState(KovrenCameraState::Preparing, nullptr, true);
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnBossBattleStartedREvent>().Subscribe([self](const KovrenCore::OnBossBattleStartedREvent&) {
        ISectorReader* sectors = Singleton::Get<CombatLinks>().SectorReader();
        auto cameras = Singleton::Get<StateDrivenCameraManager>();
        // An empty sector type compares unequal to Bonus, so the camera stays as it is when no
        // sector is on the track.
        if (self && sectors && cameras && sectors->CurrentSectorType() == SectorTypes::Bonus)
            cameras->ChangeCameraState(KovrenCameraState::Game);
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStunnedREvent>().Subscribe([self](const KovrenCore::PlayerStunnedREvent& e) {
        if (!self) return;
        // This ends the stun that StunPlayer began; the flag is cleared nowhere else here, so the
        // published duration decides when the next stun can land.
        Engine::Tweens::DelayedCall(e.Duration(), [self] {
            if (self) self->_isStunned = false;
        });
    });
}

// --- part levels --------------------------------------------------------------------

void Player::AddSwordPart(SwordPartsType type, int level) {
    // The first level recorded for a type stays: adding level 3 and then 5 keeps 3 until
    // RemoveSwordPart clears the type.
    const bool known = std::any_of(_tempSwordPartLevelDict.begin(), _tempSwordPartLevelDict.end(),
                                   [type](const auto& entry) { return entry.first == type; });
    if (!known) _tempSwordPartLevelDict.emplace_back(type, level);
}

void Player::RemoveSwordPart(SwordPartsType type) {
    std::erase_if(_tempSwordPartLevelDict, [type](const auto& entry) { return entry.first == type; });
}

// --- the sword ----------------------------------------------------------------------

// A sword on its way out stops listening at once (it would otherwise still wear and heat on
// hits until its destruction at the end of the frame).
void Player::RetireSword(SwordBase& sword) {
    sword.GetGameObject().SetActive(false);
    Engine::Destroy(sword.GetGameObject());
}

void Player::MeltSword(const std::vector<SwordPartDataBase*>& targetParts) {
    // The old sword goes before the template check, so without a template the player ends up with
    // no sword and an empty handle.
    if (_meltedSword) RetireSword(*_meltedSword);
    _meltedSword.Reset();
    if (!swordTemplate) return;
    // Without a hand or its spawn root the sword hangs on the player itself.
    Engine::Transform* parent = playerHand && playerHand->SwordSpawnRoot() ? playerHand->SwordSpawnRoot() : &GetTransform();
    SwordBase& sword = Engine::Instantiate(swordTemplate, parent);
    _meltedSword = Engine::Ref<SwordBase>(sword);

    std::vector<std::pair<SwordPartsType, int>> pairs;
    for (const auto& [type, level] : _tempSwordPartLevelDict)
        pairs.emplace_back(type, Engine::Mathf::Clamp(level, 0, SwordBase::kMaxPartLevel));
    // Recorded forge parts replace the given list as a whole; the two are not mixed. One recorded
    // part is enough for targetParts to be ignored.
    if (!pairs.empty())
        sword.BuildSword(pairs, false);
    else
        sword.BuildSword(targetParts, false);
    // Published last, so listeners receive a sword that is already built.
    ReactiveMessageHelper::Publish(KovrenCore::PlayerSwordMeltedREvent(_meltedSword));
}

// Without default data the list is empty, but a sword is still made, from the recorded forge parts
// if there are any.
void Player::MeltDefaultSword() {
    static const std::vector<SwordPartDataBase*> none;
    MeltSword(defaultSwordPartContainerData ? defaultSwordPartContainerData->SwordPartDataList() : none);
}

// Removes the parts left from the last broken sword, not the sword in hand. Parts already gone are
// skipped.
void Player::DestroySword() {
    for (Engine::Ref<SwordPartBase>* part : {&_lastDurabilityPart, &_lastPowerPart, &_lastSpeedPart})
        if (*part) Engine::Destroy((*part)->GetGameObject());
}

void Player::EndRun() {
    BreakSword(false);
    StopPlayer();
}

// With doNotBreak the sword, its parts and the hand stay untouched, but the level is still
// reported as failed and the broken event still follows.
void Player::BreakSword(bool doNotBreak) {
    if (_isBroken) return;
    _isBroken = true;
    if (!doNotBreak) {
        if (SwordBase* sword = _meltedSword.Get()) {
            _lastPowerPart = sword->GetSwordPart(SwordPartsType::Power);
            if (_lastPowerPart) _lastPowerPart->Break();
            Engine::Transform* swordParent = sword->GetTransform().Parent();
            _lastDurabilityPart = sword->GetSwordPart(SwordPartsType::Durability);
            _lastSpeedPart = sword->GetSwordPart(SwordPartsType::Speed);
            // These two parts move up to the sword's parent before RetireSword, which would
            // otherwise hide and destroy them with the sword.
            for (const Engine::Ref<SwordPartBase>& part : {_lastDurabilityPart, _lastSpeedPart})
                if (part) part->GetTransform().SetParent(swordParent, true);
            RetireSword(*sword);
        }
        PlayFx::SwordDrop(false);
        if (playerHand) playerHand->PlayHandIdle();
    }
    if (Singleton::Get<KovrenEssential::GameManager>()) {
        // Read once, so the failure and the new start carry the same level number.
        const int32_t levelNumber = PublisherEvents::LevelNumber();
        PublisherEvents::LevelFailed(levelNumber);
        PublisherEvents::LevelStarted(levelNumber);
    }
    // Captures nothing of the player, so the event goes out even if the player is destroyed during
    // the delay.
    Engine::Tweens::DelayedCall(kBrokenEventDelay, [] { ReactiveMessageHelper::Publish(KovrenCore::PlayerSwordBrokenREvent{}); });
}

// --- run, stun, revive --------------------------------------------------------------

void Player::StartPlayer() {
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStartedREvent{});
    if (playerHand) playerHand->StartSwingLoop();
}

void Player::StopPlayer() { ReactiveMessageHelper::Publish(KovrenCore::PlayerStoppedREvent{}); }

void Player::StunPlayer(float stunValue, float stunDuration) {
    // A stun during a stun is dropped; it neither extends nor restarts the running one.
    if (_isStunned) return;
    _isStunned = true;
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStunnedREvent(stunDuration, stunValue));
}

void Player::RevivePlayer(float healthPercent) {
    if (!_isBroken) return;
    DestroySword();
    // Cleared before the wear below, so that a sword worn out by it can still end the run through
    // BreakSword.
    _isBroken = false;
    MeltDefaultSword();
    if (SwordBase* sword = _meltedSword.Get()) {
        // A healthPercent of 100 or more gives 0 and leaves the new sword unworn; lower values
        // take a growing share of its durability, at most all of it.
        const float f = Engine::Mathf::Clamp((100.0f - healthPercent) / kReviveWearDivisor, 0.0f, 1.0f);
        sword->DecreaseDurability(sword->Durability() * f);
    }
    StartPlayer();
    ReactiveMessageHelper::Publish(KovrenCore::OnPlayerRevivedREvent{});
}

void Player::BoostMushroom() {
    if (_isMushroomBoosted) return;
    _isMushroomBoosted = true;
    _mushroomSeq.Kill();
    _mushroomSeq = Engine::Tweens::Sequence();
}

}  // namespace KovrenGame
