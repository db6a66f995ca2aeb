/*
 * Picks the screen size the UI lays out against and resizes the engine's Screen, keeping the size
 * to return to in the UiService so it lives as long as the runtime.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/UiService.h"

namespace Engine::UiScreen {

Vector2 DefaultSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

Vector2 Size() {
    if (const UiService* service = UiService::Find(); service && service->screenSizeOverride) return *service->screenSizeOverride;
    return DefaultSize();
}

void SetSizeOverride(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    UiService& service = UiService::Get();
    // Recorded on the first override alone: going 1080x1920, 800x600, 640x480 and then clearing
    // returns to 1080x1920.
    if (!service.screenSizeBeforeOverride) service.screenSizeBeforeOverride = DefaultSize();
    // A value left here would win in Size() and hide the new Screen size.
    service.screenSizeOverride.reset();
    // Clamping before rounding keeps the result within int range and at least 1, so 0.4 gives 1.
    const auto pixels = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 1.0f, 1e6f))); };
    Screen::SetSize(pixels(size.x), pixels(size.y));
}

void ClearSizeOverride() {
    UiService* service = UiService::Find();
    if (!service) return;
    service->screenSizeOverride.reset();
    if (const auto before = service->screenSizeBeforeOverride) {
        Screen::SetSize(static_cast<int>(before->x), static_cast<int>(before->y));
        service->screenSizeBeforeOverride.reset();
    }
}

}  // namespace Engine::UiScreen
