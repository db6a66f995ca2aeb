/*
 * Keeps a history of starts and a list of live voices without making a sound. Play adds to both,
 * Stop removes from the live list only, and the setters change the live entry while the history
 * keeps the values from the start. A setter or Stop for a voice that is not live does nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

void NullAudioBackend::Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    // At 65536 records the oldest 32768 go in one erase, so the remaining ones are shifted rarely
    // and not on every start.
    if (_played.size() >= kMaxRecords) _played.erase(_played.begin(), _played.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    _played.push_back(
        {voice, clip.Name(), params.source, params.volume, params.pitch, params.loop, params.mute, params.oneShot, Time::FrameCount()});
    _voices.push_back({voice, clip.Name(), params.volume, params.pitch, params.loop, params.mute, false});
}

// The pointer holds only until the next Play or Stop, which can move the entries.
NullVoiceState* NullAudioBackend::Find(VoiceId voice) {
    for (NullVoiceState& v : _voices)
        if (v.voice == voice) return &v;
    return nullptr;
}

const NullVoiceState* NullAudioBackend::Voice(VoiceId voice) const { return const_cast<NullAudioBackend*>(this)->Find(voice); }

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const NullVoiceState& v) { return v.voice == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto* v = Find(voice)) v->volume = volume;
}
void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (auto* v = Find(voice)) v->pitch = pitch;
}
void NullAudioBackend::SetMute(VoiceId voice, bool mute) {
    if (auto* v = Find(voice)) v->mute = mute;
}
void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto* v = Find(voice)) v->loop = loop;
}
void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto* v = Find(voice)) v->paused = paused;
}

}  // namespace Engine
