#pragma once
// PlayerSettingsData: the music, sound and haptic switches in the key-value settings.
// Reading a switch creates its key with 0 when missing; writing flushes at once.
#include <string>

namespace KovrenEssential {

class PlayerSettingsData {
public:
    static constexpr const char* MusicKey = "KovrenPlayerMusic";
    static constexpr const char* SoundKey = "KovrenPlayerSound";
    static constexpr const char* HapticKey = "KovrenPlayerHaptic";

    bool MusicDisabled() const { return Read(MusicKey); }
    void SetMusicDisabled(bool v) const { Write(MusicKey, v); }
    bool SoundDisabled() const { return Read(SoundKey); }
    void SetSoundDisabled(bool v) const { Write(SoundKey, v); }
    bool HapticDisabled() const { return Read(HapticKey); }
    void SetHapticDisabled(bool v) const { Write(HapticKey, v); }

private:
    static bool Read(const char* key);
    static void Write(const char* key, bool value);
};

}  // namespace KovrenEssential
