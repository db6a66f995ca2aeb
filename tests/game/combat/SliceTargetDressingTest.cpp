// The small dressings of targets and props: a fader that removes its object, a blend-shape
// filler that runs once, and a wobbler that never leaves its range.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/SliceTargetDressing.h"
#include "support/EngineFixture.h"

namespace {

// Steps simulated time over live components and reads back what they did to their objects. The
// fader is watched through an engine reference that turns false once its object is gone, while the
// filler and the blender are judged by the weight of blend shape 0. The skinned tests get their
// renderers from one helper, which lends each of them the fixture's mesh.
class SliceTargetDressingTest : public Engine::Testing::EngineFixture {
protected:
    Engine::SkinnedMeshRenderer& SkinnedObject(const char* name) {
        // Built on first use and owned by the fixture, because the renderer is handed only a raw
        // pointer.
        if (!_mesh) {
            _mesh = std::make_unique<Engine::Mesh>("Blob", std::vector<Engine::MeshVertex>(3), std::vector<uint32_t>{0, 1, 2});
            _mesh->AddBlendShape("Fill");
        }
        auto& renderer = Engine::GameObject::Create(name).AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.SetSharedMesh(_mesh.get());
        return renderer;
    }

private:
    std::unique_ptr<Engine::Mesh> _mesh;
};

TEST_F(SliceTargetDressingTest, AnAutoFaderShrinksItsObjectAfterItsDelayAndRemovesIt) {
    auto& object = Engine::GameObject::Create("Coin");
    auto& fader = object.AddComponent<KovrenGame::AutoFader>();
    (void)fader;
    const Engine::Ref<Engine::GameObject> ref(&object);
    // No field is set, so the defaults apply: full scale at 0.9 s, object gone by 1.3 s.
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1);
    StepSeconds(0.4);
    EXPECT_FALSE(ref);
}

TEST_F(SliceTargetDressingTest, ASkinnedAutoFillerStartsAtItsStartFillAndFillsOnce) {
    auto& renderer = SkinnedObject("Filled");
    auto& filler = Engine::GameObject::Create("Filler").AddComponent<KovrenGame::SkinnedAutoFiller>();
    filler.skinnedRendererList = {&renderer};
    filler.startFill = 10;
    filler.targetFill = 90;
    filler.duration = 0.5f;
    // Called by hand once the fields are assigned, so that startFill 10 reaches the renderer.
    filler.Awake();
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 10);
    filler.StartFill();
    StepSeconds(0.6);
    EXPECT_NEAR(renderer.GetBlendShapeWeight(0), 90, 1e-3f);
    // Zeroed so that a second fill would show as a weight above 0.
    renderer.SetBlendShapeWeight(0, 0);
    filler.StartFill();  // once only
    StepSeconds(0.6);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0);
}

TEST_F(SliceTargetDressingTest, ASkinnedMeshBlenderStaysBetweenZeroAndAHundred) {
    auto& renderer = SkinnedObject("Wobbly");
    auto& blender = renderer.GetGameObject().AddComponent<KovrenGame::SkinnedMeshBlender>();
    blender.minSpeed = 3;
    blender.maxSpeed = 7;
    // Checked after every frame, so a single overshoot fails.
    for (int frame = 0; frame < 300; ++frame) {
        StepFrames(1);
        ASSERT_GE(renderer.GetBlendShapeWeight(0), 0);
        ASSERT_LE(renderer.GetBlendShapeWeight(0), 100);
    }
}

}  // namespace
