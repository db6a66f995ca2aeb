#pragma once
// What the web renderer did in its last frame, for the page's benchmark and tests.
#include <cstdint>

namespace WebRender {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;
    int uiQuads = 0;
    double cpuMilliseconds = 0;  // building and submitting the frame's GL calls
    void Reset() { *this = FrameStats{}; }
};

}  // namespace WebRender
