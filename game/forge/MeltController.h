#pragma once
// MeltController: the bowl and the three swords of the melt cinematic. On release it takes
// the last melted sword away and lowers the lava; on the melt it fires the bowl up, raises
// the lava over its start time and builds the swords the cinematic shows (the melted sword,
// a decoy and the lava sword whose parts the timeline animates by name), then plays the
// cinematic under the melt camera. The cinematic ends in FinishSequence; half a second
// after the runner opens, everything is reset for the next visit.
//
// The swords here are for show: they take no part in the run.
#include <utility>
#include <vector>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenCore {
class OnMeltButtonClickedREvent;
class OnOreEnterSlotREvent;
class OnOreExitSlotREvent;
class OnReleaseButtonClickedREvent;
class OnRunnerOpenedREvent;
}  // namespace KovrenCore

namespace KovrenGame {

class DirectorCameraController;
class DirectorMaterialController;
class SwordBase;
class SwordPartsContainerData;

class MeltController : public Engine::Behaviour {
public:
    // The camera blends into the melt view over this long.
    static constexpr float kCinematicBlendTime = 0.5f;
    // The cinematic is reset this long after the runner opens.
    static constexpr float kResetDelay = 0.5f;
    // The lava sword's parts carry the lava look in these blend shapes.
    static constexpr int kLavaBlendShapes[] = {3, 4};
    // The names the cinematic's tracks and bindings find.
    static constexpr const char* LavaSwordName = "SwordBase";
    static constexpr const char* MeltedSwordBinding = "MeltedSword";
    static constexpr const char* FakeSwordBinding = "FakeSword";
    static constexpr const char* LavaSwordBinding = "LavaSword";
    static constexpr const char* DirectorCameraBinding = "DirectorCamera";

    // Design time.
    Engine::Prefab<SwordBase> swordTemplate;
    Engine::Ref<Engine::PlayableDirector> director;
    SwordPartsContainerData* defaultSwordPartContainerData = nullptr;
    Engine::Ref<Engine::SkinnedMeshRenderer> bowlLavaSkinnedRenderer;
    Engine::Material* lavaMaterial = nullptr;
    Engine::Material* fakeMaterial = nullptr;
    Engine::Material* heatMaterial = nullptr;
    Engine::Ref<Engine::Transform> swordSpawnRoot;
    Engine::Ref<Engine::Transform> swordFakeRoot;
    Engine::Ref<Engine::Transform> swordLavaRoot;
    Engine::Ref<Engine::GameObject> lavaRoot;
    Engine::Ref<Engine::ParticleSystem> lowFireParticle;
    Engine::Ref<Engine::ParticleSystem> highFireParticle;
    Engine::Ref<DirectorCameraController> directorCameraController;
    Engine::Ref<DirectorMaterialController> directorMaterialController;
    Engine::Vector3 lavaDownVector{0, 0, 0};

    SwordBase* MeltedSword() const { return _meltedSword.Get(); }
    SwordBase* OriginalSword() const { return _meltedSword.Get(); }
    SwordBase* FakeSword() const { return _fakeSword.Get(); }
    SwordBase* LavaSword() const { return _lavaSword.Get(); }
    // The parts the filled slots define, in the order they entered.
    const std::vector<std::pair<SwordPartsType, int>>& SwordPartLevels() const { return _tempSwordPartLevelDict; }

    void Awake() override;

    // The cinematic's signals.
    void PlayDirector();
    void SetRenderer();
    void FinishSequence();
    void Fade() {}

    void SetTimelineSwords();

private:
    void OnRelease(const KovrenCore::OnReleaseButtonClickedREvent& record);
    void OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent& record);
    void OnRunnerOpened(const KovrenCore::OnRunnerOpenedREvent& record);
    void OnOreEntered(const KovrenCore::OnOreEnterSlotREvent& record);
    void OnOreExited(const KovrenCore::OnOreExitSlotREvent& record);
    void BindDirector();
    // A sword for show under `root`, built from the slots' parts (or the defaults).
    SwordBase& BuildShowSword(Engine::Transform* root, bool announce);
    void ResetCinematic();
    void SetLavaBlend(float weight);

    std::vector<std::pair<SwordPartsType, int>> _tempSwordPartLevelDict;
    Engine::Ref<SwordBase> _meltedSword;
    Engine::Ref<SwordBase> _fakeSword;
    Engine::Ref<SwordBase> _lavaSword;
};

}  // namespace KovrenGame
