/*
 * Keeps a tree of poses in which only local values are stored; world values are worked out by
 * walking up the parents on each call. World setters convert into the parent's space and end in
 * the local setters, which report the change. Each transform also counts the watchers in its
 * subtree, and linking, unlinking and watcher changes keep those counts right along the ancestors,
 * so a notification descends only into branches that hold a watcher.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// An axis the parent flattens to zero gets local scale 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

// Parent and children die together with the scene's objects; nothing to unlink here.
Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make every walk up the parents endless.
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw std::invalid_argument("A transform cannot become a child of itself or of its own descendant.");

    GameObject& object = GetGameObject();
    // The tree being destroyed is the one its callbacks started with: nothing leaves it
    // (it would be freed under its new parent) and nothing joins it (it would keep a freed parent).
    const GameObject* dying = object._dying ? &object : parent && parent->GetGameObject()._dying ? &parent->GetGameObject() : nullptr;
    if (dying) {
        LogError("Cannot set the parent of '" + object.Name() + "' while '" + dying->Name() + "' is being destroyed.");
        return;
    }
    // Activity and world pose are read before relinking, because the pose is derived from the
    // current parent chain.
    const bool wasActive = object.ActiveInHierarchy();
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    // Detaching comes first: it takes this subtree's watchers off the old ancestors and clears
    // _parent. With a null parent the transform then stays a root.
    if (_parent) _parent->DetachChild(this);
    if (parent) parent->AttachChild(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = _parent ? _parent->LossyScale() : Vec3::One;
        // Per axis, a world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
        _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // Needed even when the local pose is kept, since the new parent moves the world pose.
    Changed();
    OnParentChanged();
    object.RefreshActiveInHierarchy();
    const bool nowActive = object.ActiveInHierarchy();
    if (wasActive != nowActive) Runtime::Current().OnActiveChanged(object, nowActive);
}

void Transform::DetachChild(Transform* child) {
    std::erase(_children, child);
    child->_parent = nullptr;
    // The child keeps its own count, so AttachChild can add the same number to the new ancestors.
    if (child->_watchedBelow != 0) CountWatched(-static_cast<int64_t>(child->_watchedBelow));
}

void Transform::AttachChild(Transform* child) {
    _children.push_back(child);
    child->_parent = this;
    if (child->_watchedBelow != 0) CountWatched(child->_watchedBelow);
}

void Transform::CountWatched(int64_t delta) {
    // The sum is made in 64 bits so that a negative delta works on the unsigned count: 3 with -2
    // gives 1.
    for (Transform* t = this; t; t = t->_parent) t->_watchedBelow = static_cast<uint32_t>(t->_watchedBelow + delta);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    _watchers.push_back(&watcher);
    CountWatched(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    const auto it = std::find(_watchers.begin(), _watchers.end(), &watcher);
    // An unknown watcher returns before the counts are touched. One added twice must be removed
    // twice, as only the first entry is erased.
    if (it == _watchers.end()) return;
    _watchers.erase(it);
    // A dead object's ancestors may be gone already; the live ones were settled when the
    // dying tree was taken off its parent.
    if (GetGameObject().IsAlive()) CountWatched(-1);
}

void Transform::NotifyWatchers() {
    // The list is iterated directly, so a watcher must not add or remove watchers on this
    // transform from its callback.
    for (TransformWatcher* watcher : _watchers) watcher->OnTransformChanged();
    for (Transform* child : _children)
        if (child->_watchedBelow != 0) child->NotifyWatchers();
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index counts positions after removal: with A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Searches direct children only; among equal names the first in sibling order wins.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : _children)
        if (child->GetGameObject().Name() == childName) return child;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// A transform counts as a child of itself, because the walk starts at this.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    // Applied right to left: scale, rotate, translate. With scale 2, no rotation and position x =
    // 5, local x = 1 lands at 7.
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(Matrix4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    if (!_parent) return _localPosition;
    return Vector3(_parent->LocalToWorldMatrix() * Vector4(_localPosition, 1.0f));
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

// Multiplies scales axis by axis and ignores rotations between levels, so it is approximate under
// rotated, unevenly scaled parents.
Vector3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const Vector3& world) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world); }

// The parent's inverse goes on the left so that it cancels when Rotation() multiplies the parent
// back in.
void Transform::SetRotation(const Quaternion& world) { SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world); }

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const { return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f)); }

// A w of 0 drops the translation, while rotation and scale still apply.
Vector3 Transform::TransformVector(const Vector3& local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f)); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is kept.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(_localRotation * q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) { SetRotation(LookRotation(worldPoint - Position(), up)); }

}  // namespace Engine
