#pragma once
// Sound, haptics and settings content: the effect clips and the soundtrack generated from
// their recipes, the haptic clips, the three bindings assets, and the prefabs of the audio
// manager (its four channels), the haptic manager and the settings window.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"

namespace KovrenContent {

// Registers every effect clip under its cue's sound name, the soundtrack under its name,
// a "HapticClip_<preset>" per haptic clip, the sprites of the settings switches, and the
// "AudioManagerEventBindings", "HapticManagerEventBindings" and "SettingsManagerEventBindings".
// The synthesiser runs once per process; later registrations reuse its samples.
void RegisterFeedbackContent();

Engine::Prefab<KovrenCore::ManagerBase> AudioManagerPrefab();
Engine::Prefab<KovrenCore::ManagerBase> HapticManagerPrefab();
Engine::Prefab<KovrenCore::ManagerBase> SettingsManagerPrefab();

}  // namespace KovrenContent
