/*
 * Keeps one process-wide table of 32 layer names; lookups scan it by name or index it by number,
 * and masks are built from the name lookups.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <stdexcept>

#include "engine/core/ProcessResets.h"

namespace Engine {
namespace {

std::array<std::string, 32> DefaultNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Built on the first call, so a use during another file's static initialization still finds the
// defaults.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = DefaultNames();
    return names;
}

const ProcessResets::Registration kReset(&LayerMask::ResetLayerNames);

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so with the default names an empty name would otherwise
    // match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so shifting into bit 31 is well defined; "Default" and "Water" give 1 | 16 = 17.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer must be between 0 and 31.");
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace Engine
