// The readers combat finds for the sector progression and the forge's slots.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/CombatLinks.h"
#include "game/core/Singleton.h"
#include "support/GameFixture.h"

using KovrenGame::CombatLinks;

namespace {

class Sectors : public Engine::Behaviour, public KovrenGame::ISectorReader {
public:
    KovrenGame::SectorTypes SectorTypeOf(const Engine::Ref<KovrenGame::SectorBase>&) const override {
        return KovrenGame::SectorTypes::Boss;
    }
    bool IsVerticalSlice(const Engine::Ref<KovrenGame::SectorBase>&) const override { return false; }
    std::optional<KovrenGame::SectorTypes> CurrentSectorType() const override { return std::nullopt; }
    int BossBattleTryCountMax() const override { return 3; }
    bool EnableNoobProtection() const override { return true; }
    int NoobTryMaxCount() const override { return 3; }
    float NoobMaxHelpValue() const override { return 1.5f; }
};

class CombatLinksTest : public KovrenTesting::GameFixture {};

TEST_F(CombatLinksTest, AReaderLivesAsLongAsItsOwnerAndOnlyItsOwnUnplugRemovesIt) {
    auto& links = KovrenCore::Singleton::Get<CombatLinks>();
    EXPECT_EQ(links.SectorReader(), nullptr);
    auto& first = Engine::GameObject::Create("First").AddComponent<Sectors>();
    auto& second = Engine::GameObject::Create("Second").AddComponent<Sectors>();
    // The same object is passed as owner and as reader.
    links.PlugSectorReader(first, first);
    EXPECT_EQ(links.SectorReader(), &first);
    // A second plug replaces the first reader without an unplug in between.
    links.PlugSectorReader(second, second);
    links.UnplugSectorReader(first);  // an old owner leaving does not take the newer reader
    EXPECT_EQ(links.SectorReader(), &second);
    Engine::Destroy(second.GetGameObject());
    // The destruction takes effect with the frame. Nobody unplugs here, so the links must check
    // the owner themselves before they hand out the pointer.
    StepFrames(1);
    EXPECT_EQ(links.SectorReader(), nullptr);  // a dead owner reads as absent
}

}  // namespace
