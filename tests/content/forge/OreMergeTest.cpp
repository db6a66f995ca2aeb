// Merging ores in the real forge: a drop onto an ore of the same level, the merge offer of a
// new best level, and a merge whose offer fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/forge/ForgeData.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/events/forge.h"
#include "game/forge/ForgeLinks.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenGame::OreBase;

namespace {

// Records the offers asked for; fails to open when told to.
class RecordingOffers : public KovrenGame::IMergeOfferOpener {
public:
    // Refuse returns false and Throw raises an exception. These are the two ways an offer can
    // fail, and the merge has to survive both.
    enum class Outcome { Open, Refuse, Throw };
    bool OpenMergeOffer(const KovrenGame::MergeOfferRequest& request) override {
        // The request is recorded before the outcome is applied, so an offer that throws or
        // refuses still counts as asked for.
        requests.push_back(request);
        if (outcome == Outcome::Throw) throw std::runtime_error("the popup template is missing");
        return outcome == Outcome::Open;
    }
    Outcome outcome = Outcome::Open;
    std::vector<KovrenGame::MergeOfferRequest> requests;
};

// The tests call OpenForgeWith first, then PlugOffers if they watch the offer, then DropPair, and
// step one frame for the merge to happen.
class OreMergeTest : public KovrenTesting::ForgeFixture {
protected:
    // A forge holding ores of these levels, open and settled.
    void OpenForgeWith(const std::vector<int>& levels) {
        WriteCoreSave(100);
        KovrenEssential::OreSaveData ore;
        ore.TotalEarnedOreSlotsByLevelList = levels;
        WriteOreSave(ore);
        StartGame();
        OpenForgeAndSettle();
    }
    // Call this after OpenForgeWith, since it needs the ForgeLinks of the started game. After
    // ResetGameStatics and a new start the opener has to be plugged in again.
    void PlugOffers() {
        auto& owner = Engine::GameObject::Create("Offers");
        KovrenCore::Singleton::Get<KovrenGame::ForgeLinks>().PlugMergeOfferOpener(owner, offers);
    }
    // Drops the first ore of `level` onto the second; returns in the frame of the drop.
    void DropPair(int level) {
        const auto pair = LooseOres(level);
        // A failed ASSERT in a helper returns from the helper alone, so the calling test goes on
        // and fails at its own checks.
        ASSERT_GE(pair.size(), 2u);
        Drag(*pair[0], pair[1]->GetTransform().Position());
    }
    RecordingOffers offers;
};

TEST_F(OreMergeTest, DraggingALevelOneOreOntoAnotherGivesOneLevelTwoOreAFrameLater) {
    OpenForgeWith({1, 1, 1});
    DropPair(1);
    EXPECT_EQ(Ores(1).size(), 3u) << "the merge runs a frame after the drop";
    EXPECT_TRUE(Played("SFX_Hold") && Played("SFX_Drop"));
    // The hold and drop sounds are cleared so that the exact comparison below sees just what the
    // merge frame plays.
    ClearPlayed();
    StepFrames(1);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"SFX_Merge"}) << "the merge cue";
    EXPECT_EQ(Ores(1).size(), 1u);
    ASSERT_EQ(Ores(2).size(), 1u);
    EXPECT_EQ(Ores(2)[0]->OreTextField()->GetText(), "2");
    // The pair's two entries are taken out and the new level is appended: {1, 1, 1} becomes {1,
    // 2}.
    EXPECT_EQ(ReadOreFile()->TotalEarnedOreSlotsByLevelList, (std::vector<int>{1, 2}));
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::ParticleSystem>().size(), 3u) << "the merge effect beside the bowl's two fires";
    StepSeconds(2);
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::ParticleSystem>().size(), 2u) << "the effect removes itself";
}

TEST_F(OreMergeTest, ANewBestMergeOpensTheOfferOnceAndItsPrizeIsAnOreOneLevelLower) {
    // Four ores allow two merges to level 4. The first makes a new best level, and the second must
    // not.
    OpenForgeWith({3, 3, 3, 3});
    PlugOffers();
    DropPair(3);
    StepFrames(1);
    ASSERT_EQ(offers.requests.size(), 1u);
    // The reference points into the recorder's vector. Another recorded offer could move the
    // elements, so it must not be used after the second merge.
    const KovrenGame::MergeOfferRequest& request = offers.requests[0];
    // The merge gave level 4, so the prize is 4 - 1 = 3.
    EXPECT_EQ(request.prizeLevel, 3);
    EXPECT_EQ(request.description, "关卡3");
    EXPECT_EQ(ReadOreFile()->LastMergedOfferLevel, 4);

    auto& showRoot = Engine::GameObject::Create("PopupRoot");
    // The prize is built as the first child of the root that is passed in. It is a display copy,
    // held still by its kinematic body and put on a layer of its own.
    request.showPrize(showRoot.GetTransform());
    auto* shown = showRoot.GetTransform().GetChild(0)->GetGameObject().GetComponent<OreBase>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->OreLevel(), 3);
    EXPECT_EQ(shown->OreTextField()->GetText(), "3");
    EXPECT_TRUE(shown->Rb()->IsKinematic());
    EXPECT_EQ(shown->BlendSkinnedMeshRenderer()->GetGameObject().Layer(), Engine::LayerMask::NameToLayer("Showroom"));
    EXPECT_EQ(Ores(3).size(), 2u) << "the shown prize is not the player's";

    request.onClaimed();
    EXPECT_EQ(Ores(3).size(), 3u);
    // The merge turned {3, 3, 3, 3} into {3, 3, 4}, and claiming the prize appends a 3.
    EXPECT_EQ(ReadOreFile()->TotalEarnedOreSlotsByLevelList, (std::vector<int>{3, 3, 4, 3}));

    // Three level 3 ores are left after the claim, enough for a second pair.
    DropPair(3);
    StepFrames(1);
    EXPECT_EQ(Ores(4).size(), 2u);
    EXPECT_EQ(offers.requests.size(), 1u) << "level 4 has opened the offer already";
}

TEST_F(OreMergeTest, AMergeWhoseOfferFailsIsCompleteAndCannotBeRepeated) {
    for (const auto outcome : {RecordingOffers::Outcome::Throw, RecordingOffers::Outcome::Refuse}) {
        // Each pass must start as if it were the first, so the saved file, the recorder and the
        // log are cleared here and the game's statics at the end of the loop.
        std::filesystem::remove(DataPath() + KovrenEssential::SavePathHelper::OrePath);
        offers = {};
        // This has to follow the reset of the recorder, which puts the outcome back to Open.
        offers.outcome = outcome;
        Logs().Clear();
        OpenForgeWith({3, 3});
        PlugOffers();
        // The two ores are looked up before the drop so that the event published below can name
        // the very same pair.
        const auto pair = LooseOres(3);
        DropPair(3);
        // The same pair asked again before the merge, as a second drop in the frame would.
        KovrenCore::ReactiveMessageHelper::Publish(
            KovrenCore::OnOresMergedREvent(Engine::Ref<OreBase>(pair[0]), Engine::Ref<OreBase>(pair[1])));
        StepFrames(1);
        ASSERT_EQ(offers.requests.size(), 1u);
        EXPECT_EQ(Ores(4).size(), 1u) << "exactly one ore of the new level";
        EXPECT_EQ(Ores().size(), 1u) << "the pair left the owned list";
        const auto file = ReadOreFile();
        // {3, 3} became {4} on disk even though the offer failed, so a restart would not bring the
        // pair back.
        EXPECT_EQ(file->TotalEarnedOreSlotsByLevelList, std::vector<int>{4}) << "the merge was saved before the offer";
        EXPECT_EQ(file->LastMergedOfferLevel, 4);
        EXPECT_TRUE(Logs().Contains(Engine::LogLevel::Warning, "merge offer could not open"));
        // The owned list is right in the merge frame itself, but the objects in the scene are
        // counted one frame later, when their removal has gone through.
        StepFrames(1);
        EXPECT_EQ(Engine::FindObjectsOfType<OreBase>().size(), 1u) << "both old ores are gone from the table";
        ResetGameStatics();
    }
}

TEST_F(OreMergeTest, PastTheLastTemplateTheMergeKeepsItsModelAndRaisesTheLevel) {
    // The highest level with a template is taken from the content, so adding templates does not
    // break the test.
    const int last = static_cast<int>(KovrenContent::ForgeContentData().ores.levels.size());
    OpenForgeWith({last, last});
    DropPair(last);
    StepFrames(1);
    ASSERT_EQ(Ores(last + 1).size(), 1u);
    const OreBase& merged = *Ores(last + 1)[0];
    // Model and level part here: the prefab stays that of the last template while the text shows
    // one level more.
    EXPECT_EQ(merged.sourcePrefab.Name(), "Ore_L" + std::to_string(last));
    EXPECT_EQ(merged.OreTextField()->GetText(), std::to_string(last + 1));
}

}  // namespace
