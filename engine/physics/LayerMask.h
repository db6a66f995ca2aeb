#pragma once
// LayerMask: a 32-bit set of layers, and the project's layer names (0..31).
//
//   int mask = LayerMask::GetMask("Default", "Water");
//   go.SetLayer(LayerMask::NameToLayer("UI"));
//
// Names are project settings, process-wide. Defaults: "Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1) != 0; }

    // The layer index of a name, -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none (or the index is out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names (or, with an empty name, unnames) a layer; throws std::out_of_range outside 0..31.
    static void SetLayerName(int layer, std::string name);
    // Back to the default names (for the test fixture).
    static void ResetLayerNames();
};

}  // namespace Engine
