#pragma once
// The camera states. A state's number is also the index of its virtual camera among the
// camera rig's children, and its name is the name of the animator state that shows it.
#include <array>
#include <optional>
#include <string_view>

namespace KovrenGame {

enum class KovrenCameraState {
    Preparing = 0,
    Start = 1,
    Game = 2,
    BeforeBonus = 3,
    Bonus = 4,
    Finish = 5,
    Special1 = 6,
    Special2 = 7,
    Special3 = 8,
    HighScore_1 = 9,
    HighScore_2 = 10,
};

// The names in state order: kCameraStateNames[n] is the name of state n.
inline constexpr std::array<std::string_view, 11> kCameraStateNames = {
    "Preparing", "Start", "Game", "BeforeBonus", "Bonus", "Finish", "Special1", "Special2", "Special3", "HighScore_1", "HighScore_2",
};
inline constexpr int kCameraStateCount = static_cast<int>(kCameraStateNames.size());

// "HighScore_1" for HighScore_1; empty for a number outside the enum.
constexpr std::string_view CameraStateName(KovrenCameraState state) {
    const int index = static_cast<int>(state);
    return index >= 0 && index < kCameraStateCount ? kCameraStateNames[static_cast<size_t>(index)] : std::string_view();
}

// The state of that exact name, if there is one.
constexpr std::optional<KovrenCameraState> ParseCameraState(std::string_view name) {
    for (int i = 0; i < kCameraStateCount; ++i)
        if (kCameraStateNames[static_cast<size_t>(i)] == name) return static_cast<KovrenCameraState>(i);
    return std::nullopt;
}

}  // namespace KovrenGame
