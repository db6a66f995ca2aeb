#pragma once
// Screen: the size of the drawing surface in pixels. Headless runs use a fixed portrait
// phone screen; the web build sets the canvas size whenever it changes.
namespace Engine {

class Screen {
public:
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;

    static int Width();
    static int Height();
    // Dots per inch; 0 when unknown (headless).
    static float Dpi();

    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the headless size and an unknown dpi.
    static void ResetForTests();
};

}  // namespace Engine
