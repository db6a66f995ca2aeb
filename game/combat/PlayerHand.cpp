/*
 * Turns game events into animator layer weights, animator flags, bone motion and camera states.
 * Awake sets the starting pose and subscribes; from then on the event handlers drive the hand,
 * alongside the public stance and cut methods. A pattern cut runs from a trigger through a short
 * delay to OpenVerticalCut, which fades layers with BlendLayers, and ClosePattenCut fades them
 * back. _patternCutActive links these steps with the others: while it is set, stuns are ignored
 * and a revive opens the cut again.
 */
#include "game/combat/PlayerHand.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"

namespace KovrenGame {
namespace {

// Indexed by the numeric value of SwingTypes, so the order here must follow the enum, and each
// text must match a layer name in the animator.
constexpr const char* kStanceLayers[] = {"Default", "Quick", "Penetrating", "Boomerang"};
constexpr float kPatternCutDelay = 0.1f;
constexpr float kParticleStopDelay = 0.4f;
constexpr float kFastMuscleSpeed = 999;
constexpr float kHighScoreTrailDelay = 0.3f;
constexpr float kStabDelay = 1;

// A value outside the table gives "Default". A negative one does too, because the cast to size_t
// makes it very large.
const char* StanceLayer(SwingTypes type) {
    const auto index = static_cast<size_t>(type);
    return index < std::size(kStanceLayers) ? kStanceLayers[index] : kStanceLayers[0];
}

StateDrivenCameraManager* CameraManager() { return KovrenCore::Singleton::Get<StateDrivenCameraManager>().Get(); }

}  // namespace

// The swerve layer starts at full weight and the vertical bones start off, which is the state an
// ordinary sector expects. Without a camera manager or a playerHolder the bonus camera keeps its
// own targets.
void PlayerHand::Awake() {
    SetBones(verticalBones.Get(), false);
    Subscribe();
    SetLayerWeight(kSwerveSliceLayer, 1);
    if (StateDrivenCameraManager* cameras = CameraManager(); cameras && playerHolder) {
        cameras->ChangeCameraFollow(KovrenCameraState::Bonus, playerHolder.Get());
        cameras->ChangeCameraLookAt(KovrenCameraState::Bonus, playerHolder.Get());
    }
}

// A protection of 0 leaves the first stance open to change at once.
void PlayerHand::Start() { ChangeSwingType(swingType, 0); }

void PlayerHand::OnDisable() {
    _impactSeq.Kill();
    _impactSeq = {};
}

// The subscriptions last from Awake to here, not from enable to disable, so a disabled hand still
// reacts to events.
void PlayerHand::OnDestroy() {
    for (Engine::Subscription& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
}

void PlayerHand::Subscribe() {
    using KovrenCore::ReactiveMessageHelper;
    // Handlers and delayed calls capture this Ref instead of a bare pointer and test it first,
    // since they may run after the hand is gone.
    const Engine::Ref<PlayerHand> self(this);
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::SwordBuiltREvent>().Subscribe([self](const auto& e) {
        if (self && e.Sword()) self->TakeSword(*e.Sword());
    }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnSwordRefreshed>().Subscribe([self](const auto& e) {
        if (self && e.Sword()) self->TakeSword(*e.Sword());
    }));
    // The animator stays off after a break until TakeSword turns it on for the next sword.
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::PlayerSwordBrokenREvent>().Subscribe([self](const auto&) {
        if (self && self->handAnimator) self->handAnimator->SetEnabled(false);
    }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::SwordDurabilityFinishedREvent>().Subscribe([self](const auto&) {
        if (self && self->handAnimator) self->handAnimator->SetBool(kHighScoreParameter, false);
    }));
    // Puts back the layer weights of Awake, whatever the previous run left behind.
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe([self](const auto&) {
        if (!self) return;
        self->SetLayerWeight(kVerticalSliceLayer, 0);
        self->SetLayerWeight(kSwerveSliceLayer, 1);
    }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStunnedREvent>().Subscribe([self](const auto& e) {
        if (self) self->Stun(e.Duration());
    }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetHitREvent>().Subscribe([self](const auto&) {
        if (self) self->ShakeOnImpact();
    }));
    // With no sector reader both answers are false, and the sector is handled as an ordinary one.
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorSpawnedREvent>().Subscribe([self](const auto& e) {
        if (!self) return;
        ISectorReader* sectors = KovrenCore::Singleton::Get<CombatLinks>().SectorReader();
        const bool vertical = sectors && sectors->IsVerticalSlice(e.Sector());
        const bool bonus = sectors && sectors->SectorTypeOf(e.Sector()) == SectorTypes::Bonus;
        self->OnSectorSpawned(vertical, bonus);
    }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnBossBattleStartedREvent>().Subscribe([self](const auto&) {
        if (!self) return;
        if (self->bonusTrail) self->bonusTrail->GetGameObject().SetActive(false);
        self->SetBones(self->mainBones.Get(), true);
        self->SetBones(self->verticalBones.Get(), false);
        if (Engine::Animator* animator = self->handAnimator.Get()) {
            animator->SetBool(kSwerveBonusParameter, false);
            animator->SetBool(kVerticalSliceParameter, false);
        }
    }));
    // The bonus form of the cut changes neither the camera nor _patternCutActive. Counted from the
    // entry, the trail starts after 0.3 s and onStab fires after 1 s.
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::ChunkHighScoreEnterREvent>().Subscribe([self](const auto&) {
        if (!self) return;
        if (self->bonusTrail) self->bonusTrail->GetGameObject().SetActive(false);
        self->OpenPatternCutForBonus();
        if (self->handAnimator) self->handAnimator->SetBool(kHighScoreParameter, true);
        self->Invoke("HighScoreTrail", kHighScoreTrailDelay, [self] {
            if (self && self->highScoreTrailParticle) self->highScoreTrailParticle->Play();
        });
        self->Invoke("Stab", kStabDelay, [self] {
            if (self) self->onStab.Invoke();
        });
    }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([self](const auto&) {
        if (self && self->highScoreTrailParticle) self->highScoreTrailParticle->Stop();
    }));
    // The power part's collider is off from here until the player trigger or the exit trigger
    // turns it on again. The raised bone speed lasts until the exit sets it back to 1.
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnPatternCutTriggerEnterREvent>().Subscribe([self](const auto&) {
        if (!self) return;
        if (self->mainBones) self->mainBones->SetSpeed(kFastMuscleSpeed);
        self->SetPowerPartCollider(false);
        self->Invoke("OpenPatternCut", kPatternCutDelay, [self] {
            if (self) self->OpenPatternCut();
        });
    }));
    _subscriptions.push_back(
        ReactiveMessageHelper::OnEvent<KovrenCore::OnPatternCutPlayerTriggerEnterREvent>().Subscribe([self](const auto&) {
            if (!self) return;
            if (self->verticalCutParticle) self->verticalCutParticle->Play(true);
            self->SetPowerPartCollider(true);
        }));
    // The two delays are nested: the cut closes 0.1 s after the exit and its particle stops 0.4 s
    // after that, about 0.5 s in all.
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnPatternCutTriggerExitREvent>().Subscribe([self](const auto&) {
        if (!self) return;
        if (self->mainBones) self->mainBones->SetSpeed(1);
        self->SetPowerPartCollider(true);
        self->Invoke("ClosePatternCut", kPatternCutDelay, [self] {
            if (!self) return;
            self->ClosePattenCut();
            self->Invoke("StopVerticalCutParticle", kParticleStopDelay, [self] {
                if (self && self->verticalCutParticle) self->verticalCutParticle->Stop(true);
            });
        });
    }));
    // Waits a frame, then rebinds the animator. A revive in the middle of a pattern cut must set
    // up the vertical flag, layers and camera again after that rebind.
    _subscriptions.push_back(
        ReactiveMessageHelper::OnEvent<KovrenCore::OnPlayerRevivedREvent>().DelayFrame(1).Subscribe([self](const auto&) {
            if (!self) return;
            if (self->handAnimator) self->handAnimator->Rebind();
            if (self->_patternCutActive) self->OpenPatternCut();
        }));
}

void PlayerHand::StartSwingLoop() {
    if (!useSwerveSlice && handAnimator) handAnimator->SetBool(kSwingingParameter, true);
}

void PlayerHand::StopSwingLoop() {
    if (!useSwerveSlice && handAnimator) handAnimator->SetBool(kSwingingParameter, false);
}

void PlayerHand::PlayHandIdle() {
    if (!useSwerveSlice) SetLayerWeight(kHandLayer, 1);
}

void PlayerHand::PlayIdle() {
    if (!useSwerveSlice && handAnimator) handAnimator->SetTrigger(kIdleTrigger);
}

// A refused change does nothing at all: no restart, no weights, no event. With a protection of 2,
// for example, further calls are dropped for 2 s, including the one TakeSword makes for a new
// sword.
void PlayerHand::ChangeSwingType(SwingTypes targetType, float changeProtection) {
    if (_isChangingProtected || useSwerveSlice) return;
    if (changeProtection > 0) {
        _isChangingProtected = true;
        Invoke("ChangeProtection", changeProtection, [self = Engine::Ref<PlayerHand>(this)] {
            if (self) self->_isChangingProtected = false;
        });
    }
    _currentSwingType = targetType;
    SetLayerWeight(kHandLayer, 0);
    // Restarting the animator starts the new stance's swing from its beginning.
    if (handAnimator) {
        handAnimator->SetEnabled(false);
        Invoke("RestartAnimator", kAnimatorRestartDelay, [self = Engine::Ref<PlayerHand>(this)] {
            if (self && self->handAnimator) self->handAnimator->SetEnabled(true);
        });
    }
    // Writes all the stance layers, so the former stance falls to 0 in the same pass that raises
    // the new one to 1.
    for (size_t i = 0; i < std::size(kStanceLayers); ++i)
        SetLayerWeight(kStanceLayers[i], static_cast<size_t>(_currentSwingType) == i ? 1.0f : 0.0f);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnSwingTypeChangedREvent(StanceLayer(_currentSwingType)));
}

void PlayerHand::OpenPatternCut() { OpenVerticalCut(true); }
void PlayerHand::OpenPatternCutForBonus() { OpenVerticalCut(false); }

// Shared by both kinds of vertical cut; only a pattern cut sets the flag and moves the camera.
void PlayerHand::OpenVerticalCut(bool patternCut) {
    SetBones(mainBones.Get(), false);
    if (patternCut) _patternCutActive = true;
    if (handAnimator) {
        // The rebind comes before the flag is set, so that the flag is written to the freshly
        // bound animator.
        handAnimator->Rebind();
        handAnimator->SetBool(kVerticalSliceParameter, true);
    }
    BlendLayers(kSwerveSliceLayer, kVerticalSliceLayer, true);
    if (patternCut)
        if (StateDrivenCameraManager* cameras = CameraManager()) cameras->ChangeCameraState(KovrenCameraState::Bonus);
}

// Undoes OpenVerticalCut with the two layers swapped. The camera returns to Preparing only while a
// sword is held; otherwise its state is left alone.
void PlayerHand::ClosePattenCut() {
    SetBones(mainBones.Get(), true);
    _patternCutActive = false;
    if (handAnimator) handAnimator->SetBool(kVerticalSliceParameter, false);
    BlendLayers(kVerticalSliceLayer, kSwerveSliceLayer, false);
    if (HeldSword())
        if (StateDrivenCameraManager* cameras = CameraManager()) cameras->ChangeCameraState(KovrenCameraState::Preparing);
}

// Runs two tweens side by side over 0.2 s, one weight from 1 to 0 and the other from 0 to 1. They
// start from these fixed values, not from the current weights, so a layer that stands elsewhere
// jumps first. The callbacks keep the name pointers, so pass only strings that outlive the fade,
// such as the class constants.
void PlayerHand::BlendLayers(const char* fadingOut, const char* fadingIn, bool announceVerticalSlice) {
    const Engine::Ref<PlayerHand> self(this);
    Engine::Tweens::Float(1, 0, kLayerBlendDuration, [self, fadingOut](float w) {
        if (self) self->SetLayerWeight(fadingOut, w);
    });
    auto fadeIn = Engine::Tweens::Float(0, 1, kLayerBlendDuration, [self, fadingIn](float w) {
        if (self) self->SetLayerWeight(fadingIn, w);
    });
    // The event fires as the fade-in begins, not when the layer has reached full weight.
    if (announceVerticalSlice)
        fadeIn.OnStart([self] {
            if (self) self->onVerticalSliceEnter.Invoke();
        });
}

// A hit during a running shake is ignored; otherwise y0 would be read from a raised position and
// the hand would settle there.
void PlayerHand::ShakeOnImpact() {
    if (_impactSeq.IsActive() || !swingRoot || !impactRoot) return;
    // Brings the angle into 0 to 360, as fmod keeps the sign: -2 becomes 358. The test below then
    // measures the distance to 0 from both sides. With a threshold of 3, 358 is 2 degrees away and
    // shakes, while 90 does not.
    float a = std::fmod(swingRoot->LocalEulerAngles().y, 360.0f);
    if (a < 0) a += 360;
    if (!(impactSwingThreshold >= std::abs(a) || impactSwingThreshold >= std::abs(360 - a))) return;
    Engine::Transform& root = *impactRoot;
    const float y0 = root.LocalPosition().y;
    // Four equal legs, up, down, up, down: a duration of 0.2 s gives 0.05 s each.
    const float step = impactDuration * 0.25f;
    _impactSeq = Engine::Tweens::Sequence()
                     .Append(Engine::Tweens::DOLocalMoveY(root, y0 + impactForce, step))
                     .Append(Engine::Tweens::DOLocalMoveY(root, y0, step))
                     .Append(Engine::Tweens::DOLocalMoveY(root, y0 + impactForce, step))
                     .Append(Engine::Tweens::DOLocalMoveY(root, y0, step));
    // Writes the rest height exactly and keeps x and z as they are by then. Clearing the handle
    // lets the next hit shake again.
    _impactSeq.OnComplete([self = Engine::Ref<PlayerHand>(this), y0] {
        if (!self) return;
        if (self->impactRoot) {
            Engine::Vector3 position = self->impactRoot->LocalPosition();
            position.y = y0;
            self->impactRoot->SetLocalPosition(position);
        }
        self->_impactSeq = {};
    });
}

// Swaps the covered layer for the stun layer and swaps them back after `duration`. The callback
// captures the covered layer's name, so the end restores the same layer the start hid.
void PlayerHand::Stun(float duration) {
    if (_patternCutActive) return;
    // The stance set at design time, which is the layer the stun covers.
    const char* covered = useSwerveSlice ? kSwerveSliceLayer : StanceLayer(swingType);
    SetLayerWeight(covered, 0);
    SetLayerWeight(kStunLayer, 1);
    if (handAnimator) handAnimator->SetTrigger(kStunTrigger);
    Invoke("StunEnd", duration, [self = Engine::Ref<PlayerHand>(this), covered] {
        if (!self) return;
        self->SetLayerWeight(covered, 1);
        self->SetLayerWeight(kStunLayer, 0);
    });
}

// The animator is enabled first because a break turned it off. Outside swerve mode, reapplying the
// current stance then restarts the swing for the new sword, unless a change protection is running.
void PlayerHand::TakeSword(SwordBase& sword) {
    if (handAnimator) {
        handAnimator->SetEnabled(true);
        handAnimator->SetFloat(kSliceSpeedParameter, sword.Speed());
    }
    _swordSpeed = sword.Speed();
    ChangeSwingType(_currentSwingType, 0);
}

// Both branches leave the vertical layer at 0; its weight rises only when a cut opens through
// BlendLayers. A vertical sector takes precedence over a bonus one for bones and flags, while the
// trail follows `bonus` in either case.
void PlayerHand::OnSectorSpawned(bool verticalSlice, bool bonus) {
    Engine::Animator* animator = handAnimator.Get();
    if (verticalSlice) {
        SetBones(mainBones.Get(), false);
        SetBones(verticalBones.Get(), true);
        if (animator) animator->SetBool(kVerticalSliceParameter, true);
        SetLayerWeight(kVerticalSliceLayer, 0);
    } else {
        SetLayerWeight(kVerticalSliceLayer, 0);
        SetBones(mainBones.Get(), true);
        SetBones(verticalBones.Get(), false);
        // In a bonus sector both bone motions end up off.
        if (bonus) SetBones(mainBones.Get(), false);
        if (animator) {
            animator->SetBool(kSwerveBonusParameter, bonus);
            animator->SetBool(kVerticalSliceParameter, false);
        }
    }
    if (bonusTrail) bonusTrail->GetGameObject().SetActive(bonus);
}

// Without a sword this does nothing, and empty entries, other part types and parts without a
// collider are passed over.
void PlayerHand::SetPowerPartCollider(bool enabled) {
    SwordBase* sword = HeldSword();
    if (!sword) return;
    for (const auto& part : sword->SpawnedParts())
        if (part && part->SwordPartType() == SwordPartsType::Power && part->col) part->col->SetEnabled(enabled);
}

void PlayerHand::SetLayerWeight(const char* layer, float weight) {
    if (!handAnimator) return;
    // A negative index means the animator has no such layer, and the call is dropped.
    const int index = handAnimator->GetLayerIndex(layer);
    if (index >= 0) handAnimator->SetLayerWeight(index, weight);
}

void PlayerHand::SetBones(Engine::BoneMotion* bones, bool enabled) {
    if (bones) bones->SetEnabled(enabled);
}

// Looks the player up on each call instead of keeping the sword, so a remelted sword is found at
// once. The result is null when there is no player above the hand or it holds no sword.
SwordBase* PlayerHand::HeldSword() const {
    const Player* player = GetGameObject().GetComponentInParent<Player>();
    return player ? player->MeltedSword() : nullptr;
}

}  // namespace KovrenGame
