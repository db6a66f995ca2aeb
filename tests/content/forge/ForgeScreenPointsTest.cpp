// Forge objects named by what they are find their screen points on the real forge.
#include <gtest/gtest.h>

#include "game/forge/ForgeScreenPoints.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenGame::ForgeScreenPoint;
using KovrenGame::SwordPartsType;

namespace {

class ForgeScreenPointsTest : public KovrenTesting::ForgeFixture {};

TEST_F(ForgeScreenPointsTest, NamesFindTheOresSlotsAndButtonsWhereTheyAreNow) {
    WriteCoreSave(100);
    StartGame();
    OpenForgeAndSettle();
    const auto expectAt = [](std::string_view name, Engine::Vector2 expected) {
        const auto point = ForgeScreenPoint(name);
        ASSERT_TRUE(point) << name;
        EXPECT_NEAR(point->x, expected.x, 0.5f) << name;
        EXPECT_NEAR(point->y, expected.y, 0.5f) << name;
    };
    expectAt("ore:0", ScreenOf(Ores()[0]->GetTransform().Position()));
    expectAt("ore:2", ScreenOf(Ores()[2]->GetTransform().Position()));
    expectAt("slot:power", ScreenOf(Slot(SwordPartsType::Power).OreSnapRoot()->Position()));
    expectAt("slot:speed", ScreenOf(Slot(SwordPartsType::Speed).OreSnapRoot()->Position()));
    expectAt("button:buy", ScreenOf(*Panel().BuyOreButton()));
    expectAt("button:play", ScreenOf(*Panel().PlayRunnerButton()));

    // An ore that moves is found where it went.
    Drag(*Ores()[0], Slot(SwordPartsType::Durability).OreSnapRoot()->Position());
    StepSeconds(0.3);
    expectAt("ore:0", ScreenOf(Slot(SwordPartsType::Durability).OreSnapRoot()->Position()));

    for (const char* name : {"ore:3", "ore:x", "ore:-1", "ore:", "slot:width", "slot:handle", "button:shop", "tree:1", "ore", ""})
        EXPECT_FALSE(ForgeScreenPoint(name)) << name;
}

}  // namespace
