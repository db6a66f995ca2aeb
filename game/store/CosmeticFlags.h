#pragma once
// CosmeticFlags: what the design, the remote configuration and the save say about one item.
// Which source may set which flag is the encoder's business (CosmeticEncoder).

namespace KovrenGame {

struct CosmeticFlags {
    bool allowed = false;     // the item exists in the game; never listed otherwise
    bool purchased = false;   // the player owns it
    bool eventBased = false;  // carried in the remote string only
    bool available = false;   // listed in the store even when not owned
    bool showed = false;      // shown locked until unlocked
    bool unlocked = false;    // the level lock is lifted
    bool free = false;        // can be taken for free
    bool rewarded = false;    // can be taken for a rewarded video
    bool priced = false;      // can be bought for money at the item's cost

    bool operator==(const CosmeticFlags&) const = default;
};

}  // namespace KovrenGame
