// PlayableDirector: the binding table and the object tracks it drives.
#include <cmath>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {
namespace {

// World scale through the parents' scale; an axis the parents flatten to 0 stays as it is.
void SetWorldScale(Transform& transform, const Vector3& world) {
    // Divides out the parents' scale per axis: for a world scale of 3 under a parent scale of 2,
    // the local scale becomes 1.5. Without a parent, world and local scale are the same. The
    // threshold keeps the division away from zero.
    const Vector3 parent = transform.Parent() ? transform.Parent()->LossyScale() : Vector3(1);
    Vector3 local = transform.LocalScale();
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(parent[axis]) > 1e-6f) local[axis] = world[axis] / parent[axis];
    transform.SetLocalScale(local);
}

// Writes one curve value to one property, in the space the track names. Rotation keys are Euler
// angles, so the curve has already blended them per component before they get here.
void Apply(Transform& transform, const TimelineTransformTrack& track, const Vector3& value) {
    const bool local = track.space == TimelineSpace::Local;
    switch (track.property) {
        case TimelineTransformProperty::Position:
            local ? transform.SetLocalPosition(value) : transform.SetPosition(value);
            break;
        case TimelineTransformProperty::Rotation:
            local ? transform.SetLocalEulerAngles(value) : transform.SetEulerAngles(value);
            break;
        case TimelineTransformProperty::Scale:
            local ? transform.SetLocalScale(value) : SetWorldScale(transform, value);
            break;
    }
}

}  // namespace

void PlayableDirector::SetBinding(std::string_view name, GameObject* object) {
    // Raised even when the name turns out to be unknown. Each resolved target compares its own
    // copy of this number, so one change makes all tracks look up their objects again at the next
    // evaluation.
    ++_bindingGeneration;
    for (size_t i = 0; i < _objectBindings.size(); ++i) {
        if (_objectBindings[i].name != name) continue;
        if (object)
            _objectBindings[i].object = object;
        else
            _objectBindings.erase(_objectBindings.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    if (object) _objectBindings.push_back({std::string(name), Ref<GameObject>(object)});
}

// Returns null both for an unknown name and for a bound object that has since been destroyed;
// FindTarget treats the two alike.
GameObject* PlayableDirector::GetBinding(std::string_view name) const {
    for (const ObjectBinding& binding : _objectBindings)
        if (binding.name == name) return binding.object.Get();
    return nullptr;
}

void PlayableDirector::WarnMissing(const TimelineTarget& target, ResolvedTarget& resolved, const char* what) {
    // Evaluation runs every frame, so a missing target would otherwise flood the log. FindTarget
    // clears the flag when the binding table changes, which allows one new warning per table.
    if (resolved.warned) return;
    resolved.warned = true;
    const TimelineAsset* asset = _asset.Get();
    LogWarning("Timeline '" + (asset ? asset->Name() : std::string()) + "' of '" + GetGameObject().Name() + "': the track of '" +
               target.Text() + "' does nothing: " + what);
}

GameObject* PlayableDirector::FindTarget(const TimelineTarget& target, ResolvedTarget& resolved) {
    // The quick path: same table and the object still alive. A fresh entry has generation 0 while
    // the director's count starts at 1, so the first lookup cannot pass here.
    if (resolved.bindingGeneration == _bindingGeneration && resolved.object) return resolved.object.Get();
    if (resolved.bindingGeneration != _bindingGeneration) {
        resolved.bindingGeneration = _bindingGeneration;
        resolved.warned = false;
    }
    // The renderer and material belonged to the object found before, so they must go with it;
    // FindRendererValue would otherwise keep writing to them.
    resolved.object.Reset();
    resolved.renderer.Reset();
    resolved.material.Reset();
    GameObject* bound = GetBinding(target.binding);
    if (!bound) {
        WarnMissing(target, resolved, "no live object is bound to its name");
        return nullptr;
    }
    Transform* at = &bound->GetTransform();
    // Walks down one name at a time from the bound object; an empty path means the bound object
    // itself. On failure nothing is cached, so the walk is tried again at the next evaluation and
    // a child added later is picked up.
    for (const std::string& child : target.path) {
        at = at->Find(child);
        if (!at) {
            WarnMissing(target, resolved, "the bound object has nothing at that path");
            return nullptr;
        }
    }
    resolved.object = &at->GetGameObject();
    return resolved.object.Get();
}

// Fills in what the track's property needs on top of the object: a skinned renderer for blend
// shapes, or a renderer and a material for the others. A true result is what lets
// EvaluateObjectTracks dereference them.
bool PlayableDirector::FindRendererValue(const TimelineRendererTrack& track, ResolvedTarget& resolved) {
    GameObject* object = FindTarget(track.target, resolved);
    if (!object) return false;
    if (track.property == TimelineRendererProperty::BlendShapeWeight) {
        if (resolved.renderer) return true;
        auto* skinned = object->GetComponent<SkinnedMeshRenderer>();
        if (!skinned) {
            WarnMissing(track.target, resolved, "the object has no skinned mesh renderer");
            return false;
        }
        // Stored as a plain Renderer, but known to be skinned; the cast in EvaluateObjectTracks
        // depends on this branch having set it.
        resolved.renderer = skinned;
        return true;
    }
    if (resolved.renderer && resolved.material) return true;
    if (!resolved.renderer) {
        // A material taken from a renderer that is gone must not be used with its replacement.
        resolved.material.Reset();
        resolved.renderer = object->GetComponent<Renderer>();
        if (!resolved.renderer) {
            WarnMissing(track.target, resolved, "the object has no renderer");
            return false;
        }
    }
    Renderer& renderer = *resolved.renderer;
    // The slot is checked on the shared materials first, so a bad index or an empty slot ends in a
    // warning before a copy is asked for.
    if (track.index < 0 || track.index >= renderer.MaterialCount() || !renderer.SharedMaterials()[static_cast<size_t>(track.index)]) {
        WarnMissing(track.target, resolved, "the renderer has no material in that slot");
        return false;
    }
    // The renderer's own copy, so other renderers sharing the material keep their look.
    resolved.material = track.index == 0 ? renderer.GetMaterial() : renderer.Materials()[static_cast<size_t>(track.index)];
    return static_cast<bool>(resolved.material);
}

void PlayableDirector::EvaluateObjectTracks(const TimelineAsset& asset) {
    // By index, re-checked after every step: activation runs OnEnable and OnDisable, which
    // may add tracks, change the bindings, or move or stop this director.
    const uint64_t generation = _generation;
    // Targets pair with tracks by index. After an asset change the old entries may remain, but
    // SetPlayableAsset raised the binding generation, so FindTarget resolves them afresh.
    _transformTargets.resize(asset.TransformTracks().size());
    _rendererTargets.resize(asset.RendererTracks().size());
    _activationTargets.resize(asset.ActivationTracks().size());

    for (size_t i = 0; i < asset.TransformTracks().size() && i < _transformTargets.size(); ++i) {
        const TimelineTransformTrack& track = asset.TransformTracks()[i];
        // Checked before the lookup, so a track without keys neither moves its object to a default
        // value nor warns about a missing one.
        if (track.keys.empty()) continue;
        if (GameObject* object = FindTarget(track.target, _transformTargets[i]))
            Apply(object->GetTransform(), track, EvaluateCurve(track.keys, _time));
    }

    for (size_t i = 0; i < asset.RendererTracks().size() && i < _rendererTargets.size(); ++i) {
        const TimelineRendererTrack& track = asset.RendererTracks()[i];
        ResolvedTarget& resolved = _rendererTargets[i];
        // Colour tracks keep their keys in a separate list, so the emptiness test has to look at
        // the one this property reads.
        const bool colour = track.property == TimelineRendererProperty::MaterialColor;
        if (colour ? track.colorKeys.empty() : track.floatKeys.empty()) continue;
        if (!FindRendererValue(track, resolved)) continue;
        switch (track.property) {
            case TimelineRendererProperty::MaterialFloat:
                resolved.material->SetFloat(track.name, EvaluateCurve(track.floatKeys, _time));
                break;
            case TimelineRendererProperty::MaterialColor:
                resolved.material->SetColor(track.name, EvaluateCurve(track.colorKeys, _time));
                break;
            case TimelineRendererProperty::BlendShapeWeight:
                static_cast<SkinnedMeshRenderer&>(*resolved.renderer)
                    .SetBlendShapeWeight(track.index, EvaluateCurve(track.floatKeys, _time));
                break;
        }
    }

    for (size_t i = 0; i < asset.ActivationTracks().size() && i < _activationTargets.size(); ++i) {
        const TimelineActivationTrack& track = asset.ActivationTracks()[i];
        if (track.keys.empty()) continue;
        GameObject* object = FindTarget(track.target, _activationTargets[i]);
        const bool active = track.Evaluate(_time);
        // Calling SetActive only on a change keeps a manual SetActive from being repeated each
        // frame, but a differing state set elsewhere is overruled at the next evaluation.
        if (!object || object->ActiveSelf() == active) continue;
        object->SetActive(active);
        // If the callbacks moved or stopped the director or changed its asset, the remaining
        // tracks would be applied for a pass that is no longer current.
        if (_generation != generation || _asset.Get() != &asset) return;
    }
}

}  // namespace Engine
