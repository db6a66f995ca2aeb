/*
 * Keeps the enabled cameras, virtual cameras and brains in three lists and, in the camera
 * placement phase, updates the virtual cameras first and the brains after them. Code called from
 * that pass may register or unregister, so removal only empties an entry, and Compact shortens the
 * lists once no pass is running. The queries therefore skip empty entries instead of relying on a
 * packed list.
 */
#include "engine/camera/CameraService.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

CameraService& CameraService::Current() { return Runtime::Current().Service<CameraService>(); }

CameraService* CameraService::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindService<CameraService>() : nullptr;
}

void CameraService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::CameraPlacement) return;
    Compact();
    const Clock& clock = Runtime::Current().GetClock();
    const int64_t frame = clock.frameCount;
    // While this is above zero Compact returns at once, so entries keep their indexes when a
    // callback unregisters something.
    ++_iterating;
    // Indexes, not iterators: a camera's state source may enable or disable cameras.
    for (size_t i = 0; i < _virtualCameras.size(); ++i) {
        VirtualCameraBase* camera = _virtualCameras[i].Get();
        // A rig updates its live child itself, and either may be listed first; the frame number
        // makes the second call do nothing.
        if (camera && camera->IsActiveAndEnabled()) camera->UpdateIfNeeded(frame, clock.deltaTime);
    }
    for (size_t i = 0; i < _brains.size(); ++i) {
        CameraBrain* brain = _brains[i].Get();
        if (brain && brain->IsActiveAndEnabled())
            Runtime::Current().Isolate(brain, "camera placement",
                                       [&] { brain->UpdateBrain(frame, clock.deltaTime, clock.unscaledDeltaTime); });
    }
    --_iterating;
    // Drops the entries emptied during the pass. The decrement has to come first, or Compact would
    // return without erasing.
    Compact();
}

template <class T>
void CameraService::Remove(std::vector<Ref<T>>& list, T& item) {
    for (Ref<T>& entry : list)
        if (entry.Raw() == &item) entry.Reset();
    Compact();
}

void CameraService::Compact() {
    if (_iterating > 0) return;
    auto dead = [](const auto& ref) { return !ref; };
    std::erase_if(_cameras, dead);
    std::erase_if(_virtualCameras, dead);
    std::erase_if(_brains, dead);
}

void CameraService::Register(Camera& camera) {
    Remove(_cameras, camera);
    _cameras.emplace_back(camera);
}
void CameraService::Unregister(Camera& camera) { Remove(_cameras, camera); }

void CameraService::Register(VirtualCameraBase& camera) {
    // Emptying the old entry first prevents a double listing. If the virtual camera loop is
    // running, the new entry lands at the end and is still reached this frame.
    Remove(_virtualCameras, camera);
    _virtualCameras.emplace_back(camera);
}
void CameraService::Unregister(VirtualCameraBase& camera) { Remove(_virtualCameras, camera); }

void CameraService::Register(CameraBrain& brain) {
    Remove(_brains, brain);
    _brains.emplace_back(brain);
}
void CameraService::Unregister(CameraBrain& brain) { Remove(_brains, brain); }

Camera* CameraService::MainCamera() const {
    // List order decides between several tagged cameras: the one registered earliest wins, and
    // registering again moves a camera to the back.
    for (const Ref<Camera>& ref : _cameras) {
        Camera* camera = ref.Get();
        if (camera && camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(Camera::kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> CameraService::EnabledCameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& ref : _cameras)
        if (Camera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) out.push_back(camera);
    return out;
}

VirtualCameraBase* CameraService::LiveCamera() const {
    VirtualCameraBase* best = nullptr;
    for (const Ref<VirtualCameraBase>& ref : _virtualCameras) {
        VirtualCameraBase* camera = ref.Get();
        if (!camera || !camera->IsActiveAndEnabled() || !camera->IsTopLevel()) continue;
        // With (priority 10, sequence 3), (10, 5) and (8, 9) the second wins: it ties on priority
        // and was activated later, while the third loses on priority whatever its sequence.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationSequence() > best->ActivationSequence()))
            best = camera;
    }
    return best;
}

}  // namespace Engine
