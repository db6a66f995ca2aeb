// Save records: the exact file format, round trips, corrupt files and crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/LocalDiskSaveManager.h"
#include "game/state/PlayerSettingsData.h"
#include "game/state/SaveFormat.h"
#include "game/state/SavePathHelper.h"
#include "support/GameFixture.h"
#include "support/StuckOpenGuard.h"

using namespace KovrenEssential;
using KovrenGame::SwordPartsType;
using KovrenTesting::GameFixture;

namespace {

// The UTF-8 byte order mark, which ToSaveText puts before the JSON. It is kept apart from the raw
// strings because those do not interpret the escapes.
const std::string kBom = "\xEF\xBB\xBF";

class SaveFileTest : public GameFixture {
protected:
    // An absent file gives a text that no record can have, so a comparison fails with a readable
    // message where taking the value of an empty optional would throw.
    std::string Read(const char* file) { return Engine::ReadFile(DataPath() + file).value_or("<missing>"); }
};

// Compares whole texts, so member names, their order, the spacing and the defaults are all fixed.
// Renaming or moving a saved field breaks this test, as does changing a default such as the 1 of
// CosmeticOfferCounter.
TEST_F(SaveFileTest, DefaultRecordsHaveTheirExactText) {
    EXPECT_EQ(ToSaveText(CoreSaveData{}),
              kBom + R"({"LevelNumber":0,"LevelIndex":0,"IsRandom":false,"Score":0,"PermanentScore":0,"LastLevelPrice":0,)"
                     R"("TotalSectorLevel":0,"SectorLevel":0,"BonusSectorLevel":0,"BossSectorLevel":0,"BossLevel":0,"HardnessLevel":0,)"
                     R"("IsTutorialComplete":false,"LastBossRetryCount":0,"NoobTryCount":0,"IsPlayingRandomLevels":false,)"
                     R"("AdRewardSaveList":[],"RatingPopupShown2":false,"RatingPopupShown":false,"HighScoreHeight":0})");
    EXPECT_EQ(ToSaveText(UpgradeSaveData{}), kBom + R"({"StartUpgradeSaveDataList":[]})");
    EXPECT_EQ(ToSaveText(StoreSaveData{}),
              kBom + R"({"CostumeList":[],"CurrentCostume":"","HandCostumeList":[],"HandCurrentCostume":"","AccessoryList":[],)"
                     R"("CurrentAccessory":"","LastUnlockedCosmeticLevel":0,"CosmeticOfferCounter":1})");
    // A record without members still gives an object, so its file is not empty. An empty file
    // counts as corrupt, as a later test shows.
    EXPECT_EQ(ToSaveText(ZoneSaveData{}), kBom + "{}");
    EXPECT_EQ(ToSaveText(RemoteSaveData{}), kBom + "{}");
    EXPECT_EQ(ToSaveText(OreSaveData{}), kBom + R"({"EquippedOreSlots":[],"TotalEarnedOreSlotsByLevelList":[],)"
                                                R"("BuyOreAdditionalPrice":0,"LastMergedOfferLevel":0,"OreBuyButtonClickedLevel":0})");
}

TEST_F(SaveFileTest, ChangedRecordsWriteFloatsThatReadBackExactly) {
    CoreSaveData core;
    core.LevelNumber = 2;
    // A float is written with just the digits needed to get the same float back: 0.1 and not
    // 0.100000001.
    core.Score = 0.1f;
    // Floats of this size lie 0.125 apart, so the stored value is 1234567.875. The text 1234567.9
    // is still closest to that float and reads back as the same one.
    core.PermanentScore = 1234567.9f;
    core.HighScoreHeight = 12.5f;
    // One entry holds quotes, which must be escaped, and the other a character outside ASCII,
    // which must be written as it is and not as an escape.
    core.AdRewardSaveList = {"chest \"gold\"", "家"};
    core.PreviousLevelIndexList = {3, 4};
    const std::string text = ToSaveText(core);
    EXPECT_NE(text.find(R"("LevelNumber":2,)"), std::string::npos);
    EXPECT_NE(text.find(R"("Score":0.1,"PermanentScore":1234567.9,)"), std::string::npos);
    EXPECT_NE(text.find(R"("AdRewardSaveList":["chest \"gold\"","家"])"), std::string::npos);
    EXPECT_NE(text.find(R"("HighScoreHeight":12.5})"), std::string::npos);

    auto back = FromSaveText<CoreSaveData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Score, 0.1f);
    EXPECT_EQ(back->PermanentScore, 1234567.9f);
    EXPECT_EQ(back->AdRewardSaveList, core.AdRewardSaveList);
    EXPECT_TRUE(back->PreviousLevelIndexList.empty());  // not saved

    OreSaveData ore;
    // Each pair is the slot index followed by the ore level, so {2, 1} is level 1 in slot 2.
    ore.EquippedOreSlots = {{0, 3}, {2, 1}};
    ore.TotalEarnedOreSlotsByLevelList = {3, 1, 1};
    EXPECT_EQ(ToSaveText(ore), kBom + R"({"EquippedOreSlots":[{"SlotIndex":0,"OreLevel":3},{"SlotIndex":2,"OreLevel":1}],)"
                                      R"("TotalEarnedOreSlotsByLevelList":[3,1,1],"BuyOreAdditionalPrice":0,)"
                                      R"("LastMergedOfferLevel":0,"OreBuyButtonClickedLevel":0})");
}

// JSON has no number for infinity or NaN, so they are written as quoted words. A bare word would
// make the whole file unreadable and cost the player the other fields too, which LevelNumber
// stands for here.
TEST_F(SaveFileTest, NonFiniteFloatsStayReadable) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, const char*> cases[] = {
        {inf, R"("Score":"Infinity",)"}, {-inf, R"("Score":"-Infinity",)"}, {std::numeric_limits<float>::quiet_NaN(), R"("Score":"NaN",)"}};
    for (auto [value, member] : cases) {
        CoreSaveData core;
        core.Score = value;
        core.LevelNumber = 6;
        const std::string text = ToSaveText(core);
        EXPECT_NE(text.find(member), std::string::npos) << text;
        auto back = FromSaveText<CoreSaveData>(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->LevelNumber, 6);  // the rest of the progress is not lost
        // NaN is not equal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(back->Score));
        else
            EXPECT_EQ(back->Score, value);
    }
    EXPECT_FALSE(FromSaveText<CoreSaveData>(R"({"Score":"12"})"));  // only those three words stand for a number
}

// Each record goes to its own path, and all are saved before the first is loaded, so two records
// sharing a file would show up as wrong contents.
TEST_F(SaveFileTest, EveryRecordRoundTripsThroughItsFile) {
    CoreSaveData core;
    core.LevelIndex = 4;
    core.IsTutorialComplete = true;
    core.HardnessLevel = 3;
    core.RatingPopupShown = true;
    UpgradeSaveData upgrade;
    upgrade.StartUpgradeSaveDataList = {"7#0$1$0"};
    StoreSaveData store;
    store.CostumeList = {"Knight"};
    store.CurrentCostume = "Knight";
    store.CosmeticOfferCounter = 4;
    OreSaveData ore;
    ore.AddEquippedOreSlot(SwordPartsType::Power, 5);
    ore.BuyOreAdditionalPrice = 140;

    LocalDiskSaveManager(SavePathHelper::CorePath).Save(core);
    LocalDiskSaveManager(SavePathHelper::UpgradePath).Save(upgrade);
    LocalDiskSaveManager(SavePathHelper::StorePath).Save(store);
    LocalDiskSaveManager(SavePathHelper::OrePath).Save(ore);
    LocalDiskSaveManager(SavePathHelper::ZonePath).Save(ZoneSaveData{});

    auto coreBack = LocalDiskSaveManager(SavePathHelper::CorePath).Load<CoreSaveData>();
    auto upgradeBack = LocalDiskSaveManager(SavePathHelper::UpgradePath).Load<UpgradeSaveData>();
    auto storeBack = LocalDiskSaveManager(SavePathHelper::StorePath).Load<StoreSaveData>();
    auto oreBack = LocalDiskSaveManager(SavePathHelper::OrePath).Load<OreSaveData>();
    // The pointers are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(coreBack && upgradeBack && storeBack && oreBack);
    // Comparing the texts covers each saved field at once, including those left at their defaults.
    // Fields that are not saved, such as PreviousLevelIndexList, escape this comparison.
    EXPECT_EQ(ToSaveText(*coreBack), ToSaveText(core));
    EXPECT_EQ(upgradeBack->StartUpgradeSaveDataList, upgrade.StartUpgradeSaveDataList);
    EXPECT_EQ(ToSaveText(*storeBack), ToSaveText(store));
    EXPECT_EQ(oreBack->EquippedOreSlots, ore.EquippedOreSlots);
    EXPECT_EQ(Read(SavePathHelper::ZonePath), kBom + "{}");
    EXPECT_EQ(LocalDiskSaveManager(SavePathHelper::RemotePath).Load<RemoteSaveData>(), nullptr);  // no file yet
}

TEST_F(SaveFileTest, ReadingIsLenientAboutTheMarkUnknownMembersAndMissingOnes) {
    // The text has no byte order mark and holds an array under an unknown name. The reader has to
    // skip that value as a whole and still take the costume.
    auto store = FromSaveText<StoreSaveData>(R"({"CurrentCostume":"Ninja","Unknown":[1,2]})");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->CurrentCostume, "Ninja");
    EXPECT_EQ(store->CosmeticOfferCounter, 1);  // absent: keeps its default
    EXPECT_TRUE(store->CostumeList.empty());
}

TEST_F(SaveFileTest, CorruptFileIsKeptAsideAndReadsAsNoFile) {
    // In order: broken syntax, valid JSON that is no object, a word where an integer belongs, a
    // boolean where a float belongs, and an empty file. One field of the wrong type is enough to
    // reject the whole record.
    const std::string cases[] = {"{not json", "[1,2]", R"({"LevelNumber":"three"})", R"({"Score":true})", ""};
    for (const std::string& content : cases) {
        const std::string path = DataPath() + SavePathHelper::CorePath;
        // Written directly and not through Save, which could only produce valid text.
        ASSERT_TRUE(Engine::WriteFileAtomic(path, content).ok);
        // Without this the warning of an earlier round would satisfy the check for this one.
        Logs().Clear();
        EXPECT_EQ(LocalDiskSaveManager(SavePathHelper::CorePath).Load<CoreSaveData>(), nullptr) << content;
        // The unreadable file has to leave its name, or the next save would overwrite the only
        // copy of the player's data.
        EXPECT_FALSE(Engine::FileExists(path)) << content;
        EXPECT_TRUE(Logs().Contains(Engine::LogLevel::Warning, "cannot be read")) << content;
        bool keptAside = false;
        // Only the start of the new name is compared, since rfind from position 0 tests for a
        // prefix. The contents must match byte for byte, which shows that the file was moved and
        // not rewritten.
        for (const auto& entry : std::filesystem::directory_iterator(DataPath()))
            if (entry.path().filename().string().rfind("CoreSaveFile.kovren.corrupt", 0) == 0 &&
                Engine::ReadFile(entry.path().string()) == content) {
                keptAside = true;
                // Removed so that the next round can find only its own file.
                std::filesystem::remove(entry.path());
            }
        EXPECT_TRUE(keptAside) << content;
    }
}

TEST_F(SaveFileTest, SomethingAtThePathThatIsNoFileIsKeptAsideToo) {
    const std::string path = DataPath() + SavePathHelper::StorePath;
    std::filesystem::create_directories(path);
    // The file inside makes the folder non-empty and lets the test recognise it again under its
    // new name.
    ASSERT_TRUE(Engine::WriteFileAtomic(path + "/inside", "keep me").ok);
    LocalDiskSaveManager manager(SavePathHelper::StorePath);
    EXPECT_EQ(manager.Load<StoreSaveData>(), nullptr);
    EXPECT_TRUE(Logs().Contains(Engine::LogLevel::Warning, "cannot be read"));
    manager.Save(StoreSaveData{});  // the default record takes the name; what was there stays beside it
    EXPECT_EQ(Read(SavePathHelper::StorePath), ToSaveText(StoreSaveData{}));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath()))
        if (entry.path().filename().string().rfind("StoreSaveFile.kovren.corrupt", 0) == 0 &&
            Engine::ReadFile(entry.path().string() + "/inside") == "keep me")
            ++kept;
    // Exactly one: the load moves the folder away, and the save after it finds the name free and
    // sets nothing else aside.
    EXPECT_EQ(kept, 1);
}

TEST_F(SaveFileTest, AFifoAtASavePathIsKeptAsideWithoutWaitingForIt) {
    const std::string path = DataPath() + SavePathHelper::CorePath;
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a careless
    // Load would hang the game. The guard tells afterwards whether it had to release such a
    // waiting open.
    KovrenTesting::StuckOpenGuard fifo(path);
    ASSERT_TRUE(fifo.Made());
    EXPECT_EQ(LocalDiskSaveManager(SavePathHelper::CorePath).Load<CoreSaveData>(), nullptr);
    EXPECT_FALSE(fifo.HadToUnblock());
    EXPECT_TRUE(Logs().Contains(Engine::LogLevel::Warning, "cannot be read"));
    struct stat info {};
    // lstat looks at the name without opening what is there, so the check cannot block on the FIFO
    // itself. A result other than 0 means the name is free.
    EXPECT_NE(::lstat(path.c_str(), &info), 0);  // moved aside: the next save takes the name
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath()))
        if (entry.path().filename().string().rfind("CoreSaveFile.kovren.corrupt", 0) == 0 && entry.is_fifo()) ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(SaveFileTest, ACrashDuringASaveLeavesThePreviousSave) {
    // Both points come before the rename, the step that puts the new text under the real name. A
    // save stopped at either one must therefore leave the old file whole.
    for (const auto point : {Engine::FailPoint::MidWrite, Engine::FailPoint::BeforeRename}) {
        UpgradeSaveData first;
        first.StartUpgradeSaveDataList = {"1#0$0$0"};
        LocalDiskSaveManager manager(SavePathHelper::UpgradePath);
        manager.Save(first);
        Engine::AtomicFile::SetFailPoint(point);
        UpgradeSaveData second;
        second.StartUpgradeSaveDataList = {"2#1$1$1"};
        EXPECT_THROW(manager.Save(second), SaveWriteError);
        // Cleared within the loop because the next round starts with a save that must succeed.
        Engine::AtomicFile::SetFailPoint(Engine::FailPoint::None);
        auto back = manager.Load<UpgradeSaveData>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->StartUpgradeSaveDataList, first.StartUpgradeSaveDataList);
    }
}

TEST_F(SaveFileTest, OreSlotEntriesMoveAndEmptyAsTheForgeExpects) {
    OreSaveData ore;
    // Durability is slot 0, Power 1 and Speed 2. The first two calls give {0,2}, {2,1}; adding
    // Durability again drops its old entry and appends {0,4}, so a slot never has two entries.
    ore.AddEquippedOreSlot(SwordPartsType::Durability, 2);
    ore.AddEquippedOreSlot(SwordPartsType::Speed, 1);
    ore.AddEquippedOreSlot(SwordPartsType::Durability, 4);  // moves to the end
    EXPECT_EQ(ore.EquippedOreSlots, (std::vector<OreSlotSave>{{2, 1}, {0, 4}}));
    ore.RemoveEquippedOreSlot(SwordPartsType::Speed);  // emptied in place
    ore.RemoveEquippedOreSlot(SwordPartsType::Power);  // never added: appended empty
    EXPECT_EQ(ore.EquippedOreSlots, (std::vector<OreSlotSave>{{2, 0}, {0, 4}, {1, 0}}));
}

TEST_F(SaveFileTest, PlayerSettingsCreateTheirKeysAndPersistAtOnce) {
    PlayerSettingsData settings;
    // Asked before any getter runs: the first call of MusicDisabled is what creates the key, even
    // though it only reads.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("KovrenPlayerMusic"));
    EXPECT_FALSE(settings.MusicDisabled());
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("KovrenPlayerMusic"));
    settings.SetHapticDisabled(true);
    // The same settings object is used afterwards, so the value has to come from storage. This
    // works without an explicit save because the setter writes at once.
    Engine::PlayerPrefs::ResetForTests();  // as after a restart
    EXPECT_TRUE(settings.HapticDisabled());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("KovrenPlayerHaptic", 0), 1);
}

}  // namespace
