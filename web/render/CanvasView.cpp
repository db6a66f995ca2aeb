/*
 * Keeps the canvas's drawing buffer in step with its size on the page. Install stores the
 * selector, hooks both browser events and runs Fit, which measures the element and, when the
 * result differs from the cached one, resizes the buffer and hands the numbers to WebGlue. The
 * getters read that cache, so they give 0, 0 and 1 until a Fit gets through.
 */
#include "web/render/CanvasView.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "web/WebGlue.h"

namespace WebRender::CanvasView {
namespace {

std::string g_selector = "#canvas";
int g_width = 0;
int g_height = 0;
double g_ratio = 1;

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    Fit();
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
    Fit();
    return EM_FALSE;
}

}  // namespace

void Install(const char* canvasSelector) {
    g_selector = canvasSelector;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnOrientation);
    Fit();
}

void Fit() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(g_selector.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    // Rounds to the nearest pixel: 333.4 CSS pixels at ratio 1.5 make 500.1, plus 0.5 and cut to
    // 500.
    const int width = static_cast<int>(cssWidth * ratio + 0.5);
    const int height = static_cast<int>(cssHeight * ratio + 0.5);
    // A canvas without layout measures 0; the last good size stays in force.
    if (width <= 0 || height <= 0) return;
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged fit
    // stops here.
    if (width == g_width && height == g_height && ratio == g_ratio) return;
    emscripten_set_canvas_element_size(g_selector.c_str(), width, height);
    g_width = width;
    g_height = height;
    g_ratio = ratio;
    WebGlue::SetCanvasSize(width, height, ratio);
}

int Width() { return g_width; }
int Height() { return g_height; }
double PixelRatio() { return g_ratio; }

}  // namespace WebRender::CanvasView
