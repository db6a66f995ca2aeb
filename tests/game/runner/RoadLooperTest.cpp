// The road under the runner: pieces far enough behind move to the front, the colour wave of
// a door along the sides, and the reset of the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Player.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/runner/RoadBase.h"
#include "game/runner/RoadLooper.h"
#include "game/runner/RunnerRig.h"
#include "support/GameFixture.h"

using namespace KovrenGame;
using Engine::GameObject;
using Engine::Material;
using Engine::Ref;
using KovrenCore::ReactiveMessageHelper;
using KovrenTesting::RigMaterial;

namespace {

// Twelve pieces stand 10 apart at z 0 to 110. Each carries two side materials: Rail in slot 0 and
// Start in slot 1. The frame stepped at the end of SetUp means the looper is already running when
// a test moves the player or publishes a door.
class RoadLooperTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        player = &GameObject::Create("Player").AddComponent<Player>().GetTransform();
        GameObject& road = GameObject::Create("Road");
        looper = &road.AddComponent<RoadLooper>();
        for (int i = 0; i < 12; ++i) {
            GameObject& piece = GameObject::Create("Piece" + std::to_string(i), &road.GetTransform());
            piece.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(i)});
            auto& sides = piece.AddComponent<Engine::MeshRenderer>();
            sides.SetSharedMaterials({Ref<Material>(RigMaterial("Rail")), Ref<Material>(RigMaterial("Start"))});
            auto& base = piece.AddComponent<RoadBase>();
            base.sideRenderer = Ref<Engine::Renderer>(sides);
            looper->roadList.emplace_back(base);
        }
        StepFrames(1);
    }
    // Depths come in list order, not sorted, so a recycled piece keeps its index and only its
    // value changes.
    std::vector<float> Zs() const {
        std::vector<float> zs;
        for (const auto& piece : looper->roadList) zs.push_back(piece->RoadTransform().Position().z);
        return zs;
    }
    // Slot 1 is the one the wave repaints; slot 0 has to keep its Rail.
    Material* Side(int piece) const { return looper->roadList[static_cast<size_t>(piece)]->SideRenderer()->SharedMaterials()[1].Get(); }

    Engine::Transform* player = nullptr;
    RoadLooper* looper = nullptr;
};

// The player is moved by hand, so the only clock here is the looper's own check: nothing has moved
// after 2.9 s, and by 3.1 s three pieces have. They line up behind each other from the foremost at
// 110, giving 120, 130 and 140. With the player at 85 the piece at 50 is 35 behind and goes, while
// the one at 60 is 25 behind and stays.
TEST_F(RoadLooperTest, PiecesFarBehindThePlayerMoveAheadOfTheForemostOneAtTheNextCheck) {
    player->SetPosition({0, 0, 50});  // pieces at 0, 10 and 20 are 30 or more behind
    StepSeconds(2.9);
    EXPECT_FLOAT_EQ(Zs()[0], 0);
    StepSeconds(0.2);
    std::vector<float> expected = {120, 130, 140, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    EXPECT_EQ(Zs(), expected);
    player->SetPosition({0, 0, 85});  // 30, 40 and 50 go next, after the foremost at 140
    StepSeconds(3);
    expected = {120, 130, 140, 150, 160, 170, 60, 70, 80, 90, 100, 110};
    EXPECT_EQ(Zs(), expected);
}

TEST_F(RoadLooperTest, ADoorPassedColoursTheSidesPieceByPieceAndHoldsTheRecyclingMeanwhile) {
    ReactiveMessageHelper::Publish(
        KovrenCore::OnSectorDoorTriggeredREvent(0.25f, SectorTypes::Bonus, Ref<Material>(RigMaterial("Gold")), nullptr));
    EXPECT_TRUE(looper->IsColoring());
    StepSeconds(0.1);
    EXPECT_EQ(Side(0), &RigMaterial("Gold"));
    EXPECT_EQ(Side(11), &RigMaterial("Start"));
    player->SetPosition({0, 0, 50});
    // Piece 0 is now 50 behind, enough to be recycled, so only the running wave can keep it at 0.
    looper->CheckRoads();
    EXPECT_FLOAT_EQ(Zs()[0], 0);  // waits for the wave
    StepSeconds(0.45);
    EXPECT_FALSE(looper->IsColoring());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Side(i), &RigMaterial("Gold")) << i;
    EXPECT_EQ(looper->roadList[0]->SideRenderer()->SharedMaterials()[0].Get(), &RigMaterial("Rail"));

    // The release puts every piece back, with the last door's colour, and stops a wave.
    looper->CheckRoads();
    ReactiveMessageHelper::Publish(
        KovrenCore::OnSectorDoorBuiltREvent(0.25f, SectorTypes::Level, Ref<Material>(RigMaterial("Blue")), nullptr));
    StepSeconds(0.1);
    ReactiveMessageHelper::Publish(KovrenCore::OnReleaseButtonClickedREvent{});
    EXPECT_FALSE(looper->IsColoring());
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(Zs()[static_cast<size_t>(i)], 10.0f * static_cast<float>(i));
        EXPECT_EQ(Side(i), &RigMaterial("Gold")) << i;
    }
    // The first wave was through in 0.55 s, so a Blue wave that had survived the release would
    // have reached piece 11 within this second.
    StepSeconds(1);
    EXPECT_EQ(Side(11), &RigMaterial("Gold"));
}

}  // namespace
