/*
 * Stores each switch as an integer, so a missing key and a stored 0 both read as false, which
 * leaves the feature on.
 */
#include "game/state/PlayerSettingsData.h"

#include "engine/storage/PlayerPrefs.h"

namespace KovrenEssential {

bool PlayerSettingsData::Read(const char* key) {
    if (!Engine::PlayerPrefs::HasKey(key)) Engine::PlayerPrefs::SetInt(key, 0);
    return Engine::PlayerPrefs::GetInt(key, 0) != 0;
}

void PlayerSettingsData::Write(const char* key, bool value) {
    Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

}  // namespace KovrenEssential
