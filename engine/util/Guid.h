#pragma once
// Random (version 4) identifiers as text.
#include <string>
#include <string_view>

namespace Engine {

// 32 lowercase hexadecimal digits in groups 8-4-4-4-12, e.g.
// "3f2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0b". Drawn from an OS-seeded generator,
// independent of the game's Random so seeding the game never repeats identifiers.
std::string NewGuidText();

// True when `text` has the shape NewGuidText produces (any version, lowercase only).
bool IsGuidText(std::string_view text);

}  // namespace Engine
