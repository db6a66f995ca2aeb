#pragma once
// The named points a touch script may press: the forge's ("ore:0", "slot:power",
// "button:buy"...) and the open popup's buttons: "popup:close" (shown only once its delay is
// over) and "popup:direct" (the direct claim). Screen pixels from the lower-left corner;
// nothing when no popup is open or the button is hidden.
#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace KovrenApp {

std::optional<Engine::Vector2> RunScreenPoint(std::string_view name);

}  // namespace KovrenApp
