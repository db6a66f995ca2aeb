#pragma once
// The game's font: a TrueType subset holding the characters the game's texts use, cut at
// build time from a CJK-capable font and compiled into the engine.
#include <span>

namespace Engine {

std::span<const unsigned char> EmbeddedFontData();

}  // namespace Engine
