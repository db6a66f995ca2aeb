/*
 * Drives one material value from the animated blend while the melt runs. The two bus events set
 * and clear the flag that Update checks, and the renderer has to be supplied through SetRenderer.
 */
#include "game/forge/DirectorMaterialController.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/events/forge.h"
#include "game/forge/BusHandlers.h"

namespace KovrenGame {

void DirectorMaterialController::Awake() {
    OnRecord(*this, &DirectorMaterialController::OnMeltStarted);
    OnRecord(*this, &DirectorMaterialController::OnMeltFinished);
}

void DirectorMaterialController::Update() {
    if (_startCheck && _rend) BlendMaterial();
}

void DirectorMaterialController::SetRenderer(Engine::Renderer* renderer) { _rend = Engine::Ref<Engine::Renderer>(renderer); }

void DirectorMaterialController::BlendMaterial() {
    Engine::Renderer* renderer = _rend.Get();
    if (!renderer) return;
    // The blend is not clamped: limits 2 and 6 with blend 0.25 write 3, and a blend above 1 goes
    // past maxValue.
    if (Engine::Ref<Engine::Material> material = renderer->GetMaterial()) material->SetFloat(key, minValue + (maxValue - minValue) * blend);
}

void DirectorMaterialController::OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent&) { _startCheck = true; }

void DirectorMaterialController::OnMeltFinished(const KovrenCore::MeltSequenceFinishedREvent&) { _startCheck = false; }

}  // namespace KovrenGame
