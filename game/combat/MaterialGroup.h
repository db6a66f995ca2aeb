#pragma once
// MaterialGroup: when created, draws one material of its list and hands it to every setter
// of the group, so the pieces it groups share one colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Material;
}

namespace KovrenGame {

class RigidMaterialSetter;

class MaterialGroup : public Engine::Behaviour {
public:
    // Design time.
    std::vector<Engine::Ref<Engine::Material>> materialList;
    std::vector<Engine::Ref<RigidMaterialSetter>> setterList;

    // An empty list hands out nothing.
    void Awake() override;
};

}  // namespace KovrenGame
