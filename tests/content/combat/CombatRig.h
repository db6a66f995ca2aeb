#pragma once
// Stand-ins for the sector progression and the forge's slots, so the sword and the player
// can be tested on their own, and small helpers for the combat content tests.
#include <map>
#include <optional>
#include <utility>

#include "content/combat/CombatContent.h"
#include "engine/core/GameObject.h"
#include "game/analytics/PublisherExtension.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/SliceTargetBase.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/runner/SectorBase.h"
#include "support/ContentFixture.h"

namespace KovrenTesting {

// Answers as the sector manager would: its remote-backed values through the remote cache
// with their defaults, the types of the stand-in sectors the test made.
class StandInSectors : public Engine::Behaviour, public KovrenGame::ISectorReader {
public:
    KovrenGame::SectorTypes SectorTypeOf(const Engine::Ref<KovrenGame::SectorBase>& sector) const override {
        return sector ? sector->SectorType() : KovrenGame::SectorTypes::Level;
    }
    bool IsVerticalSlice(const Engine::Ref<KovrenGame::SectorBase>& sector) const override { return sector && sector->VerticalSlice(); }
    std::optional<KovrenGame::SectorTypes> CurrentSectorType() const override { return current; }
    int BossBattleTryCountMax() const override { return 3; }
    bool EnableNoobProtection() const override { return KovrenGame::PublisherExtension::GetRemoteBool("v1_enable_noob_protection", true); }
    int NoobTryMaxCount() const override { return KovrenGame::PublisherExtension::GetRemoteInt("v1_max_noob_try_count", 3); }
    float NoobMaxHelpValue() const override { return KovrenGame::PublisherExtension::GetRemoteFloat("v1_max_noob_try_helper_value", 1.5f); }

    // A bare sector of that type (no groups, no door), as the records carry it.
    Engine::Ref<KovrenGame::SectorBase> MakeSector(KovrenGame::SectorTypes type, bool verticalSlice = false) {
        auto& sector = Engine::GameObject::Create("StandInSector").AddComponent<KovrenGame::SectorBase>();
        sector.sectorType = type;
        sector.verticalSlice = verticalSlice;
        return Engine::Ref<KovrenGame::SectorBase>(sector);
    }
    void Spawn(KovrenGame::SectorTypes type, bool verticalSlice = false) {
        current = type;
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnSectorSpawnedREvent(MakeSector(type, verticalSlice)));
    }

    std::optional<KovrenGame::SectorTypes> current;
};

// The forge's three sword-part slots, holding ores of the levels the test sets.
class StandInSlots : public Engine::Behaviour, public KovrenGame::IOreSlotReader {
public:
    KovrenGame::SwordPartsType PartTypeOf(const Engine::Ref<KovrenGame::SwordPartOreSlot>& slot) const override {
        return _slots.at(slot.Raw()).type;
    }
    std::optional<int> CurrentOreLevelOf(const Engine::Ref<KovrenGame::SwordPartOreSlot>& slot) const override {
        return _slots.at(slot.Raw()).oreLevel;
    }

    // An ore of `level` enters the slot of `type`.
    void Enter(KovrenGame::SwordPartsType type, int level) {
        Slot& slot = SlotOf(type);
        slot.oreLevel = level;
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOreEnterSlotREvent(slot.handle, nullptr));
    }
    void Exit(KovrenGame::SwordPartsType type) {
        Slot& slot = SlotOf(type);
        slot.oreLevel.reset();
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOreExitSlotREvent(slot.handle, nullptr));
    }

private:
    struct Slot {
        KovrenGame::SwordPartsType type;
        std::optional<int> oreLevel;
        Engine::Ref<KovrenGame::SwordPartOreSlot> handle;
    };
    // A handle standing for the slot, as the sectors' stand-ins do.
    Slot& SlotOf(KovrenGame::SwordPartsType type) {
        for (auto& [token, slot] : _slots)
            if (slot.type == type) return slot;
        auto& object = Engine::GameObject::Create("StandInSlot");
        auto* token = reinterpret_cast<KovrenGame::SwordPartOreSlot*>(&object);
        return _slots[token] = Slot{type, std::nullopt, Engine::Ref<KovrenGame::SwordPartOreSlot>(token, object.Life())};
    }
    std::map<const void*, Slot> _slots;
};

class CombatFixture : public ContentFixture {
protected:
    StandInSectors& PlugSectors() {
        auto& sectors = Engine::GameObject::Create("SectorManager").AddComponent<StandInSectors>();
        KovrenCore::Singleton::Get<KovrenGame::CombatLinks>().PlugSectorReader(sectors, sectors);
        return sectors;
    }
    StandInSlots& PlugSlots() {
        auto& slots = Engine::GameObject::Create("Forge").AddComponent<StandInSlots>();
        KovrenCore::Singleton::Get<KovrenGame::CombatLinks>().PlugOreSlotReader(slots, slots);
        return slots;
    }
    // A sword from the real template, built from these part levels.
    KovrenGame::SwordBase& MakeSword(const std::vector<std::pair<KovrenGame::SwordPartsType, int>>& levels) {
        RegisterContent();
        auto& sword = Engine::Instantiate(KovrenContent::SwordTemplatePrefab());
        sword.BuildSword(levels, false);
        return sword;
    }
    static KovrenGame::SliceTargetBase& MakeTarget(int strength, int endurance, int damage = 1) {
        auto& target = Engine::GameObject::Create("Target").AddComponent<KovrenGame::SliceTargetBase>();
        target.strength = strength;
        target.endurance = endurance;
        target.damage = damage;
        return target;
    }
    static void Hit(KovrenGame::SliceTargetBase& target) {
        KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetHitREvent(&target));
    }
    template <class T>
    int Count() {
        auto counter = std::make_shared<int>(0);
        KovrenCore::ReactiveMessageHelper::OnEvent<T>().Subscribe([counter](const T&) { ++*counter; });
        _counters.push_back(counter);
        return static_cast<int>(_counters.size()) - 1;
    }
    int Counted(int counter) const { return *_counters.at(static_cast<size_t>(counter)); }

private:
    std::vector<std::shared_ptr<int>> _counters;
};

}  // namespace KovrenTesting
