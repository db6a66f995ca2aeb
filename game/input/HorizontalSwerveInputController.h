#pragma once
// HorizontalSwerveInputController: turns the finger's travel across the screen into a
// sideways offset of a target transform, clamped between a left and a right bound, and
// tilts the target about its vertical axis while it moves.
//
// Touch phases: idle -> started (first pressed frame) -> performing (from the second
// pressed frame; swerve steps run) -> ended (release; the next move step ends the touch)
// -> idle. Disabling input, a pointer over the UI or the store state cut any phase back to
// idle and announce OnEndedTouch. The sideways move is proportional to the whole finger
// travel; only its direction comes from the horizontal change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "game/input/IInputController.h"
#include "game/input/InputTypes.h"

namespace Engine {
class Transform;
}

namespace KovrenEssential {
enum class GameState;
}

namespace KovrenGame {

class HorizontalSwerveSettings;

class HorizontalSwerveInputController : public Engine::Behaviour, public IInputController {
public:
    // Design time, in declaration order.
    Engine::Ref<HorizontalSwerveInputController> overrideController;
    bool canOverridePosition = false;
    HorizontalSwerveSettings* swerveSettings = nullptr;
    float xBound = 1.5f;
    bool rotateObject = false;
    float rotateAngle = 0;
    UpdateType updateType = UpdateType::Normal;
    InitType initOn = InitType::OnStart;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Ref<Engine::Transform> parentTransform;

    Engine::Event<> OnFirstTouch;
    Engine::Event<> OnEndedTouch;
    Engine::Event<> OnHoldingAndNotSwerving;
    Engine::Event<float> OnSwerveRight;
    Engine::Event<float> OnSwerveLeft;

    bool changeLeftBound = false;
    bool changeRightBound = false;
    float leftBoundOverride = 0;
    float rightBoundOverride = 0;

    float XBound() const { return xBound; }
    void SetXBound(float bound) { xBound = bound; }
    float RightBound() const { return changeRightBound ? rightBoundOverride : xBound; }
    float LeftBound() const { return changeLeftBound ? leftBoundOverride : -xBound; }
    Engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    void SetCurrentPos(const Engine::Vector3& position) { _currentPos = position; }
    const Engine::Vector3& CurrentPos() const { return _currentPos; }
    bool IsInitialized() const { return _isInitialized; }

    // IInputController.
    bool DisableInput() const override { return _disableInput; }
    void SetDisableInput(bool disable) override { _disableInput = disable; }
    bool TouchStarted() const override { return _touchStartedFlag; }
    void SetTouchStarted(bool started) override { _touchStartedFlag = started; }
    void StartTouch(const TouchEventArgs& args) override;
    void PerformingTouch(const TouchEventArgs& args) override;
    void EndTouch(const TouchEventArgs& args) override;

    void Init() { _isInitialized = true; }
    // Blends the tilt back to none, frame by frame (or step by step), until it is gone.
    void RotateToZeroByYAxis();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void GameStateChanged(KovrenEssential::GameState state);
    bool IsPointerOverUi(Engine::Vector2 screenPosition);
    // The UI check of a step: over the UI, the touch is cut back to idle.
    bool CutTouchIfOverUi(Engine::Vector2 position);
    void BeginTouch(Engine::Vector2 position);
    void MoveStep(Engine::Vector2 position, float deltaTime);
    void SwerveStep(Engine::Vector2 position, float deltaTime);
    void EndTouchNow(bool returnTilt);
    void TiltTowards(float angle, float deltaTime);
    // One step of the tilt return while one is under way.
    void ReturnTiltStep(float step);

    bool _disableInput = false;
    bool _touchStartedFlag = false;  // the interface flag; the steering does not use it
    Engine::Vector3 _currentPos{0, 0, 0};
    Engine::Vector2 _cachedCurrentTouchPos{0, 0};
    Engine::Vector2 _cachedOldTouchPos{0, 0};
    bool _isFirstTouch = false;
    bool _touchStarted = false;
    bool _touchPerforming = false;
    bool _touchEnded = false;
    // Nothing sets it, so the per-frame pointer polling always runs.
    bool _usingTouchInput = false;
    bool _isInitialized = false;
    bool _subscribedToState = false;
    std::vector<Engine::RaycastResult> m_RaycastResults;
    // A tilt return is under way (blended each frame, or each physics step for the other types).
    bool _returningTilt = false;
};

}  // namespace KovrenGame
