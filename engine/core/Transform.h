#pragma once
// Transform: position, rotation and scale in a parent/child hierarchy.
// Euler angles in degrees, applied Z, then X, then Y; +z is forward.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine {

// Told when the world pose of a transform it watches may have changed: that transform's own
// local pose or parent was set, or an ancestor's. Watchers only take note (no game code runs
// from here); the physics world uses it to re-read only the colliders that moved.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform : public Component {
public:
    ~Transform() override;

    Transform* Parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // Refused (logged as an error) while this object or the new parent is being destroyed.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& r) {
        _localRotation = glm::normalize(r);
        Changed();
    }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) {
        _localRotation = EulerToQuaternion(e);
        Changed();
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetEulerAngles(const Vector3& e) { SetRotation(EulerToQuaternion(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
        SetPosition(p);
        SetRotation(r);
    }

    Vector3 Forward() const { return Rotation() * Vec3::Forward; }
    Vector3 Right() const { return Rotation() * Vec3::Right; }
    Vector3 Up() const { return Rotation() * Vec3::Up; }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::Up);

    // Watchers of this transform's world pose (see TransformWatcher). A watcher removes
    // itself before it goes.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

protected:
    // Called after the parent changed (RectTransform and the UI use it).
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    void DetachChild(Transform* child);
    void AttachChild(Transform* child);
    // Tells the watchers here and below; free when nothing below is watched.
    void Changed() {
        if (_watchedBelow != 0) NotifyWatchers();
    }
    void NotifyWatchers();
    // Adds `delta` to the watched count of this transform and its ancestors.
    void CountWatched(int64_t delta);

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<TransformWatcher*> _watchers;
    uint32_t _watchedBelow = 0;  // watchers on this transform and its descendants
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
};

}  // namespace Engine
