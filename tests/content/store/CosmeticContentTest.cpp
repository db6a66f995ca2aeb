// The cosmetics of the real game: the catalogue's start-up merge with the store save, the
// remote strings and the level rewards, wearing, and buying for money.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/store/StoreData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/Player.h"
#include "game/core/Singleton.h"
#include "game/state/GameManager.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/SavePathHelper.h"
#include "game/state/ScoreManager.h"
#include "game/store/CosmeticEncoder.h"
#include "game/store/CosmeticManager.h"
#include "game/store/CosmeticRemoteKeys.h"
#include "support/ContentFixture.h"

using KovrenEssential::GameManager;
using KovrenEssential::LocalDiskSaveManager;
using KovrenEssential::SavePathHelper;
using KovrenGame::CosmeticEncoder;
using KovrenGame::CosmeticManager;
using KovrenGame::CosmeticRemoteKeys;

namespace {

// Most cases write saves and remote strings first, then load the game scene, whose start-up merges
// them with the catalogue's design records. The result shows in two places: the typed records
// reached through Manager() and the text entries reached through Store(), so many cases check
// both. Whatever should take part in the merge has to be in place before LoadGameScene; what is
// changed afterwards goes through the manager's own calls.
class CosmeticContentTest : public KovrenTesting::ContentFixture {
protected:
    // Looks the manager up at each call, so no pointer is kept across scene loads. The check is an
    // EXPECT because gtest's ASSERT can only leave a function that returns void.
    CosmeticManager& Manager() {
        auto manager = KovrenCore::Singleton::Get<CosmeticManager>();
        EXPECT_TRUE(manager);
        return *manager;
    }
    // This is the save the running game holds in memory, by reference. To see what reached the
    // disk, load StorePath through LocalDiskSaveManager instead.
    KovrenEssential::StoreSaveData& Store() { return KovrenCore::Singleton::Get<GameManager>()->StoreSaveData(); }
    // Takes the first match in catalogue order and returns a reference into kind.items, so the
    // kind must outlive it. With no reward in the catalogue it throws, which fails the test at
    // once.
    static const KovrenContent::CosmeticRecord& FirstReward(const KovrenContent::CosmeticKindRecord& kind) {
        for (const auto& record : kind.items)
            if (record.endGameReward) return record;
        throw std::logic_error("the catalogue has no level reward");
    }
    // Accepts the lists of either record type, as long as they hold pointers with a cosmeticName.
    // The names are copied, so they stay valid after a temporary list from the manager is gone.
    static std::vector<std::string> Names(const auto& list) {
        std::vector<std::string> names;
        for (const auto* record : list) names.push_back(record->cosmeticName);
        return names;
    }
    // Compares whole strings, so it serves for bare names and for full entries such as
    // "CostumeIron,1,1,0/" alike; a name alone does not match an entry that starts with it.
    static bool Lists(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(CosmeticContentTest, AnEmptySaveWritesOneEntryPerItemFromItsDesignFlagsAndWearsTheDefaults) {
    LoadGameScene();
    const KovrenContent::StoreData& data = KovrenContent::StoreContentData();
    // The size check guards the indexing below it. As the ASSERT leaves only this lambda, a
    // mismatch in one kind still lets the other kinds be compared.
    const auto expect = [](const KovrenContent::CosmeticKindRecord& kind, const std::vector<std::string>& list) {
        ASSERT_EQ(list.size(), kind.items.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& flags = kind.items[i].flags;
            // An entry is the name, then purchased, showed and unlocked as 1 or 0, closed by a
            // slash: flags true, false, true on CostumeClassic give "CostumeClassic,1,0,1/".
            EXPECT_EQ(list[i], kind.items[i].name + "," + (flags.purchased ? "1" : "0") + "," + (flags.showed ? "1" : "0") + "," +
                                   (flags.unlocked ? "1" : "0") + "/");
        }
    };
    expect(data.costumes, Store().CostumeList);
    expect(data.handCostumes, Store().HandCostumeList);
    expect(data.accessories, Store().AccessoryList);
    // Written out in full, these two entries pin the order of the fields and the flags of two
    // known items, which the comparison with the catalogue's own flags could not do if the
    // catalogue changed.
    EXPECT_EQ(Store().CostumeList.front(), "CostumeClassic,1,0,1/");
    EXPECT_EQ(Store().CostumeList[1], "CostumeIron,0,1,0/");
    EXPECT_EQ(Store().CurrentCostume, data.costumes.defaultName);
    EXPECT_EQ(Store().HandCurrentCostume, data.handCostumes.defaultName);
    EXPECT_EQ(Store().CurrentAccessory, data.accessories.defaultName);
    ASSERT_TRUE(Manager().GetCurrentHandCostumeData());
    EXPECT_EQ(Manager().GetCurrentHandCostumeData()->cosmeticName, data.handCostumes.defaultName);

    // The same text reached the file.
    const auto saved = LocalDiskSaveManager(SavePathHelper::StorePath).Load<KovrenEssential::StoreSaveData>();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CostumeList, Store().CostumeList);
}

TEST_F(CosmeticContentTest, AnOwnedSavedEntryIsLeftAloneAndListedAsOwned) {
    KovrenEssential::StoreSaveData store;
    // The design entry for this item is "CostumeIron,0,1,0/", so purchased and showed both differ
    // here and an overwrite by the design values would be noticed.
    store.CostumeList = {"CostumeIron,1,0,0/"};
    LocalDiskSaveManager(SavePathHelper::StorePath).Save(store);
    LoadGameScene();
    EXPECT_EQ(Store().CostumeList.front(), "CostumeIron,1,0,0/");
    const auto list = Manager().GetCostumeDataList();
    // Searched by name because the manager's list has its own order: the saved entry comes first
    // in the save but not in this list.
    const auto it = std::find_if(list.begin(), list.end(), [](auto* r) { return r->cosmeticName == "CostumeIron"; });
    ASSERT_NE(it, list.end());
    EXPECT_TRUE((*it)->flags.purchased);
    EXPECT_EQ(list.front()->cosmeticName, "CostumeClassic");  // the default ranks first
}

// Remote strings have to be set before the scene loads, since the merge happens during start-up.
// The first number after the name decides whether the item is listed: HandChain has 0 and vanishes
// although its save says purchased, while HandJade has 1 and stays.
TEST_F(CosmeticContentTest, ARemoteEntryThatDisallowsAnItemRemovesItFromTheListEvenWhenOwned) {
    KovrenEssential::StoreSaveData store;
    store.HandCostumeList = {"HandChain,1,0,1/"};
    LocalDiskSaveManager(SavePathHelper::StorePath).Save(store);
    publisher->strings[CosmeticRemoteKeys::CostumeKey] = "CostumeIron,0,0,1,0,0,1,250/";
    publisher->strings[CosmeticRemoteKeys::HandCostumeKey] = "HandChain,0,0,1,0,0,1,250/HandJade,1,0,1,0,0,1,42/";
    LoadGameScene();
    EXPECT_FALSE(Lists(Names(Manager().GetCostumeDataList()), "CostumeIron"));
    EXPECT_TRUE(Lists(Names(Manager().GetCostumeDataList()), "CostumeEmber"));  // not named: design values
    EXPECT_FALSE(Lists(Names(Manager().GetHandCostumeDataList()), "HandChain"));
    // The last number of the remote entry replaces the item's price, here 42.
    EXPECT_EQ(Manager().GetSpecificHandCostumeData("HandJade")->cost, 42);
}

// Together with the next test this brackets the unlock level: one level below the reward's order
// must leave the item locked, the order itself must unlock it.
TEST_F(CosmeticContentTest, ALevelRewardUnlocksAtItsLevelAndKeepsItsSavedPurchase) {
    const auto& reward = FirstReward(KovrenContent::StoreContentData().costumes);
    // The order must be positive so that subtracting one below still gives a level of zero or
    // more.
    ASSERT_GT(reward.endGameRewardOrder, 0);
    KovrenEssential::CoreSaveData core;
    core.LevelNumber = reward.endGameRewardOrder - 1;
    LocalDiskSaveManager(SavePathHelper::CorePath).Save(core);
    KovrenEssential::StoreSaveData store;
    // Purchased is set while unlocked is clear, so the entry shows both that the purchase survives
    // the merge and that owning the item does not unlock it.
    store.CostumeList = {reward.name + ",1,1,0/"};
    LocalDiskSaveManager(SavePathHelper::StorePath).Save(store);

    LoadGameScene();
    EXPECT_FALSE(Manager().GetSpecificCostumeData(reward.name)->flags.unlocked);  // one level short
    EXPECT_EQ(Store().CostumeList.front(), reward.name + ",1,1,0/");
}

TEST_F(CosmeticContentTest, ALevelRewardReachedAtStartIsUnlockedInItsRecordAndItsEntry) {
    const auto& reward = FirstReward(KovrenContent::StoreContentData().costumes);
    KovrenEssential::CoreSaveData core;
    // Equal to the order, not above it: a reward of order 5 is already unlocked by a save at level
    // 5.
    core.LevelNumber = reward.endGameRewardOrder;
    LocalDiskSaveManager(SavePathHelper::CorePath).Save(core);
    KovrenEssential::StoreSaveData store;
    store.CostumeList = {reward.name + ",1,1,0/"};
    LocalDiskSaveManager(SavePathHelper::StorePath).Save(store);

    LoadGameScene();
    EXPECT_TRUE(Manager().GetSpecificCostumeData(reward.name)->flags.unlocked);
    // The comma is part of the prefix, so an item whose longer name begins with this one cannot be
    // taken for it.
    const auto entry = std::find_if(Store().CostumeList.begin(), Store().CostumeList.end(),
                                    [&](const std::string& e) { return e.starts_with(reward.name + ","); });
    ASSERT_NE(entry, Store().CostumeList.end());
    // Only the third flag moves, from 1,1,0 to 1,1,1; the saved purchase and showed flags are
    // carried over.
    EXPECT_EQ(*entry, reward.name + ",1,1,1/");
    EXPECT_EQ(Store().LastUnlockedCosmeticLevel, 0);  // start-up unlocks do not count as the last unlock
}

TEST_F(CosmeticContentTest, WearingAnUnknownNameChangesNothingAndAKnownOneIsSavedAndAnnounced) {
    LoadGameScene();
    int announced = 0;
    // Added once the scene is loaded, so only the two changes made below can raise the count.
    Manager().OnChangeCurrentCostume.Add([&](const KovrenGame::CostumeData&) { ++announced; });
    Manager().ChangeCurrentCostume("NoSuchCostume");
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(Store().CurrentCostume, "CostumeClassic");
    Manager().ChangeCurrentCostume("CostumeEmber");
    EXPECT_EQ(announced, 1);
    // Read back from the file, with no save call in the test: the change itself has to write the
    // store save.
    EXPECT_EQ(LocalDiskSaveManager(SavePathHelper::StorePath).Load<KovrenEssential::StoreSaveData>()->CurrentCostume, "CostumeEmber");
}

TEST_F(CosmeticContentTest, TheHandWearsTheWornItemsAndChangesModelWhenTheManagerDoes) {
    LoadGameScene(1);
    auto player = KovrenCore::Singleton::Get<KovrenGame::Player>();
    ASSERT_TRUE(player && player->Hand());
    Engine::Transform* rootTransform = player->Hand()->GetTransform().Find("HandCostumeRoot");
    ASSERT_NE(rootTransform, nullptr);
    Engine::GameObject* root = &rootTransform->GetGameObject();
    // Searches the root's children anew at each call, because changing the costume replaces the
    // model and a kept pointer would refer to the old one. Gives null when there is no model.
    const auto model = [&]() -> Engine::GameObject* {
        for (Engine::Transform* child : root->GetTransform().Children())
            if (child->GetGameObject().Name() == "Default_Hand_MDL") return &child->GetGameObject();
        return nullptr;
    };
    ASSERT_NE(model(), nullptr);
    EXPECT_NE(model()->GetComponent<KovrenGame::HandCostumeObject>(), nullptr);
    // The Ref turns false once its object is destroyed, which is how the test tells a replaced
    // model from one that was merely altered.
    const Engine::Ref<Engine::GameObject> bare(model());
    Manager().ChangeCurrentHandCostume("HandFire");
    StepFrames(1);
    EXPECT_FALSE(bare);
    ASSERT_NE(model(), nullptr);
    // One child means the old model was removed and not just covered by the new one.
    EXPECT_EQ(root->GetTransform().Children().size(), 1u);
    EXPECT_EQ(model()->GetTransform().LocalPosition(), Engine::Vector3(0, 0, 0));
}

TEST_F(CosmeticContentTest, BuyingChecksTheLiveMoneyAtTheMomentOfBuying) {
    LoadGameScene();
    auto score = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
    ASSERT_TRUE(score && score->GameScore());
    // Held by reference, so the purchase made through the manager is visible in iron.flags
    // afterwards.
    KovrenGame::CostumeData& iron = *Manager().GetSpecificCostumeData("CostumeIron");
    // One short of the price must be refused without touching the money: at a price of 100, a
    // score of 99 stays 99.
    score->SetScore(static_cast<float>(iron.cost) - 1);
    EXPECT_FALSE(Manager().BuyCostume(iron));
    EXPECT_FALSE(iron.flags.purchased);
    EXPECT_EQ(score->GameScore()->Value(), static_cast<float>(iron.cost) - 1);

    // Five above the price leaves exactly 5 after paying, whatever the catalogue asks for the
    // item.
    score->SetScore(static_cast<float>(iron.cost) + 5);
    EXPECT_TRUE(Manager().BuyCostume(iron));
    EXPECT_EQ(score->GameScore()->Value(), 5.0f);
    // Buying sets the purchased flag alone: the design entry 0,1,0 becomes 1,1,0, and the item
    // remains not unlocked.
    EXPECT_TRUE(Lists(Store().CostumeList, "CostumeIron,1,1,0/"));
    EXPECT_FALSE(Manager().BuyCostume(iron));  // owned: never paid twice
    EXPECT_EQ(score->GameScore()->Value(), 5.0f);
}

TEST_F(CosmeticContentTest, TheCatalogueHasEightItemsOfEachKindWithModelsIconsAndAGift) {
    // The catalogue is read straight from the resources, so registering the content is enough and
    // no scene is loaded.
    RegisterContent();
    const auto* resources = Engine::Resources::Load<KovrenGame::CosmeticResources>("CosmeticResources");
    ASSERT_TRUE(resources);
    EXPECT_GE(resources->costumeContainer->costumeDataList.size(), 8u);
    EXPECT_GE(resources->handCostumeContainer->handCostumeDataList.size(), 8u);
    EXPECT_GE(resources->accessoryContainer->accessoryDataList.size(), 8u);
    bool gift = false;
    for (const auto& accessory : resources->accessoryContainer->accessoryDataList) {
        EXPECT_TRUE(accessory.cosmeticBlueprint && accessory.shopBlueprint && accessory.siluetShopBlueprint) << accessory.cosmeticName;
        EXPECT_TRUE(accessory.cosmeticSprite && accessory.siluetSprite && accessory.outlineSprite) << accessory.cosmeticName;
        // Gathered over the whole list, so one accessory with this offer order is enough, wherever
        // it stands.
        gift = gift || accessory.offerOrder == 99999;
    }
    EXPECT_TRUE(gift);
    // The default remote strings are made of the design records.
    EXPECT_TRUE(resources->costumeContainer->SetAndGetLocalRemoteKey().starts_with("CostumeClassic,1,0,1,1,0,0,0/"));
}

}  // namespace
