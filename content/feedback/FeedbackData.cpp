/*
 * Reads the sound and haptic JSON files into plain records and refuses values outside the ranges
 * set here. ReadSounds turns an effect into tone layers and a soundtrack track into one layer per
 * note, while ReadHaptics collects one pattern per preset. ReadVoice serves both layers and
 * tracks, so they accept the same wave, envelope and filter fields. The first bad field throws a
 * DataError, and FeedbackContentData keeps the finished result for the process.
 */
#include "content/feedback/FeedbackData.h"

#include <cmath>
#include <optional>
#include <set>
#include <sstream>

#include "game/feedback/PlayFx.h"

namespace KovrenContent {
namespace {

std::optional<Engine::Waveform> ParseWave(const std::string& name) {
    if (name == "sine") return Engine::Waveform::Sine;
    if (name == "square") return Engine::Waveform::Square;
    if (name == "triangle") return Engine::Waveform::Triangle;
    if (name == "saw") return Engine::Waveform::Saw;
    if (name == "noise") return Engine::Waveform::Noise;
    return std::nullopt;
}

std::optional<Sdk::HapticPreset> ParsePreset(const std::string& name) {
    // Names are compared with the spelling ToString gives, so the data uses the SDK's own names; a
    // preset left out of this list cannot be used in the data.
    for (auto preset : {Sdk::HapticPreset::Selection, Sdk::HapticPreset::Success, Sdk::HapticPreset::Warning, Sdk::HapticPreset::Failure,
                        Sdk::HapticPreset::LightImpact, Sdk::HapticPreset::MediumImpact, Sdk::HapticPreset::HeavyImpact,
                        Sdk::HapticPreset::RigidImpact, Sdk::HapticPreset::SoftImpact})
        if (name == Sdk::ToString(preset)) return preset;
    return std::nullopt;
}

float Volume(const DataReader& reader, const char* name) {
    const float volume = reader.Float(name);
    if (!(volume >= 0 && volume <= 1)) reader.Fail(name, "must lie between 0 and 1");
    return volume;
}

// The sound of a tone: its wave, envelope and filter (frequency and timing come elsewhere).
Engine::SynthTone ReadVoice(const DataReader& reader) {
    Engine::SynthTone tone;
    const std::string wave = reader.String("wave");
    const auto parsed = ParseWave(wave);
    if (!parsed) reader.Fail("wave", "'" + wave + "' is not sine, square, triangle, saw or noise");
    tone.wave = *parsed;
    tone.volume = Volume(reader, "volume");
    tone.attack = reader.Float("attack", 0.003f);
    tone.release = reader.Float("release", 0.02f);
    tone.decay = reader.Float("decay", 0.0f);
    tone.lowpass = reader.Float("lowpass", 0.0f);
    // Reads the fields again with a fallback of 0, so an absent one passes and a negative one is
    // reported under its own name.
    for (const char* field : {"attack", "release", "decay", "lowpass"})
        if (reader.Float(field, 0.0f) < 0) reader.Fail(field, "must not be negative");
    tone.seed = static_cast<uint64_t>(reader.Int("seed", 1));
    return tone;
}

Engine::SynthLayer ReadLayer(const DataReader& reader) {
    Engine::SynthLayer layer;
    layer.tone = ReadVoice(reader);
    layer.start = reader.Float("start", 0.0f);
    if (layer.start < 0) reader.Fail("start", "must not be negative");
    layer.tone.duration = reader.Float("duration");
    if (!(layer.tone.duration > 0 && layer.tone.duration <= 30)) reader.Fail("duration", "must lie between 0 and 30 seconds");
    // Noise has no pitch, so frequency is required for the other waves only; for noise, a
    // frequency in the data is not looked at.
    if (layer.tone.wave != Engine::Waveform::Noise) {
        layer.tone.frequency = reader.Float("frequency");
        if (!(layer.tone.frequency > 0 && layer.tone.frequency < 20000)) reader.Fail("frequency", "must lie between 0 and 20000 Hz");
    }
    layer.tone.endFrequency = reader.Float("endFrequency", 0.0f);
    if (layer.tone.endFrequency < 0) reader.Fail("endFrequency", "must not be negative");
    return layer;
}

// A track of the soundtrack: one token a step, a note ("E5"), a rest (".") or a hold ("-")
// that lengthens the note before it.
void ReadTrack(const DataReader& track, float stepSeconds, std::vector<Engine::SynthLayer>& layers) {
    const Engine::SynthTone voice = ReadVoice(track);
    std::istringstream tokens(track.String("notes"));
    std::string token;
    int step = 0;
    // An index, since push_back may move the notes and leave a pointer or reference dangling.
    std::optional<size_t> open;  // the note a hold lengthens
    std::vector<Engine::SynthLayer> notes;
    // With steps of 0.25 s, "E5 - . - G5" gives E5 at 0 lasting 0.5 s and G5 at 1.0 s. The second
    // hold follows a rest, so it lengthens nothing and only passes a step.
    while (tokens >> token) {
        if (token == "-") {
            if (notes.empty()) track.Fail("notes", "starts with a hold '-' that has no note to lengthen");
            if (open) notes[*open].tone.duration += stepSeconds;
        } else if (token == ".") {
            open.reset();
        } else {
            const float frequency = NoteFrequency(token);
            if (frequency <= 0) track.Fail("notes", "'" + token + "' at step " + std::to_string(step) + " is not a note, '.' or '-'");
            // The start is multiplied from the step count and not summed up, so rounding errors do
            // not build up over a long track.
            Engine::SynthLayer note{voice, static_cast<float>(step) * stepSeconds};
            note.tone.frequency = frequency;
            note.tone.duration = stepSeconds;
            notes.push_back(note);
            open = notes.size() - 1;
        }
        ++step;
    }
    if (notes.empty()) track.Fail("notes", "holds no note");
    // Every track counts its steps from 0, so the tracks' layers overlap and sound together.
    layers.insert(layers.end(), notes.begin(), notes.end());
}

void ReadSounds(const DataFileSet& files, FeedbackData& data) {
    const DataReader file = files.Open(kSoundsFile);
    data.sampleRate = file.Int("sampleRate");
    if (data.sampleRate < 8000 || data.sampleRate > 48000) file.Fail("sampleRate", "must lie between 8000 and 48000");
    data.effectsVolume = Volume(file, "effectsVolume");
    data.musicVolume = Volume(file, "musicVolume");
    data.uiVolume = Volume(file, "uiVolume");

    std::set<std::string> names;
    for (const DataReader& effect : file.List("effects", ListRule::NonEmpty)) {
        SoundRecipe recipe;
        recipe.name = effect.String("name");
        if (!names.insert(recipe.name).second) effect.Fail("name", "'" + recipe.name + "' is listed twice");
        for (const DataReader& layer : effect.List("layers", ListRule::NonEmpty)) recipe.layers.push_back(ReadLayer(layer));
        data.effects.push_back(std::move(recipe));
    }
    // Every cue must find its sound, and the held sound is the melt.
    for (const auto& cue : KovrenGame::PlayFx::AllCues())
        if (cue.sound && !names.contains(cue.sound))
            file.Fail("effects", std::string("has no clip named '") + cue.sound + "', which the cue " + cue.name + " plays");

    const DataReader soundtrack = file.Object("soundtrack");
    data.soundtrack.name = soundtrack.String("name");
    const float bpm = soundtrack.Float("bpm");
    if (!(bpm >= 30 && bpm <= 240)) soundtrack.Fail("bpm", "must lie between 30 and 240");
    const int stepsPerBeat = soundtrack.Int("stepsPerBeat");
    if (stepsPerBeat < 1 || stepsPerBeat > 8) soundtrack.Fail("stepsPerBeat", "must lie between 1 and 8");
    // At 120 bpm and 4 steps a beat this is 60 / 120 / 4 = 0.125 s. The checks above keep both
    // divisors away from 0 and the step between 0.03125 and 2 s.
    const float stepSeconds = 60.0f / bpm / static_cast<float>(stepsPerBeat);
    for (const DataReader& track : soundtrack.List("tracks", ListRule::NonEmpty)) ReadTrack(track, stepSeconds, data.soundtrack.layers);
}

void ReadHaptics(const DataFileSet& files, FeedbackData& data) {
    const DataReader file = files.Open(kHapticsFile);
    std::set<Sdk::HapticPreset> seen;
    for (const DataReader& clip : file.List("clips", ListRule::NonEmpty)) {
        HapticClipRecord record;
        const std::string name = clip.String("preset");
        const auto preset = ParsePreset(name);
        if (!preset) clip.Fail("preset", "'" + name + "' is not a haptic preset");
        if (!seen.insert(*preset).second) clip.Fail("preset", "'" + name + "' has a clip already");
        record.preset = *preset;
        record.patternMs = clip.IntList("patternMs", ListRule::MayBeEmpty);
        for (int ms : record.patternMs)
            if (ms < 0 || ms > 2000) clip.Fail("patternMs", "holds " + std::to_string(ms) + " ms; each step lies between 0 and 2000");
        data.hapticClips.push_back(std::move(record));
    }
    // A preset without a clip plays the soft-impact clip, so that one must be there.
    if (!seen.contains(Sdk::HapticPreset::SoftImpact)) file.Fail("clips", "has no SoftImpact clip, which presets without a clip play");
}

}  // namespace

// Returns 0 for anything that is not a note, which is what ReadTrack tests for; letters are upper
// case only.
float NoteFrequency(const std::string& note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
    int semitone = kSemitones[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
    // Exactly one octave digit has to remain: "E#" ends too early and "C10" runs on, so both give
    // 0.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return 0;
    // MIDI numbering, where A4 is 12 * (4 + 1) + 9 = 69, the 440 Hz reference. Bb3 gives 12 * (3 +
    // 1) + 11 - 1 = 58, eleven semitones lower, about 233 Hz. An accidental may cross the octave:
    // Cb4 is 59, the same as B3.
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

FeedbackData ReadFeedbackData(const DataFileSet& files) {
    FeedbackData data;
    ReadSounds(files, data);
    ReadHaptics(files, data);
    return data;
}

const FeedbackData& FeedbackContentData() {
    // If reading throws, the static stays unset and the next call reads again, so a bad file fails
    // on each use instead of leaving half-filled data.
    static const FeedbackData data = ReadFeedbackData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
