// Touch action maps from text: any text either builds an asset or is refused with the
// asset's own error type and a short message; nothing else escapes.
#include <string>

#include "engine/input/InputAction.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<InputActionAsset> asset;
    try {
        asset = InputActionAsset::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const InputActionAssetError& e) {
        KfFuzz::CheckShortMessage(e.what());
        return 0;
    }
    // Every map, action and binding that was read can be found again.
    for (const auto& map : asset->ActionMaps()) {
        KfFuzz::Check(asset->FindActionMap(map->Name()) != nullptr, "a map is found by its name");
        for (const auto& action : map->Actions()) {
            KfFuzz::Check(map->FindAction(action->Name()) != nullptr, "an action is found by its name");
            KfFuzz::Check(asset->FindAction(action->FullName()) != nullptr || action->Name().find('/') != std::string::npos,
                          "an action is found by its full name");
            for (const auto& binding : action->Bindings()) {
                InputAction* owner = nullptr;
                KfFuzz::Check(asset->FindBinding(binding.path, owner) >= 0 && owner, "a binding is found by its path");
                KfFuzz::Check(binding.pressPoint == binding.pressPoint && binding.pressPoint < 1e30f, "a press point is a finite number");
            }
        }
    }
    return 0;
}
