#pragma once
// The screen size the UI lays out against. It reads the engine's screen through one
// function (DefaultSize) so the UI does not depend on how the screen is provided; a test
// can override the size for the current runtime.
#include "engine/core/MathTypes.h"

namespace Engine::UiScreen {

// The screen size in pixels: the current runtime's override, else DefaultSize().
Vector2 Size();
// The engine's screen (headless: the fixed portrait 1080x1920).
Vector2 DefaultSize();
// Per runtime; gone with the runtime.
void SetSizeOverride(Vector2 size);
void ClearSizeOverride();

}  // namespace Engine::UiScreen
