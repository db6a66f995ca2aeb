// What the real scenes put on screen, read from the frame's draw list: the title on the
// logo screen, the bar on the loading screen, the road, roadside and top bar in the game.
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
    const auto texts = Texts();
    EXPECT_TRUE(Contains(texts, "关卡1"));
    EXPECT_TRUE(Contains(texts, "0"));
    // The top bar's canvas comes after the world: the renderer draws it on top.
    ASSERT_EQ(List().canvases.size(), 1u);
    EXPECT_EQ(List().canvases[0].canvas->GetGameObject().Name(), "GameCanvas");
}

}  // namespace
