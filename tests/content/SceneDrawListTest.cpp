// What the real scenes put on screen, read from the frame's draw list: the title on the
// logo screen, the bar on the loading screen, the road, its kerbs, roadside and top bar in the game,
// and in a run the hand with its sword in the lower half of the screen, ahead of the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/DrawListService.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "support/GameFixture.h"

namespace {

class SceneDrawListTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        KovrenContent::RegisterAll();
        Engine::DrawListService::Current();
    }
    const Engine::DrawList& List() { return Engine::DrawListService::Current().List(); }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Engine::UiDraw& draw : List().ui)
            if (draw.text) texts.push_back(draw.text->GetText());
        return texts;
    }
    int MeshesNamed(const std::string& name) {
        int count = 0;
        for (const Engine::MeshDraw& draw : List().meshes) count += draw.renderer->GetGameObject().Name() == name;
        return count;
    }
    const Engine::MeshDraw* FirstNamed(const std::string& name) {
        for (const Engine::MeshDraw& draw : List().meshes)
            if (draw.renderer->GetGameObject().Name() == name) return &draw;
        return nullptr;
    }
    // Where a draw's origin lands on screen: -1 to 1 from the bottom left to the top right.
    Engine::Vector3 OnScreen(const Engine::MeshDraw& draw) {
        const Engine::Vector4 clip = List().camera.viewProjection * draw.world[3];
        return Engine::Vector3(clip) / clip.w;
    }
    static bool IsPartOfATarget(const Engine::MeshDraw& draw) {
        for (const Engine::Transform* t = &draw.renderer->GetTransform(); t; t = t->Parent())
            if (t->GetGameObject().Name().rfind("Target_", 0) == 0) return true;
        return false;
    }
    static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(SceneDrawListTest, TheLogoAndLoadingScreensShowTheTitleAndTheBar) {
    Engine::SceneManager::LoadScene(KovrenContent::LogoSceneName);
    StepFrames(1);
    EXPECT_TRUE(Contains(Texts(), "Kovren Forge"));
    EXPECT_GE(List().ui.size(), 4u) << "backdrop, emblem, title, tagline";

    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().Name() == KovrenContent::LoadingSceneName; }, 3));
    StepFrames(2);
    ASSERT_EQ(List().canvases.size(), 1u);
    const auto& texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Loading", 0), 0u);
    bool sawBar = false;
    for (const Engine::UiDraw& draw : List().ui)
        sawBar = sawBar || (draw.graphic->GetGameObject().Name() == "LoadingBarFill" && draw.fillAmount > 0 && draw.fillAmount < 1);
    EXPECT_TRUE(sawBar) << "the bar is filling";
}

TEST_F(SceneDrawListTest, TheGameSceneShowsTheRoadAndItsSidesUnderTheTopBar) {
    Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
    StepFrames(2);
    ASSERT_TRUE(List().camera.valid);
    EXPECT_GE(MeshesNamed("Surface"), 6) << "the road pieces ahead of the camera";
    EXPECT_GE(MeshesNamed("Sides"), 6);
    EXPECT_EQ(MeshesNamed("Ground"), 1);
    EXPECT_GT(MeshesNamed("Crown"), 10);
    EXPECT_GT(List().stats.culled, 0) << "the roadside behind the camera is left out";
    // The kerbs stand beside the road's coloured sides and above its surface, so nothing covers them.
    const Engine::MeshDraw* surface = FirstNamed("Surface");
    const Engine::MeshDraw* sides = FirstNamed("Sides");
    ASSERT_TRUE(surface && sides);
    const float surfaceTop = surface->world[3].y + 0.5f * glm::length(Engine::Vector3(surface->world[1]));
    const float sidesEdge = 0.5f * glm::length(Engine::Vector3(sides->world[0]));
    for (const char* name : {"KerbLeft", "KerbRight"}) {
        EXPECT_GE(MeshesNamed(name), 6) << name;
        const Engine::MeshDraw* kerb = FirstNamed(name);
        ASSERT_TRUE(kerb) << name;
        const float halfWidth = 0.5f * glm::length(Engine::Vector3(kerb->world[0]));
        const float top = kerb->world[3].y + 0.5f * glm::length(Engine::Vector3(kerb->world[1]));
        EXPECT_GE(std::abs(kerb->world[3].x) - halfWidth, sidesEdge - 0.01f) << name << " lies under the sides";
        EXPECT_GT(top, surfaceTop) << name << " lies below the surface";
    }
    const auto texts = Texts();
    EXPECT_TRUE(Contains(texts, "关卡1"));
    EXPECT_TRUE(Contains(texts, "0"));
    // The top bar's canvas comes after the world: the renderer draws it on top. The forge's
    // labels are canvases in the world, and its panel shows nothing until the forge opens.
    std::vector<std::string> screenCanvases;
    for (const Engine::CanvasDraw& canvas : List().canvases)
        if (canvas.mode != Engine::RenderMode::WorldSpace && canvas.count > 0)
            screenCanvases.push_back(canvas.canvas->GetGameObject().Name());
    EXPECT_EQ(screenCanvases, std::vector<std::string>{"GameCanvas"});
}

TEST_F(SceneDrawListTest, ARunShowsTheRoadTheTargetsAheadAndTheHandWithItsPolishedSwordLowOnTheScreen) {
    Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
    StepFrames(2);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    StepSeconds(1);
    ASSERT_TRUE(List().camera.valid);
    EXPECT_GT(MeshesNamed("Surface"), 1) << "the road's pieces";
    const Engine::MeshDraw* fist = FirstNamed("Fist");
    const Engine::MeshDraw* blade = FirstNamed("Blade");
    const Engine::MeshDraw* grip = FirstNamed("Grip");
    ASSERT_TRUE(fist && blade && grip) << "the hand holds the run's sword";
    const Engine::Vector3 hand = OnScreen(*fist);
    const Engine::Vector3 bladeCentre = OnScreen(*blade);
    // In front of the camera, inside the picture, in its lower half; the blade points up the road.
    for (const Engine::Vector3& point : {hand, bladeCentre}) {
        EXPECT_LT(std::abs(point.x), 1.0f);
        EXPECT_LT(std::abs(point.y), 1.0f);
        EXPECT_GT(point.z, -1.0f);
        EXPECT_LT(point.z, 1.0f);
    }
    EXPECT_LT(hand.y, -0.2f);
    EXPECT_GT(bladeCentre.y - hand.y, 0.15f) << "the blade is big enough to read at a glance";
    // The blade looks like polished metal, the grip does not.
    EXPECT_GT(blade->material.smoothness, 0.5f);
    EXPECT_LT(grip->material.smoothness, blade->material.smoothness);

    // The sector's targets stand up the road, on screen above the hand.
    int targetsAhead = 0;
    for (const Engine::MeshDraw& draw : List().meshes) {
        if (!IsPartOfATarget(draw)) continue;
        const Engine::Vector3 at = OnScreen(draw);
        targetsAhead += draw.viewDepth > 0 && std::abs(at.x) < 1 && at.y > hand.y && at.y < 1;
    }
    EXPECT_GT(targetsAhead, 4);
}

}  // namespace
