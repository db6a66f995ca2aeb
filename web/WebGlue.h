#pragma once
// Browser glue used by the web entry point.

namespace WebGlue {

// Mounts the data folder on IndexedDB and calls `onReady` once the saved files are in.
void MountPersistentStorage(void (*onReady)());
// Feeds touches and the mouse of `canvas` (a CSS selector) into the engine's input.
void InstallInput(const char* canvas);
// The drawing-buffer size in pixels, and CSS pixels to buffer pixels.
void SetCanvasSize(int width, int height, double pixelRatio);

}  // namespace WebGlue
