#include "game/forge/ForgeScreenPoints.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"
#include "game/forge/MergeController.h"
#include "game/forge/MergeUI.h"
#include "game/forge/OreBase.h"
#include "game/forge/OreController.h"
#include "game/forge/SwordPartOreSlot.h"

namespace KovrenGame {
namespace {

std::optional<Engine::Vector2> OnScreen(const Engine::Vector3& world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Engine::Vector3 point = camera->WorldToScreenPoint(world);
    if (point.z <= 0) return std::nullopt;  // behind the camera
    return Engine::Vector2(point.x, point.y);
}

std::optional<Engine::Vector2> OrePoint(std::string_view index) {
    size_t n = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), n);
    if (error != std::errc() || end != index.data() + index.size()) return std::nullopt;
    auto controller = KovrenCore::Singleton::Get<OreController>();
    if (!controller || n >= controller->SpawnedOreList().size()) return std::nullopt;
    const OreBase* ore = controller->SpawnedOreList()[n].Get();
    return ore ? OnScreen(ore->GetTransform().Position()) : std::nullopt;
}

std::optional<Engine::Vector2> SlotPoint(std::string_view part) {
    static constexpr std::array<std::string_view, 5> parts = {"durability", "power", "speed", "width", "length"};
    auto merge = KovrenCore::Singleton::Get<MergeController>();
    if (!merge) return std::nullopt;
    for (const auto& ref : merge->OreSlotList()) {
        const auto* slot = dynamic_cast<const SwordPartOreSlot*>(ref.Get());
        if (!slot || parts[static_cast<size_t>(slot->SwordPartType())] != part) continue;
        const Engine::Transform* root = slot->OreSnapRoot();
        return OnScreen(root ? root->Position() : slot->GetTransform().Position());
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> ButtonPoint(std::string_view role) {
    auto panel = KovrenCore::Singleton::Get<MergeUI>();
    if (!panel) return std::nullopt;
    const Engine::Button* button = role == "buy"        ? panel->BuyOreButton()
                                   : role == "rewarded" ? panel->BuyOreRewardedButton()
                                   : role == "release"  ? panel->ReleaseButton()
                                   : role == "melt"     ? panel->MeltButton()
                                   : role == "play"     ? panel->PlayRunnerButton()
                                                        : nullptr;
    const auto* rect = button ? dynamic_cast<const Engine::RectTransform*>(&button->GetTransform()) : nullptr;
    if (!rect) return std::nullopt;
    return rect->GetWorldRect().Center();
}

}  // namespace

std::optional<Engine::Vector2> ForgeScreenPoint(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view kind = name.substr(0, colon);
    const std::string_view what = name.substr(colon + 1);
    if (kind == "ore") return OrePoint(what);
    if (kind == "slot") return SlotPoint(what);
    if (kind == "button") return ButtonPoint(what);
    return std::nullopt;
}

}  // namespace KovrenGame
