// The worn hand costume's and accessory's bonuses on every sword the real game builds.
#include <gtest/gtest.h>

#include "../combat/CombatRig.h"
#include "game/combat/Player.h"
#include "game/combat/SwordPartData.h"
#include "game/store/CosmeticManager.h"

using KovrenGame::SwordPartsType;

namespace {

// Opens the runner once for an undressed sword, then again after each change of cosmetics, and
// compares the new sword's power with the first.
class CosmeticSwordBonusTest : public KovrenTesting::CombatFixture {
protected:
    // Waits long enough for the sword to be melted. Read what you need from the returned sword
    // before opening the runner again.
    KovrenGame::SwordBase& OpenRunner() {
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
        StepSeconds(0.8);
        auto* player = KovrenCore::Singleton::Get<KovrenGame::Player>().Get();
        EXPECT_TRUE(player && player->MeltedSword());
        return *player->MeltedSword();
    }
};

TEST_F(CosmeticSwordBonusTest, APowerBonusAddsItsShareOfThePowerPartsBaseValue) {
    LoadGameScene(1);
    PlugSlots().Enter(SwordPartsType::Power, 5);
    auto cosmetics = KovrenCore::Singleton::Get<KovrenGame::CosmeticManager>();
    ASSERT_TRUE(cosmetics);
    const float plain = OpenRunner().Power();

    const KovrenGame::HandCostumeData* fire = cosmetics->GetSpecificHandCostumeData("HandFire");
    ASSERT_TRUE(fire);
    ASSERT_EQ(fire->bonusContainerList.size(), 1u);
    ASSERT_EQ(fire->bonusContainerList[0].bonusType, SwordPartsType::Power);
    EXPECT_FLOAT_EQ(fire->bonusContainerList[0].actualPercentageValue, 0.1f);
    cosmetics->ChangeCurrentHandCostume("HandFire");
    auto& dressed = OpenRunner();
    // The bonus is a share of the part's base value, not of the sword's total: with base 40 and
    // plain power 50, a tenth gives 54, not 55.
    const float base = dressed.SwordPartsDict.at(SwordPartsType::Power)->partValue;
    EXPECT_FLOAT_EQ(dressed.Power(), plain + 0.1f * base);

    // The accessory's bonuses come on top.
    cosmetics->ChangeCurrentAccessory("AccessoryRubyBand");
    // Both shares use the same base and are added, not compounded: 50 + 4 + 2 = 56.
    EXPECT_FLOAT_EQ(OpenRunner().Power(), plain + 0.1f * base + 0.05f * base);
}

}  // namespace
