// What the forge and a popup put on screen, read from the frame's draw list: the open forge
// shows its table, its three part slots and every ore on the table; two merged ores are gone
// from the next frame's list and the merged one is in it; a popup's canvas draws above the
// world and above the game's own canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/monetization/MonetizationContent.h"
#include "engine/core/Resources.h"
#include "engine/draw/DrawListService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/monetization/PopupData.h"
#include "tests/content/forge/ForgeFixture.h"

namespace {

// Runs the real game through the forge fixture and judges the result by the draw list alone. The
// helpers answer three questions: where a mesh lands in the picture, which meshes belong to an
// object's subtree, and which texts a canvas draws.
class ForgeAndPopupDrawListTest : public KovrenTesting::ForgeFixture {
protected:
    void SetUp() override {
        ForgeFixture::SetUp();
        Engine::DrawListService::Current();
    }
    // Asked of the service at each use instead of being kept, since the tests step frames between
    // reads.
    const Engine::DrawList& List() { return Engine::DrawListService::Current().List(); }

    // Where a world point lands: -1 to 1 from the bottom left to the top right of the picture.
    Engine::Vector3 OnScreen(const Engine::Vector3& world) {
        // The 1 makes this a point, so the camera's translation applies; dividing by w then gives
        // picture coordinates. A clip position with x 3 and w 6 lands at 0.5, halfway from the
        // centre to the right edge.
        const Engine::Vector4 clip = List().camera.viewProjection * Engine::Vector4(world, 1);
        return Engine::Vector3(clip) / clip.w;
    }
    bool DrawnOnScreen(const Engine::MeshDraw& draw) {
        const Engine::Vector3 at = OnScreen(Engine::Vector3(draw.world[3]));
        // Only the object's origin is tested, not its extent. The depth check is needed because a
        // point behind a perspective camera has a negative w, and x -3 with w -6 would also land
        // at 0.5.
        return draw.viewDepth > 0 && std::abs(at.x) < 1 && std::abs(at.y) < 1;
    }
    // The drawn meshes of objects named `name` under `root` (itself included).
    std::vector<const Engine::MeshDraw*> DrawsUnder(const Engine::Transform& root, const std::string& name) {
        // These pointers reach into the list's own meshes, so use them before stepping another
        // frame.
        std::vector<const Engine::MeshDraw*> found;
        for (const Engine::MeshDraw& draw : List().meshes) {
            if (draw.renderer->GetGameObject().Name() != name) continue;
            // Climbs from the drawn object through its parents; starting at the object itself is
            // what lets `root` match too.
            for (const Engine::Transform* t = &draw.renderer->GetTransform(); t; t = t->Parent())
                if (t == &root) {
                    found.push_back(&draw);
                    break;
                }
        }
        return found;
    }
    std::vector<std::string> TextsOfCanvas(int canvasIndex) {
        std::vector<std::string> texts;
        const Engine::CanvasDraw& canvas = List().canvases[static_cast<size_t>(canvasIndex)];
        // A canvas owns a contiguous run of the ui list: first 40 and count 5 means entries 40 to
        // 44. Entries that are not text have a null pointer and are skipped.
        for (uint32_t i = canvas.first; i < canvas.first + canvas.count; ++i)
            if (const Engine::Text* text = List().ui[i].text) texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(ForgeAndPopupDrawListTest, TheOpenForgeShowsItsTableItsThreeSlotsAndEveryOre) {
    WriteCoreSave(100);
    KovrenEssential::OreSaveData saved;
    // One entry per ore, holding its level: two of level 1 and one of level 2. The save is written
    // before StartGame so that the game starts with it.
    saved.TotalEarnedOreSlotsByLevelList = {1, 1, 2};
    WriteOreSave(saved);
    StartGame();
    OpenForgeAndSettle();
    // The screen positions below are computed from this camera's matrix.
    ASSERT_TRUE(List().camera.valid);

    int tables = 0;
    // The bool adds 1 or 0, so a table outside the picture leaves 0 and a second visible one makes
    // 2; both fail the check.
    for (const Engine::MeshDraw& draw : List().meshes)
        if (draw.renderer->GetGameObject().Name() == "ForgeTable") tables += DrawnOnScreen(draw);
    EXPECT_EQ(tables, 1) << "the table, in the picture";

    std::vector<std::string> partsShown;
    for (const auto& ref : KovrenCore::Singleton::Get<KovrenGame::MergeController>()->OreSlotList()) {
        const auto sockets = DrawsUnder(ref->GetTransform(), "Socket");
        // Guards the sockets[0] below; a slot drawn outside the picture passes here but is missing
        // from the final count of three.
        ASSERT_EQ(sockets.size(), 1u) << ref->GetGameObject().Name();
        if (DrawnOnScreen(*sockets[0])) partsShown.push_back(ref->GetGameObject().Name());
    }
    EXPECT_EQ(partsShown.size(), 3u) << "durability, power and speed";

    const auto ores = Ores();
    ASSERT_EQ(ores.size(), 3u);
    for (const KovrenGame::OreBase* ore : ores) {
        const Engine::MeshDraw* draw = List().FindMesh(ore->BlendSkinnedMeshRenderer()->GetInstanceID());
        ASSERT_TRUE(draw) << "ore of level " << ore->OreLevel() << " is not drawn";
        EXPECT_TRUE(DrawnOnScreen(*draw)) << "ore of level " << ore->OreLevel() << " lies outside the picture";
    }
    // Ores of different levels read apart by colour.
    const auto* one = List().FindMesh(Ores(1)[0]->BlendSkinnedMeshRenderer()->GetInstanceID());
    const auto* two = List().FindMesh(Ores(2)[0]->BlendSkinnedMeshRenderer()->GetInstanceID());
    // Both pointers can be dereferenced because the loop above has already asserted that every ore
    // is in the list.
    EXPECT_NE(one->material.baseColor, two->material.baseColor);

    // The panel's buttons draw on the forge's screen canvas.
    bool panelShown = false;
    for (const Engine::UiDraw& draw : List().ui) panelShown = panelShown || draw.graphic->GetGameObject().Name() == "BuyOreButton";
    EXPECT_TRUE(panelShown);
}

TEST_F(ForgeAndPopupDrawListTest, MergedOresAreGoneFromTheNextFramesListAndTheNewOreIsIn) {
    WriteCoreSave(100);
    KovrenEssential::OreSaveData saved;
    saved.TotalEarnedOreSlotsByLevelList = {1, 1, 2};
    WriteOreSave(saved);
    StartGame();
    OpenForgeAndSettle();
    SpreadOres();
    const auto pair = LooseOres(1);
    ASSERT_EQ(pair.size(), 2u);
    // The IDs are taken before the drag because the merge destroys these ores; `pair` must not be
    // dereferenced afterwards.
    const int firstId = pair[0]->BlendSkinnedMeshRenderer()->GetInstanceID();
    const int secondId = pair[1]->BlendSkinnedMeshRenderer()->GetInstanceID();
    // Shows that both were drawn beforehand, so that their absence later is the merge's doing.
    ASSERT_TRUE(List().FindMesh(firstId) && List().FindMesh(secondId));

    Drag(*pair[0], pair[1]->GetTransform().Position());
    StepFrames(2);  // the merge runs a frame after the drop, the destruction at the end of that frame
    EXPECT_FALSE(List().FindMesh(firstId));
    EXPECT_FALSE(List().FindMesh(secondId));
    const auto levelTwo = Ores(2);
    // The level 2 ore from the save plus the one made from the two of level 1.
    ASSERT_EQ(levelTwo.size(), 2u);
    for (const KovrenGame::OreBase* ore : levelTwo) EXPECT_TRUE(List().FindMesh(ore->BlendSkinnedMeshRenderer()->GetInstanceID()));
}

TEST_F(ForgeAndPopupDrawListTest, APopupsCanvasDrawsAboveTheWorldAndTheGamesCanvases) {
    StartGame();
    // A baseline from before the popup opens, compared with the count once it is up.
    const int worldMeshes = static_cast<int>(List().meshes.size());
    ASSERT_GT(worldMeshes, 0);
    auto& popup = Engine::Resources::Load<KovrenGame::PopupDataOffer>(KovrenContent::kRevivePopup)->DirectOpen();
    StepSeconds(1);

    const Engine::Canvas* popupCanvas = nullptr;
    // Finds the nearest canvas at or above the popup; the loop ends as soon as one is found.
    for (const Engine::Transform* t = &popup.GetTransform(); t && !popupCanvas; t = t->Parent())
        popupCanvas = t->GetGameObject().GetComponent<Engine::Canvas>();
    ASSERT_TRUE(popupCanvas);
    const int index = List().CanvasIndex(popupCanvas->GetInstanceID());
    ASSERT_GE(index, 0) << "the popup's canvas is listed";
    const Engine::CanvasDraw& canvas = List().canvases[static_cast<size_t>(index)];
    EXPECT_NE(canvas.mode, Engine::RenderMode::WorldSpace) << "drawn over the world, after every mesh";
    EXPECT_GT(canvas.count, 3u) << "the dim, the panel, its texts and buttons";
    // Half is a loose bound, as the scene may change during the second that passes: with 41 meshes
    // before, 20 are enough.
    EXPECT_GE(static_cast<int>(List().meshes.size()), worldMeshes / 2) << "the world still draws beneath";
    // Canvases are listed in drawing order, so a later one would cover the popup. Such a canvas
    // may be listed as long as it has nothing to draw.
    for (size_t i = static_cast<size_t>(index) + 1; i < List().canvases.size(); ++i)
        EXPECT_EQ(List().canvases[i].count, 0u) << List().canvases[i].canvas->GetGameObject().Name() << " draws over the popup";
    bool topBarBefore = false;
    for (int i = 0; i < index; ++i)
        topBarBefore = topBarBefore || List().canvases[static_cast<size_t>(i)].canvas->GetGameObject().Name() == "GameCanvas";
    EXPECT_TRUE(topBarBefore) << "the top bar lies under the popup";
    EXPECT_FALSE(TextsOfCanvas(index).empty()) << "the popup's title and buttons have text";

    // The popup's first graphic covers the whole screen: it dims what lies beneath.
    const Engine::UiDraw& dim = List().ui[canvas.first];
    // Two opposite corners of the rectangle, taken through the graphic's matrix into the canvas
    // space that is compared with pixels below. One pixel of slack is allowed on each side: at a
    // width of 1080, the left edge may be at 1 and the right at 1079.
    const Engine::Vector4 low = dim.toCanvas * Engine::Vector4(dim.rect.XMin(), dim.rect.YMin(), 0, 1);
    const Engine::Vector4 high = dim.toCanvas * Engine::Vector4(dim.rect.XMax(), dim.rect.YMax(), 0, 1);
    EXPECT_LE(low.x, 1.0f);
    EXPECT_LE(low.y, 1.0f);
    EXPECT_GE(high.x, static_cast<float>(List().camera.pixelWidth) - 1);
    EXPECT_GE(high.y, static_cast<float>(List().camera.pixelHeight) - 1);
    // An alpha below 1 keeps the world visible through the cover.
    EXPECT_LT(dim.color.a, 1.0f);
}

}  // namespace
