#pragma once
// The game's content: data assets, prefabs and the three scenes, registered in build
// order: "LogoScene" (0), "LoadingScene" (1), "GameScene" (2).
namespace KovrenContent {

// Registers everything once per process (again after a test fixture cleared it).
void RegisterAll();

inline constexpr const char* LogoSceneName = "LogoScene";
inline constexpr const char* LoadingSceneName = "LoadingScene";
inline constexpr const char* GameSceneName = "GameScene";

}  // namespace KovrenContent
