#pragma once
// The slice targets' content: one material per kind of target, and the builder of a
// target's object (its trigger, its body in two halves that fly apart when it dies).
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace KovrenContent {

struct TargetRecord;

// Registers the "Target_<name>" material of every kind of target (and its dressings').
void RegisterTargetContent();

// The name of a kind's body material.
std::string MaterialName(const TargetRecord& record);

// A target of that kind under `parent`, standing on the road at its local position. Built
// inside a prefab factory (the target wakes when the prefab is instantiated).
Engine::GameObject& BuildTarget(const TargetRecord& record, Engine::Transform& parent);

}  // namespace KovrenContent
