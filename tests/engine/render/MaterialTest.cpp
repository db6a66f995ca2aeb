// Material properties and the renderers' shared-versus-instanced materials.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Covers how properties are stored: the constructor's colour is the "_BaseColor" property, which
// GetColor and SetColor use when no name is given. Reading a missing name yields zero or clear
// instead of failing.
TEST(RenderMaterial, NamedPropertiesReadBackAndMissingOnesAreZero) {
    Material m("Heat", ShaderKind::Lit, Color::Red());
    EXPECT_TRUE(m.HasProperty("_BaseColor"));
    EXPECT_EQ(m.GetColor(), Color::Red());
    EXPECT_FALSE(m.HasProperty("_Filler"));
    // HasProperty is what tells a missing property from one set to zero.
    EXPECT_EQ(m.GetFloat("_Filler"), 0.0f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear());

    m.SetFloat("_Filler", 0.2f);
    m.SetFloat("_Filler", -1.0f);
    m.SetColor(Color::Blue());
    EXPECT_TRUE(m.HasProperty("_Filler"));
    EXPECT_EQ(m.GetFloat("_Filler"), -1.0f);
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Blue());
    EXPECT_EQ(m.Floats().size(), 1u);  // set twice, held once

    // A copied material takes over the current values but has its own storage, so changing the
    // copy leaves the source at -1.
    Material copy(m);
    copy.SetFloat("_Filler", 0.5f);
    EXPECT_EQ(copy.GetColor(), Color::Blue());
    EXPECT_EQ(m.GetFloat("_Filler"), -1.0f);
}

class RenderMaterialSlots : public EngineFixture {};

// Two renderers share one material so that the copy made for the first can be checked against the
// second, which must go on using the original.
TEST_F(RenderMaterialSlots, MaterialGetterCopiesOnceAndSharedDoesNot) {
    Material shared("Road");
    auto& a = GameObject::Create("A").AddComponent<MeshRenderer>();
    auto& b = GameObject::Create("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);

    EXPECT_EQ(a.SharedMaterial().Get(), &shared);  // reading shared makes no copy
    // The first call clones the shared material and puts the clone into the slot. From then on
    // SharedMaterial returns the clone too, and further calls return it without copying again.
    Ref<Material> own = a.GetMaterial();
    ASSERT_TRUE(own);
    EXPECT_NE(own.Get(), &shared);
    EXPECT_EQ(own->Name(), "Road (Instance)");
    EXPECT_EQ(a.GetMaterial(), own);  // once per slot
    EXPECT_EQ(a.SharedMaterial(), own);

    // Recolouring the clone must not show on the original, or every renderer sharing it would
    // change colour.
    own->SetColor(Color::Green());
    EXPECT_EQ(shared.GetColor(), Color::White());
    EXPECT_EQ(b.SharedMaterial().Get(), &shared);
}

// The road's colour wave: read the array, replace slot 1, assign it back.
TEST_F(RenderMaterialSlots, ReplacingASlotDropsTheCopyNoSlotHolds) {
    Material side("Side"), oldRoad("OldRoad"), newRoad("NewRoad");
    auto& r = GameObject::Create("Road").AddComponent<MeshRenderer>();
    r.SetSharedMaterials({&side, &oldRoad});

    // Reading the array clones the material in every slot and makes the renderer the owner of the
    // clones.
    std::vector<Ref<Material>> slots = r.Materials();
    ASSERT_EQ(slots.size(), 2u);
    // Kept as Refs, which turn false when their material is destroyed, so the test can see which
    // clone survives.
    const Ref<Material> sideCopy = slots[0], oldCopy = slots[1];
    EXPECT_TRUE(r.OwnsMaterial(sideCopy.Get()) && r.OwnsMaterial(oldCopy.Get()));
    // Changes the local vector only; the renderer sees it through SetMaterials. Slot 0 still holds
    // its own clone and must come through uncopied.
    slots[1] = &newRoad;
    r.SetMaterials(slots);

    EXPECT_EQ(r.SharedMaterials()[1].Get(), &newRoad);
    EXPECT_EQ(r.SharedMaterials()[0], sideCopy);
    EXPECT_TRUE(sideCopy);
    EXPECT_FALSE(oldCopy);  // no slot holds it: gone, not leaked
    EXPECT_EQ(r.MaterialCount(), 2);
}

TEST_F(RenderMaterialSlots, BlendShapeWeightsReadBackAndOutOfRangeIsIgnored) {
    // Three default vertices and one triangle are enough, since only the number of shapes matters
    // here.
    auto mesh = Mesh::Build("Ore", std::vector<MeshVertex>(3), {0, 1, 2});
    mesh->AddBlendShape("Melt");
    mesh->AddBlendShape("Sink");
    auto& skin = GameObject::Create("Ore").AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh.get());
    EXPECT_EQ(skin.BlendShapeCount(), 2);

    // Set in reverse order, so a weight stored by order of arrival instead of by index would be
    // caught.
    skin.SetBlendShapeWeight(1, 100.0f);
    skin.SetBlendShapeWeight(0, 37.5f);
    EXPECT_EQ(skin.GetBlendShapeWeight(0), 37.5f);
    EXPECT_EQ(skin.GetBlendShapeWeight(1), 100.0f);

    // Two shapes make 0 and 1 the valid indices. Index 5 is ignored and reads back as zero, and
    // repeating the mistake adds no second warning.
    skin.SetBlendShapeWeight(5, 50.0f);
    skin.SetBlendShapeWeight(5, 60.0f);
    EXPECT_EQ(skin.GetBlendShapeWeight(5), 0.0f);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);

    skin.SetBlendShapeCount(6);  // content declares the crack shape the mesh does not model
    // With the count raised to six, index 5 is in range and the same call now takes effect.
    skin.SetBlendShapeWeight(5, 60.0f);
    EXPECT_EQ(skin.GetBlendShapeWeight(5), 60.0f);
}

}  // namespace
