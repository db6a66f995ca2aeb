#pragma once
// WebRenderer: draws the engine's draw list with WebGL2, inside the frame's render step.
// It is the only code that talks to GL; the engine never knows it exists.
//
//   WebRender::Init("#canvas", context);   // once the WebGL2 context exists
//   WebRender::Attach();                   // once the engine runtime exists
#include <emscripten/html5.h>

#include "web/render/FrameStats.h"

namespace WebRender {

// Compiles the shaders and sizes the canvas. False (logged) when the GPU refuses a shader.
bool Init(const char* canvasSelector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
// Makes the renderer the consumer of the current runtime's draw list.
void Attach();
const FrameStats& LastFrame();

}  // namespace WebRender
