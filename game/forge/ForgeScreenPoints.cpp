/*
 * Resolves a name in two stages: ForgeScreenPoint splits off the kind, and a finder for that kind
 * looks up the live object through the singletons. Ores and slots are projected by the main
 * camera, while buttons are checked against the UI raycast. Ore points are also tested with a
 * physics cast like the one a pick-up makes. A failure at any stage comes back as an empty
 * optional, and nothing is cached, so each call reflects the present layout.
 */
#include "game/forge/ForgeScreenPoints.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"
#include "game/forge/DragAndDropManager.h"
#include "game/forge/DragCasterSphere.h"
#include "game/forge/MergeController.h"
#include "game/forge/MergeUI.h"
#include "game/forge/OreBase.h"
#include "game/forge/OreController.h"
#include "game/forge/SwordPartOreSlot.h"

namespace KovrenGame {
namespace {

// The projected z is the depth in front of the camera; it decides whether the point counts and is
// then dropped.
std::optional<Engine::Vector2> OnScreen(const Engine::Vector3& world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Engine::Vector3 point = camera->WorldToScreenPoint(world);
    if (point.z <= 0) return std::nullopt;  // behind the camera
    return Engine::Vector2(point.x, point.y);
}

std::optional<size_t> Index(std::string_view text) {
    size_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number: "12" gives 12, while "12a", "-1", an empty text and a
    // value too large for size_t give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// A point of the ore that a finger there touches first: its centre, or else a point off the
// centre that no nearer ore covers.
std::optional<Engine::Vector2> TouchPointOf(const OreBase& ore) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const std::optional<Engine::Vector2> centre = OnScreen(ore.GetTransform().Position());
    // With no collider there is nothing to test a cast against, so the projected centre is
    // returned as it is.
    if (!camera || !centre || !ore.Col()) return centre;
    // For bounds 1 wide this is 0.35, short of the 0.5 at the edge, so the offset points stay
    // within the ore's width.
    const float reach = ore.Col()->GetBounds().Size().x * 0.35f;
    // Zero stands for a plain ray; a sphere caster replaces it with its own radius, so the test
    // below follows the caster in use.
    float pickRadius = 0;
    if (auto drag = KovrenCore::Singleton::Get<DragAndDropManager>())
        if (const auto* sphere = dynamic_cast<const DragCasterSphere*>(drag->DragCaster())) pickRadius = sphere->sphereRadius;
    // World-space offsets in order of preference; the first one whose cast reaches this ore wins.
    const Engine::Vector3 offsets[] = {{0, 0, 0}, {0, reach, 0}, {-reach, 0, 0}, {reach, 0, 0}, {0, -reach, 0}, {0, 0, -reach}};
    for (const Engine::Vector3& offset : offsets) {
        const std::optional<Engine::Vector2> point = OnScreen(ore.GetTransform().Position() + offset);
        if (!point) continue;
        // The cast the finger's pick-up makes: a sphere when the forge's caster sweeps one.
        Engine::RaycastHit hit;
        const Engine::Ray ray = camera->ScreenPointToRay(*point);
        const bool hitSomething = pickRadius > 0
                                      ? Engine::Physics::SphereCast(ray, pickRadius, hit, Engine::Physics::Infinity, ore.oreLayer)
                                      : Engine::Physics::Raycast(ray, hit, Engine::Physics::Infinity, ore.oreLayer);
        // The collider has to be on the ore's own object; a hit on another ore means that one
        // covers the point.
        if (hitSomething && hit.collider && &hit.collider->GetGameObject() == &ore.GetGameObject()) return point;
    }
    // When no offset passes the test, the centre is the answer all the same.
    return centre;
}

// "ore:N", the N-th ore of the forge's list; "ore:L<level>" or "ore:L<level>:N", the first
// (or N-th) ore of that level that lies loose on the table.
std::optional<Engine::Vector2> OrePoint(std::string_view what) {
    auto controller = KovrenCore::Singleton::Get<OreController>();
    if (!controller) return std::nullopt;
    const auto& ores = controller->SpawnedOreList();
    // Without the L the text is a plain list index. Entries whose ore is gone still count in that
    // numbering and give no point.
    if (what.empty() || what.front() != 'L') {
        const std::optional<size_t> n = Index(what);
        if (!n || *n >= ores.size() || !ores[*n]) return std::nullopt;
        return TouchPointOf(*ores[*n]);
    }
    const size_t colon = what.find(':');
    // For "L2:1" the colon is at 2, so one character after the L is read: level 2. The rest, "1",
    // is the index.
    const std::optional<size_t> level = Index(what.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1));
    // Leaving out the colon means the first ore, but "L2:" with nothing after it is malformed and
    // finds nothing.
    const std::optional<size_t> n = colon == std::string_view::npos ? std::optional<size_t>(0) : Index(what.substr(colon + 1));
    if (!level || !n) return std::nullopt;
    size_t seen = 0;
    for (const auto& ref : ores) {
        const OreBase* ore = ref.Get();
        // Skipped ores do not advance the count, so N numbers just the loose ores of this level.
        if (!ore || ore->SnappedOreSlot() || ore->OreLevel() != static_cast<int>(*level)) continue;
        // With N at 1 the first match compares 0 and is passed over, and the second compares 1 and
        // is returned.
        if (seen++ == *n) return TouchPointOf(*ore);
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> SlotPoint(std::string_view part) {
    // Indexed by the part type's numeric value, so the order here has to match the enum and its
    // values have to stay within 0 to 4.
    static constexpr std::array<std::string_view, 5> parts = {"durability", "power", "speed", "width", "length"};
    auto merge = KovrenCore::Singleton::Get<MergeController>();
    if (!merge) return std::nullopt;
    for (const auto& ref : merge->OreSlotList()) {
        const auto* slot = dynamic_cast<const SwordPartOreSlot*>(ref.Get());
        if (!slot || parts[static_cast<size_t>(slot->SwordPartType())] != part) continue;
        // The snap root is preferred; a slot without one answers with its own position.
        const Engine::Transform* root = slot->OreSnapRoot();
        return OnScreen(root ? root->Position() : slot->GetTransform().Position());
    }
    return std::nullopt;
}

// The centre of a button a player can press now: shown, enabled and interactable, and the
// first thing a finger there reaches (no other canvas or graphic in front of it). A hidden
// panel's buttons keep their places, so without this a script would tap empty table.
std::optional<Engine::Vector2> PressablePoint(Engine::Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&button->GetTransform());
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!rect || !events) return std::nullopt;
    // The centre of the world rect is used directly as a screen point, with no camera projection.
    const Engine::Vector2 centre = rect->GetWorldRect().Center();
    const std::vector<Engine::RaycastResult> hits = events->RaycastAll(centre);
    if (hits.empty()) return std::nullopt;
    // The front hit may be a child such as the button's label, so the object that would handle the
    // click is compared, not the graphic that was hit.
    Engine::GameObject* clicked = Engine::ExecuteEvents::GetEventHandler<Engine::IPointerClickHandler>(hits.front().gameObject.Get());
    if (clicked != &button->GetGameObject()) return std::nullopt;
    return centre;
}

std::optional<Engine::Vector2> ButtonPoint(std::string_view role) {
    auto panel = KovrenCore::Singleton::Get<MergeUI>();
    if (!panel) return std::nullopt;
    // An unknown role gives null, which PressablePoint turns into no point.
    Engine::Button* button = role == "buy"        ? panel->BuyOreButton()
                             : role == "rewarded" ? panel->BuyOreRewardedButton()
                             : role == "release"  ? panel->ReleaseButton()
                             : role == "melt"     ? panel->MeltButton()
                             : role == "play"     ? panel->PlayRunnerButton()
                                                  : nullptr;
    return PressablePoint(button);
}

}  // namespace

std::optional<Engine::Vector2> ForgeScreenPoint(std::string_view name) {
    // Only the first colon splits the name, so "ore:L2:1" passes "L2:1" on to OrePoint.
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
