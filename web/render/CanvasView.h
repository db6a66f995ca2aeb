#pragma once
// CanvasView: the page's canvas as the game sees it. The drawing buffer is the canvas's CSS
// size times the device pixel ratio, capped at 2 (sharp on phones, and a 3x screen would
// cost more than twice the fill for little to see). It follows window resizes and
// rotations; the size is read only then, so a frame never asks the page for it.
namespace WebRender::CanvasView {

inline constexpr double kMaxPixelRatio = 2.0;

// Sizes the canvas now and again after every resize or rotation.
void Install(const char* canvasSelector);
void Fit();
int Width();
int Height();
double PixelRatio();

}  // namespace WebRender::CanvasView
