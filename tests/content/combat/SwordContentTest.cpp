// The sword built from the real part ladder: its stats, wear, cracks, heat and the help a
// spawned sector gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CombatRig.h"
#include "content/combat/CombatData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "game/combat/SwordPartBase.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"

using KovrenGame::SectorTypes;
using KovrenGame::SwordBase;
using KovrenGame::SwordPartsType;
using D = KovrenGame::SwordPartsType;

namespace {

// Builds swords from the real part ladder and checks how their stats answer to hits, direct
// changes and spawned sectors. Part levels pick records, which give the stats, and power also
// gains a tenth of the other parts' levels. That base power is cached, and the help of a sector is
// worked out from the cached value, so spawns do not pile up. Hits arrive as events that reach
// every listening sword, which lets one hit be compared on two of them. Tests that use the save
// data or sectors load the game scene first.
class SwordContentTest : public KovrenTesting::CombatFixture {
protected:
    // The level is used directly as an index, so it must lie on the ladder. Unlike a sword's
    // build, this lookup does not clamp it.
    static float Ladder(SwordPartsType type, int level) {
        return KovrenContent::CombatContentData().levels[static_cast<size_t>(level)].ValueOf(type);
    }
    // Returns a reference into the live save data, so writing to it changes what the game reads at
    // the next spawn. The scene must be loaded, since the game manager comes from it.
    KovrenEssential::CoreSaveData& Core() { return KovrenCore::Singleton::Get<KovrenEssential::GameManager>()->CoreSaveData(); }
};

TEST_F(SwordContentTest, PartLevelsGiveTheLadderValuesPlusTheOtherPartsPower) {
    auto& sword = MakeSword({{D::Durability, 3}, {D::Power, 5}, {D::Speed, 2}});
    EXPECT_FLOAT_EQ(Ladder(D::Power, 5), 20);
    // 20 + 0.1 x 5 = 20.5. The power part's own level does not count towards the extra share.
    EXPECT_FLOAT_EQ(sword.Power(), 20 + 0.1f * (3 + 2 + 0 + 0));  // width and length at the default level 0
    EXPECT_FLOAT_EQ(sword.CachedPowerValue(), sword.Power());
    EXPECT_FLOAT_EQ(sword.Durability(), Ladder(D::Durability, 3));
    EXPECT_FLOAT_EQ(sword.CurrentDurability(), sword.Durability());
    EXPECT_FLOAT_EQ(sword.Speed(), Ladder(D::Speed, 2));
    EXPECT_EQ(sword.LengthLevel(), 0);
    EXPECT_EQ(sword.GetGameObject().Name(), "SwordBase");
    // One visible part each for durability, power and speed, under their places.
    ASSERT_EQ(sword.SpawnedParts().size(), 3u);
    ASSERT_NE(sword.GetSwordPart(D::Power), nullptr);
    EXPECT_EQ(sword.GetSwordPart(D::Power)->GetTransform().Parent(), sword.swordPartSpawnDict.at(D::Power).Get());
    // Width has a level and adds to the stats, but no visible part is spawned for it, so the
    // lookup gives null.
    EXPECT_EQ(sword.GetSwordPart(D::Width), nullptr);
}

TEST_F(SwordContentTest, LevelsOffTheLadderTakeItsEndsAndAMissingRecordTheDefaultPart) {
    auto& high = MakeSword({{D::Power, 30}, {D::Durability, -4}});
    // Levels past either end are clamped: 30 becomes 24 and -4 becomes 0.
    EXPECT_EQ(high.SwordPartsDict.at(D::Power)->PartLevel(), 24);
    EXPECT_EQ(high.SwordPartsDict.at(D::Durability)->PartLevel(), 0);
    // A record the ladder lacks: the default part of the type stands in.
    auto* all = Engine::Resources::Load<KovrenGame::SwordPartsContainerData>(KovrenContent::kAllSwordPartsAsset);
    // Changes the loaded container itself, so the record has to go before the sword that asks for
    // it is built. Level 7 is on the ladder, so this tests the missing record and not the
    // clamping.
    std::erase_if(all->swordPartDataList, [](auto* record) { return record->TargetPartType() == D::Speed && record->PartLevel() == 7; });
    auto& sword = MakeSword({{D::Speed, 7}});
    EXPECT_EQ(sword.SwordPartsDict.at(D::Speed)->PartLevel(), 0);
}

TEST_F(SwordContentTest, ADisplaySwordIsBuiltQuietly) {
    RegisterContent();
    const int built = Count<KovrenCore::SwordBuiltREvent>();
    auto& sword = Engine::Instantiate(KovrenContent::SwordTemplatePrefab());
    // With the last argument true, no built event goes out and the base power stays uncached at 0,
    // while the stats themselves are still worked out.
    sword.BuildSword(std::vector<std::pair<SwordPartsType, int>>{{D::Power, 4}}, true);
    EXPECT_EQ(Counted(built), 0);
    EXPECT_FLOAT_EQ(sword.CachedPowerValue(), 0);
    EXPECT_FLOAT_EQ(sword.Power(), Ladder(D::Power, 4));
}

TEST_F(SwordContentTest, ATargetAboveTheSwordsPowerWearsItDouble) {
    auto& weak = MakeSword({{D::Durability, 12}, {D::Power, 5}});    // power 21.2
    auto& strong = MakeSword({{D::Durability, 12}, {D::Power, 9}});  // power 33.2
    ASSERT_LT(weak.Power(), 30);
    ASSERT_GE(strong.Power(), 30);
    auto& target = MakeTarget(4, 30);
    // One event reaches both swords. Endurance 30 is above 21.2 but not above 33.2, so only the
    // weak sword loses 4 x 2 = 8.
    Hit(target);
    EXPECT_FLOAT_EQ(weak.Durability() - weak.CurrentDurability(), 8);
    EXPECT_FLOAT_EQ(strong.Durability() - strong.CurrentDurability(), 4);
}

TEST_F(SwordContentTest, WornToZeroItAnnouncesOnceBeforeTheReductionAndStopsWearing) {
    auto& sword = MakeSword({});  // durability 10
    std::vector<std::string> order;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::SwordDurabilityFinishedREvent>().Subscribe(
        [&](const KovrenCore::SwordDurabilityFinishedREvent&) { order.push_back("finished"); });
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::SwordDurabilityReducedREvent>().Subscribe(
        [&](const KovrenCore::SwordDurabilityReducedREvent&) { order.push_back("reduced"); });
    auto& target = MakeTarget(6, 1);
    // From 10, the first hit leaves 4. The second would go below zero, so it stops at 0 and
    // announces the finish before the reduction. The third and fourth find the sword worn out and
    // raise nothing.
    for (int i = 0; i < 4; ++i) Hit(target);
    EXPECT_EQ(order, (std::vector<std::string>{"reduced", "finished", "reduced"}));
    EXPECT_FLOAT_EQ(sword.CurrentDurability(), 0);
}

TEST_F(SwordContentTest, CracksFollowTheWearAndAZeroDurabilityRecordShowsFullCracksNotNaN) {
    auto& sword = MakeSword({{D::Durability, 2}});
    auto* blade = sword.GetSwordPart(D::Power)->skinnedRendererList.front().Get();
    EXPECT_FLOAT_EQ(blade->GetBlendShapeWeight(5), 0);
    // The crack shape runs from 0 to 100 with the share of durability lost, so half the durability
    // gone gives 50.
    sword.DecreaseDurability(sword.Durability() / 2);
    EXPECT_FLOAT_EQ(blade->GetBlendShapeWeight(5), 50);
    sword.IncreaseDurability(1000);  // capped at full
    EXPECT_FLOAT_EQ(sword.CurrentDurability(), sword.Durability());

    // The record is changed before the sword is built from it. With a full durability of 0, the
    // share lost would be 0 / 0, and this case must show full cracks instead.
    Engine::Resources::Load<KovrenGame::SwordPartDataBase>("SwordPart_Durability_1")->partValue = 0;
    auto& broken = MakeSword({{D::Durability, 1}});
    const float weight = broken.GetSwordPart(D::Power)->skinnedRendererList.front()->GetBlendShapeWeight(5);
    EXPECT_FALSE(std::isnan(weight));
    EXPECT_FLOAT_EQ(weight, 100);
}

TEST_F(SwordContentTest, HitsHeatTheBladeLessForHigherDurabilityPartsAndItCoolsInPhysicsSteps) {
    auto& low = MakeSword({{D::Durability, 0}});
    auto& high = MakeSword({{D::Durability, 20}});
    // The target's damage of 6 sets the heat, not its strength. Each durability level takes off
    // 0.2, so level 20 leaves 6 - 4 = 2 to look up on the curve.
    Hit(MakeTarget(1, 1, 6));
    const auto& curve = low.heatDamageCurve;
    EXPECT_FLOAT_EQ(low.HeatValue(), curve.Evaluate(6));
    EXPECT_FLOAT_EQ(high.HeatValue(), curve.Evaluate(2));  // 6 - 0.2 x 20
    const float before = low.HeatValue();
    StepSeconds(0.2);  // ten physics steps
    // Cooling runs at 0.3 a second, so 0.2 s takes off 0.06. The tolerance covers a small
    // difference in the stepped time.
    EXPECT_NEAR(low.HeatValue(), before - 0.2f * 0.3f, 0.01f);
    auto material = low.GetSwordPart(D::Power)->heatRenderer->GetMaterial();
    EXPECT_LT(material->GetFloat(SwordBase::FillerKey), 0.2f);  // warmer than cold, on its way
}

TEST_F(SwordContentTest, BeginnerHelpAndBossHelpFollowTheFailedTries) {
    LoadGameScene();
    auto& sectors = PlugSectors();
    auto& sword = MakeSword({{D::Power, 5}});
    // All the expected values build on this base. If help were added to power already raised, the
    // second spawn would come out too high.
    const float c = sword.CachedPowerValue();

    Core().NoobTryCount = 3;
    sectors.Spawn(SectorTypes::Level);
    // The help is base x 1.5 x tries / 3. With a base of 20, three tries give 20 + 30 = 50 and one
    // try gives 20 + 10 = 30.
    EXPECT_FLOAT_EQ(sword.Power(), c + c * 1.5f);  // 2.5 times, the most beginner help
    Core().NoobTryCount = 1;
    sectors.Spawn(SectorTypes::Level);
    EXPECT_FLOAT_EQ(sword.Power(), c + c * 1.5f / 3);

    Core().LastBossRetryCount = 0;
    sectors.Spawn(SectorTypes::Boss);
    // A boss sector goes by its own retry count, so the beginner try still saved from above adds
    // nothing here.
    EXPECT_FLOAT_EQ(sword.Power(), c);
    Core().LastBossRetryCount = 1;
    sectors.Spawn(SectorTypes::Boss);
    // One retry out of three gives a third of the most boss help: 20 + 20 x 2.5 / 3, about 36.7.
    EXPECT_FLOAT_EQ(sword.Power(), c + c * 2.5f / 3);
    Core().LastBossRetryCount = 5;  // past the maximum: the most help, 3.5 times
    sectors.Spawn(SectorTypes::Boss);
    EXPECT_FLOAT_EQ(sword.Power(), c * 3.5f);

    publisher->bools["v1_enable_noob_protection"] = false;
    // The reset follows the changed setting so that the next spawn reads it. One beginner try is
    // still saved, so only the switch explains the plain base power.
    KovrenGame::PublisherExtension::ResetForTests();
    sectors.Spawn(SectorTypes::Level);
    EXPECT_FLOAT_EQ(sword.Power(), c);
}

TEST_F(SwordContentTest, ABonusSectorFillsTheSwordAndNoTargetOutlastsItsPower) {
    LoadGameScene();
    auto& sectors = PlugSectors();
    auto& sword = MakeSword({{D::Durability, 4}, {D::Power, 3}});
    // Leaves just 2 durability, so the check after the spawn can tell a refilled sword from one
    // that was never worn.
    sword.DecreaseDurability(sword.Durability() - 2);
    sectors.Spawn(SectorTypes::Bonus);
    EXPECT_FLOAT_EQ(sword.CurrentDurability(), sword.Durability());
    EXPECT_FLOAT_EQ(sword.Power(), 999999);
    // Not invulnerable: a hit still wears by the target's strength, never double.
    Hit(MakeTarget(3, 100000));
    // Endurance 100000 is still below the bonus power of 999999, so the strength of 3 counts once
    // and not as 6.
    EXPECT_FLOAT_EQ(sword.Durability() - sword.CurrentDurability(), 3);
    // The bonus stretch's boss battle puts the base power back.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossBattleStartedREvent());
    EXPECT_FLOAT_EQ(sword.Power(), sword.CachedPowerValue());
}

TEST_F(SwordContentTest, ABeginnerDivisorThatCannotDivideFallsBackToItsDefaultWithOneWarning) {
    LoadGameScene();
    auto& sectors = PlugSectors();
    auto& sword = MakeSword({{D::Power, 5}});
    const float c = sword.CachedPowerValue();
    // Zero cannot divide, and a negative divisor would turn the help into a loss. Both fall back
    // to the default of 3, so one try gives half the base on top.
    for (int divisor : {0, -2}) {
        SCOPED_TRACE(divisor);
        publisher->ints["v1_max_noob_try_count"] = divisor;
        KovrenGame::PublisherExtension::ResetForTests();
        Core().NoobTryCount = 1;
        for (int i = 0; i < 2; ++i) sectors.Spawn(SectorTypes::Level);
        EXPECT_TRUE(std::isfinite(sword.Power()));
        EXPECT_FLOAT_EQ(sword.Power(), c + c * 1.5f / 3);
    }
    // Four spawns meet an unusable divisor, yet only one warning naming the setting may be logged,
    // so a bad remote value does not flood the log.
    const auto warnings = std::count_if(Logs().Entries().begin(), Logs().Entries().end(), [](const Engine::LogEntry& e) {
        return e.level == Engine::LogLevel::Warning && e.text.find("v1_max_noob_try_count") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(SwordContentTest, WithoutTheSectorProgressionASpawnLeavesThePowerAlone) {
    LoadGameScene();
    KovrenCore::Singleton::Get<KovrenGame::SectorManager>()->SetEnabled(false);  // unplugs the track's reader
    auto& sword = MakeSword({{D::Power, 5}});
    // This reader is made but deliberately not plugged in. It still publishes the spawn, so the
    // sword hears the event but has nobody to ask for the sector's type.
    auto& sectors = Engine::GameObject::Create("Unplugged").AddComponent<KovrenTesting::StandInSectors>();
    // Three tries would raise the power to 2.5 times if any help were given, so an unchanged power
    // shows that none was.
    Core().NoobTryCount = 3;
    sectors.Spawn(SectorTypes::Level);
    EXPECT_FLOAT_EQ(sword.Power(), sword.CachedPowerValue());
}

TEST_F(SwordContentTest, RaisingAStatAddsAShareOfItsPartsValue) {
    auto& sword = MakeSword({{D::Durability, 5}, {D::Power, 5}});
    sword.IncreaseSwordPartValue(D::Power, 0.25f);
    // The share is taken from the part's own 20 and not from the total of 20.5: 20 x 0.25 = 5,
    // giving 25.5.
    EXPECT_FLOAT_EQ(sword.Power(), 20.5f + 5);
    sword.IncreaseSwordPartValue(D::Durability, 0.5f);
    EXPECT_FLOAT_EQ(sword.Durability(), Ladder(D::Durability, 5) * 1.5f);
    // The current durability rises together with the maximum, so a full sword stays full.
    EXPECT_FLOAT_EQ(sword.CurrentDurability(), sword.Durability());
    // The refresh takes the raised power over as the cached base, from which the help of later
    // sectors is worked out.
    sword.RefreshSword();
    EXPECT_FLOAT_EQ(sword.CachedPowerValue(), sword.Power());
    // A value that is no part type throws instead of being ignored or adding a new entry.
    EXPECT_THROW(sword.IncreaseSwordPartValue(static_cast<SwordPartsType>(9), 1), std::out_of_range);
}

}  // namespace
