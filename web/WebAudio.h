#pragma once
// The game's sound in the browser: the engine's OpenAL backend over the browser's OpenAL
// (Web Audio), driven so that a steady frame makes no JavaScript garbage.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace WebGlue {

// The OpenAL backend, or nullptr without a sound device (the service then stays silent).
std::unique_ptr<Engine::IAudioBackend> OpenWebAudio();

}  // namespace WebGlue
