#pragma once
// The screen size the UI lays out against: the engine's Screen, the same one cameras and
// input work in, so a point the camera projects and a point the UI places agree.
#include "engine/core/MathTypes.h"

namespace Engine::UiScreen {

// The screen size in pixels (the UiService's screenSizeOverride when one was written there).
Vector2 Size();
// The engine's screen (headless: the fixed portrait 1080x1920).
Vector2 DefaultSize();
// Resizes the engine's Screen (whole pixels, at least one; sizes that are not finite are
// ignored), for every module at once; ClearSizeOverride puts back the size it had before.
void SetSizeOverride(Vector2 size);
void ClearSizeOverride();

}  // namespace Engine::UiScreen
