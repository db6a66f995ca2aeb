#include "engine/core/ProcessResets.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// Built on first use, so registrations from any source's static initialisation find it.
std::vector<ProcessResets::Reset>& Registered() {
    static std::vector<ProcessResets::Reset> resets;
    return resets;
}

}  // namespace

void ProcessResets::Add(Reset reset) {
    auto& resets = Registered();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ProcessResets::RunAll() {
    // By index: a reset that touches state not yet registered may register it meanwhile.
    auto& resets = Registered();
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace Engine
