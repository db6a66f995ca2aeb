#pragma once
// Engine modules (tweens, the broker, physics, input, cameras, audio...) plug into the
// frame loop as services: one instance per Runtime, created on first use with
// Runtime::Current().Service<T>(), destroyed with the runtime.

namespace Engine {

// The points of the frame where services run, in frame order.
enum class FramePhase {
    InputLatch,       // step 2: latch pressed/released/position for the frame
    FixedTweens,      // step 3, after FixedUpdate: tweens on the fixed clock
    PhysicsStep,      // step 3, after fixed tweens: integrate, resolve, trigger callbacks
    FrameDelayed,     // step 6, after routines and invokes: frame-delayed bus deliveries
    Tweens,           // step 6, last: normal tweens and delayed calls
    CameraPlacement,  // step 7, after LateUpdate: the camera brain places the main camera
    Render,           // step 8 (web only draws)
    EndOfFrame,       // step 10, after destruction
};

class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void OnPhase(FramePhase phase) { (void)phase; }
};

}  // namespace Engine
