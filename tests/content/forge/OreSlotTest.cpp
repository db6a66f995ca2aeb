// The sword-part slots of the real forge: an ore dropped into a slot is saved there, a slot
// that is taken throws the newcomer out, the save refills the slots at start, and a raised
// bought level replaces the ores below it, also in a slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/core/events/forge.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenEssential::OreSlotSave;
using KovrenGame::OreBase;
using KovrenGame::SwordPartsType;

namespace {

class OreSlotTest : public KovrenTesting::ForgeFixture {
protected:
    // The forge is not opened here, so a test can look at the slots straight after the start or
    // change the sector level before it opens. A slot entry is a part number and an ore level, and
    // level 0 means that the slot is empty.
    void StartWith(const std::vector<int>& owned, const std::vector<OreSlotSave>& slots = {}) {
        WriteCoreSave(100);
        KovrenEssential::OreSaveData ore;
        ore.TotalEarnedOreSlotsByLevelList = owned;
        ore.EquippedOreSlots = slots;
        WriteOreSave(ore);
        StartGame();
    }
    // The same data folder, a new start of the game.
    void Restart() {
        // Nothing is written in between, so what the new start shows can come only from the files
        // the game saved itself.
        ResetGameStatics();
        StartGame();
    }
    Engine::Vector3 SlotPoint(SwordPartsType part) { return Slot(part).OreSnapRoot()->Position(); }
    void DropInto(const OreBase& ore, SwordPartsType part) {
        Drag(ore, SlotPoint(part));
        // The ore takes a moment to reach the slot; position checks made sooner would find it on
        // its way.
        StepSeconds(0.3);  // the snap
    }
};

TEST_F(OreSlotTest, AnOreDroppedIntoThePowerSlotIsSavedThereAndAnotherDroppedOnItIsThrownOut) {
    StartWith({1, 1, 2});
    OpenForgeAndSettle();
    OreBase& levelTwo = *Ores(2)[0];
    DropInto(levelTwo, SwordPartsType::Power);
    EXPECT_EQ(levelTwo.SnappedOreSlot(), &Slot(SwordPartsType::Power));
    EXPECT_EQ(Slot(SwordPartsType::Power).CurrentOre(), &levelTwo);
    EXPECT_TRUE(levelTwo.Rb()->IsKinematic());
    Engine::Testing::ExpectNear(levelTwo.GetTransform().Position(), SlotPoint(SwordPartsType::Power), 1e-3f);
    // Power is part 1 and the ore has level 2, hence {1, 2}.
    EXPECT_EQ(ReadOreFile()->EquippedOreSlots, (std::vector<OreSlotSave>{{1, 2}}));

    OreBase& other = *Ores(1)[0];
    ClearPlayed();
    // Drag is used instead of DropInto because a taken slot gives no snap to wait for, and the
    // throw has to be caught as it starts.
    Drag(other, SlotPoint(SwordPartsType::Power));
    EXPECT_TRUE(Played("SFX_Throw"));
    StepFrames(3);
    EXPECT_EQ(other.SnappedOreSlot(), nullptr);
    EXPECT_FALSE(other.Rb()->IsKinematic());
    EXPECT_GT(other.GetTransform().Position().z, SlotPoint(SwordPartsType::Power).z) << "thrown forward, away from the slot";
    EXPECT_EQ(Slot(SwordPartsType::Power).CurrentOre(), &levelTwo);
    EXPECT_EQ(ReadOreFile()->EquippedOreSlots, (std::vector<OreSlotSave>{{1, 2}})) << "the file is unchanged";

    Restart();
    // The earlier ore references belong to the game before the restart, so the ore is fetched from
    // the slot again.
    ASSERT_TRUE(Slot(SwordPartsType::Power).CurrentOre());
    EXPECT_EQ(Slot(SwordPartsType::Power).CurrentOre()->OreLevel(), 2);
    // The slotted ore is one of the three owned ores, not an extra one made for the slot.
    EXPECT_EQ(Ores().size(), 3u);
    EXPECT_EQ(ReadOreFile()->EquippedOreSlots, (std::vector<OreSlotSave>{{1, 2}}));
}

TEST_F(OreSlotTest, MovingAnOreFromThePowerSlotToTheSpeedSlotAnnouncesTheExitFirst) {
    StartWith({1, 1, 1}, {{1, 1}});
    OpenForgeAndSettle();
    OreBase& ore = *Slot(SwordPartsType::Power).CurrentOre();
    // Both handlers append to one list, which is what makes the order of the two events visible.
    // They subscribe after the start, so the refilling of the slot is not recorded.
    std::vector<std::string> announced;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnOreExitSlotREvent>().Subscribe([&](const KovrenCore::OnOreExitSlotREvent& e) {
        announced.push_back("exit " + std::to_string(static_cast<int>(e.Slot()->SwordPartType())));
    });
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnOreEnterSlotREvent>().Subscribe(
        [&](const KovrenCore::OnOreEnterSlotREvent& e) {
            announced.push_back("enter " + std::to_string(static_cast<int>(e.Slot()->SwordPartType())));
        });
    DropInto(ore, SwordPartsType::Speed);
    EXPECT_EQ(announced, (std::vector<std::string>{"exit 1", "enter 2"}));
    EXPECT_EQ(Slot(SwordPartsType::Power).CurrentOre(), nullptr);
    // Leaving a slot keeps its entry and sets the level to 0, so the file now holds {1, 0} for
    // Power beside {2, 1} for Speed.
    EXPECT_EQ(ReadOreFile()->EquippedOreSlots, (std::vector<OreSlotSave>{{1, 0}, {2, 1}}));

    // Off the slots onto a free corner of the table: the slot is emptied and the ore falls free.
    const Engine::Ref<OreBase> moved(ore);
    Drag(ore, Engine::Vector3(-37.4f, 1.3f, 1.6f));
    StepFrames(2);
    // The Ref was taken before the drag, so this check stops the test if the ore was destroyed on
    // the way, for instance by a merge, before it is read.
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->SnappedOreSlot(), nullptr);
    EXPECT_FALSE(moved->Rb()->IsKinematic());
    EXPECT_EQ(ReadOreFile()->EquippedOreSlots, (std::vector<OreSlotSave>{{1, 0}, {2, 0}}));
}

TEST_F(OreSlotTest, TheSaveRefillsEachSlotWithAnOreOfItsLevelAtStart) {
    // The file covers three cases: Durability has an ore of level 3, Speed has an entry with level
    // 0, and Power has no entry. The last two must both stay empty.
    StartWith({1, 3, 1}, {{0, 3}, {2, 0}});
    ASSERT_TRUE(Slot(SwordPartsType::Durability).CurrentOre());
    EXPECT_EQ(Slot(SwordPartsType::Durability).CurrentOre()->OreLevel(), 3);
    EXPECT_EQ(Slot(SwordPartsType::Speed).CurrentOre(), nullptr);
    EXPECT_EQ(Slot(SwordPartsType::Power).CurrentOre(), nullptr);
    EXPECT_EQ(LooseOres(1).size(), 2u);

    ResetGameStatics();
    // Both slots ask for level 2 and two such ores are owned. Looking up the first match twice
    // would put one ore into both slots.
    StartWith({2, 1, 2}, {{0, 2}, {1, 2}});
    OreBase* durability = Slot(SwordPartsType::Durability).CurrentOre();
    OreBase* power = Slot(SwordPartsType::Power).CurrentOre();
    ASSERT_TRUE(durability && power);
    EXPECT_NE(durability, power) << "each slot claims an ore of its own";
    EXPECT_EQ(durability->OreLevel(), 2);
    EXPECT_EQ(power->OreLevel(), 2);
}

TEST_F(OreSlotTest, ARaisedBoughtLevelReplacesEveryLowerOreAndASlottedOneStaysInItsSlot) {
    StartWith({1, 1, 3}, {{1, 1}});
    // This is set between the start and the opening, because the lower ores are replaced as the
    // forge opens. 1 + 7 / 7 gives 2.
    Game().CoreSaveData().SectorLevel = 7;  // the bought level is now 2
    OpenForgeAndSettle();
    EXPECT_TRUE(Ores(1).empty());
    EXPECT_EQ(Ores(2).size(), 2u);
    ASSERT_TRUE(Slot(SwordPartsType::Power).CurrentOre());
    EXPECT_EQ(Slot(SwordPartsType::Power).CurrentOre()->OreLevel(), 2);
    const auto file = ReadOreFile();
    // Each lower entry is raised in its place and the 3 is left alone: {1, 1, 3} becomes {2, 2,
    // 3}.
    EXPECT_EQ(file->TotalEarnedOreSlotsByLevelList, (std::vector<int>{2, 2, 3}));
    // The slot entry has to follow the replacement from {1, 1} to {1, 2}; otherwise the next start
    // would look for a level 1 ore that is no longer owned.
    EXPECT_EQ(file->EquippedOreSlots, (std::vector<OreSlotSave>{{1, 2}}));
}

}  // namespace
