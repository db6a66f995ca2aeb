#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/camera/Screen.h"
#include "engine/ui/UiService.h"

namespace Engine::UiScreen {

Vector2 DefaultSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

Vector2 Size() {
    if (const UiService* service = UiService::Find(); service && service->screenSizeOverride) return *service->screenSizeOverride;
    return DefaultSize();
}

void SetSizeOverride(Vector2 size) { UiService::Get().screenSizeOverride = Vector2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)); }

void ClearSizeOverride() {
    if (UiService* service = UiService::Find()) service->screenSizeOverride.reset();
}

}  // namespace Engine::UiScreen
