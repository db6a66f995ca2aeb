#pragma once
// The dressings of a target as its kind's data lists them: a colour drawn for both halves,
// a swell at the first hit, a hit counter over the target that breaks it at its last hit,
// pick-ups bursting out at its death, splinters, shards that take its colour and fly faster
// as it breaks, a glaze that melts as its health falls, a dust trail on the flying top.
#include <string>

namespace Engine {
class Transform;
}

namespace KovrenGame {
class SliceRigid;
class SliceTargetDefault;
}  // namespace KovrenGame

namespace KovrenContent {

struct TargetRecord;

// The palette materials ("Target_<name>_<i>") and the glaze material ("Target_<name>_Glaze").
void RegisterDressingMaterials(const TargetRecord& record);
std::string PaletteMaterialName(const TargetRecord& record, size_t index);

// Puts the kind's dressings on a freshly built target under `parent` (built inside a prefab
// factory). The item burst stands beside the target under `parent`, so its pick-ups keep
// their full time after the target's object is gone.
void DressTarget(const TargetRecord& record, KovrenGame::SliceTargetDefault& target, KovrenGame::SliceRigid& top,
                 KovrenGame::SliceRigid& bottom, Engine::Transform& parent);

}  // namespace KovrenContent
