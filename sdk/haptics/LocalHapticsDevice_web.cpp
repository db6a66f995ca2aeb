#include <emscripten/emscripten.h>

#include "sdk/haptics/LocalHapticsSdk.h"

namespace Sdk {
namespace {

// navigator.vibrate takes the pattern as a list of milliseconds; browsers without it (most
// desktops, iOS Safari) simply do not vibrate.
// (The body is stringified by the preprocessor, which splits "===": plain comparisons only.)
EM_JS(int, kf_vibrate, (const int* pattern, int count), {
    if (typeof navigator == "undefined" || typeof navigator.vibrate != "function") return 0;
    var list = [];
    for (var i = 0; i < count; i++) list.push(HEAP32[(pattern >> 2) + i]);
    try {
        return navigator.vibrate(list) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool VibrateDevice(std::span<const int> patternMs) {
    if (patternMs.empty()) return false;
    return kf_vibrate(patternMs.data(), static_cast<int>(patternMs.size())) != 0;
}

}  // namespace Sdk
