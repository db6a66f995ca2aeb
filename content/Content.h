#pragma once
// The game's content: each subsystem's data assets, bindings and prefabs, the manager
// container, and the three scenes, registered in build order: "LogoScene" (0),
// "LoadingScene" (1), "GameScene" (2).
#include "content/core/DataFiles.h"

namespace KovrenContent {

// Registers everything once per process (again after a test fixture cleared it). The data
// files are read only on the first call.
void RegisterAll();

// Runs every subsystem's data loader over `files`; throws the first DataError. A new
// subsystem adds its loader here, so the content test checks its files too.
void CheckAllData(const DataFileSet& files);

inline constexpr const char* LogoSceneName = "LogoScene";
inline constexpr const char* LoadingSceneName = "LoadingScene";
inline constexpr const char* GameSceneName = "GameScene";

}  // namespace KovrenContent
