#include <emscripten/emscripten.h>

#include "engine/audio/OpenALAudioBackend.h"
#include "web/WebAudio.h"

namespace WebGlue {

std::unique_ptr<Engine::IAudioBackend> OpenWebAudio() {
    auto backend = Engine::OpenALAudioBackend::TryCreate();
    if (!backend) return backend;
    // The browser's OpenAL re-schedules every source on a 25 ms timer, allocating as it walks
    // them. The backend needs none of it: each voice plays one static buffer, which the play
    // call schedules whole (a looping one loops natively); pitch, pause and play schedule at
    // once; and the audio service stops every voice on the frame clock when its clip ends.
    // clang-format off
    EM_ASM({
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.interval) {
                clearInterval(context.interval);
                context.interval = 0;
            }
        }
    });
    // clang-format on
    return backend;
}

}  // namespace WebGlue
