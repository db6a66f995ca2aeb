#pragma once
// The game's UI images, drawn procedurally (no art files): made on first use and kept as
// named assets, so every screen shares one copy of each.
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/ui/Sprite.h"

namespace KovrenContent::Art {

// A rounded rectangle from `top` to `bottom` colour with a darker rim, sliced so its
// corners keep their size on any rectangle.
Engine::Sprite& RoundedPanel(const std::string& name, Engine::Color top, Engine::Color bottom, float radius = 36);
// A vertical gradient for full-screen backgrounds.
Engine::Sprite& VerticalGradient(const std::string& name, Engine::Color top, Engine::Color bottom);
// The game's badge: a sword over a glowing forge disc.
Engine::Sprite& ForgeEmblem();
// A gold coin for money counters.
Engine::Sprite& CoinIcon();

}  // namespace KovrenContent::Art
