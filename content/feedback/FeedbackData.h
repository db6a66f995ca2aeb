#pragma once
// The design data of sound and haptics: the recipes the synthesiser turns into the effect
// clips and the soundtrack ("feedback/sounds.json"), and the vibration clip of each haptic
// preset ("feedback/haptics.json"), read and checked once per process.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/audio/AudioSynth.h"
#include "sdk/haptics/HapticsSdk.h"

namespace KovrenContent {

inline constexpr const char* kSoundsFile = "feedback/sounds.json";
inline constexpr const char* kHapticsFile = "feedback/haptics.json";

struct SoundRecipe {
    std::string name;
    std::vector<Engine::SynthLayer> layers;
};

struct HapticClipRecord {
    Sdk::HapticPreset preset = Sdk::HapticPreset::SoftImpact;
    std::vector<int> patternMs;
};

struct FeedbackData {
    int sampleRate = 22050;
    float effectsVolume = 1;
    float musicVolume = 1;
    float uiVolume = 1;
    std::vector<SoundRecipe> effects;  // every cue's sound, "SFX_Melt" among them
    SoundRecipe soundtrack;            // the notes already laid out as layers
    std::vector<HapticClipRecord> hapticClips;
};

// Reads and checks both files; throws DataError naming the file and the field.
FeedbackData ReadFeedbackData(const DataFileSet& files);

// The game's feedback data, read from the embedded files on first use.
const FeedbackData& FeedbackContentData();

// A note name ("C4", "F#3", "Bb5") as its frequency in Hz; 0 when it is not one.
float NoteFrequency(const std::string& note);

}  // namespace KovrenContent
