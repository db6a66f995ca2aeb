#pragma once
// DirectorMaterialController: blends one material value of a renderer from the cinematic's
// animated `blend`, between the melt's start and the end of the melt sequence.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Renderer;
}

namespace KovrenCore {
class MeltSequenceFinishedREvent;
class OnMeltButtonClickedREvent;
}  // namespace KovrenCore

namespace KovrenGame {

class DirectorMaterialController : public Engine::Behaviour {
public:
    // Design time (`blend` is animated by the cinematic).
    float blend = 0;
    float minValue = 0;
    float maxValue = 1;
    std::string key = "_Filler";

    Engine::Renderer* Rend() const { return _rend.Get(); }
    bool IsStarted() const { return _startCheck; }

    void Awake() override;
    void Update() override;

    void SetRenderer(Engine::Renderer* renderer);
    // Writes the blended value into the renderer's own material now.
    void BlendMaterial();

private:
    void OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent& record);
    void OnMeltFinished(const KovrenCore::MeltSequenceFinishedREvent& record);

    Engine::Ref<Engine::Renderer> _rend;
    bool _startCheck = false;
};

}  // namespace KovrenGame
