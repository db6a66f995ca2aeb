#pragma once
// The remote values that switch cosmetics on and off, price them and mark level rewards.

namespace KovrenGame {

struct CosmeticRemoteKeys {
    static constexpr const char* CostumeKey = "v1_shop_costume_property";
    static constexpr const char* HandCostumeKey = "v1_shop_hand_costume_property";
    static constexpr const char* AccessoryKey = "v1_shop_accessory_property";
    static constexpr const char* EndGameRewardKey = "v1_shop_end_game_reward";
};

}  // namespace KovrenGame
