#pragma once
// CombatLinks: what the sword and the player read of the sector progression and of the
// forge's part slots, whose classes live with those subsystems. Each subsystem plugs in a
// reader while its owner object lives; with no live reader the step that needs it is
// skipped, as with a manager that is not there.
//
//   // the sector manager, when it is enabled:
//   Singleton::Get<CombatLinks>().PlugSectorReader(*this, *this);
//   // the sword:
//   if (ISectorReader* sectors = Singleton::Get<CombatLinks>().SectorReader()) ...
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/types/SectorTypes.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenGame {

class SectorBase;
class SwordPartOreSlot;

// The sector manager's view for combat: the type of a sector, the one on the track, and the
// values the sword's sector help reads. The failed-try counters are in the core save record.
// Combat hands sectors and slots over as the live handles the records carry.
class ISectorReader {
public:
    virtual ~ISectorReader() = default;
    virtual SectorTypes SectorTypeOf(const Engine::Ref<SectorBase>& sector) const = 0;
    // The sector is played with the vertical cut.
    virtual bool IsVerticalSlice(const Engine::Ref<SectorBase>& sector) const = 0;
    // The type of the sector on the track; empty while there is none.
    virtual std::optional<SectorTypes> CurrentSectorType() const = 0;
    virtual int BossBattleTryCountMax() const = 0;
    virtual bool EnableNoobProtection() const = 0;
    virtual int NoobTryMaxCount() const = 0;
    virtual float NoobMaxHelpValue() const = 0;
};

// The forge's view of a sword-part slot: which part it sets and the ore in it now.
class IOreSlotReader {
public:
    virtual ~IOreSlotReader() = default;
    virtual SwordPartsType PartTypeOf(const Engine::Ref<SwordPartOreSlot>& slot) const = 0;
    // The level of the slot's current ore; empty when the slot holds none.
    virtual std::optional<int> CurrentOreLevelOf(const Engine::Ref<SwordPartOreSlot>& slot) const = 0;
};

class CombatLinks {
public:
    // `owner` is the object whose life the reader shares; a dead owner reads as absent.
    void PlugSectorReader(const Engine::Object& owner, ISectorReader& reader) { _sectors = {owner.Life(), &reader}; }
    void PlugOreSlotReader(const Engine::Object& owner, IOreSlotReader& reader) { _slots = {owner.Life(), &reader}; }
    // Unplugs only the reader given (a newer one stays).
    void UnplugSectorReader(const ISectorReader& reader) {
        if (_sectors.reader == &reader) _sectors = {};
    }
    void UnplugOreSlotReader(const IOreSlotReader& reader) {
        if (_slots.reader == &reader) _slots = {};
    }

    ISectorReader* SectorReader() const { return _sectors.Live(); }
    IOreSlotReader* OreSlotReader() const { return _slots.Live(); }

private:
    template <class R>
    struct Plug {
        std::shared_ptr<Engine::LifeToken> life;
        R* reader = nullptr;
        R* Live() const { return life && life->alive ? reader : nullptr; }
    };
    Plug<ISectorReader> _sectors;
    Plug<IOreSlotReader> _slots;
};

}  // namespace KovrenGame
