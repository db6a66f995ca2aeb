/*
 * Keeps one process-wide list of scene names with their builders, and turns a load by name or
 * build index into a request to the current Runtime. A build index is a position in that list, so
 * registration order decides it. Unknown names and out-of-range indexes throw before the runtime
 * is asked.
 */
#include "engine/core/Scene.h"

#include <stdexcept>

#include "engine/core/ProcessResets.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct RegisteredScene {
    std::string name;
    SceneBuilder builder;
};

// The local static is constructed on first call, so a registration made during another file's
// static initialization still finds a live list.
std::vector<RegisteredScene>& Registry() {
    static std::vector<RegisteredScene> scenes;
    return scenes;
}

const ProcessResets::Registration kReset(&SceneManager::ClearRegisteredScenes);

}  // namespace

Scene::Scene(std::string name, int buildIndex, bool dormant) : _name(std::move(name)), _buildIndex(buildIndex), _dormant(dormant) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootGameObjects() const {
    std::vector<GameObject*> roots;
    // Destroyed objects stay listed until the runtime compacts them, hence the IsAlive test.
    for (auto& object : _objects)
        if (object->IsAlive() && !object->GetTransform().Parent()) roots.push_back(object.get());
    return roots;
}

int SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& scene : Registry())
        if (scene.name == name) throw std::invalid_argument("A scene named '" + name + "' is already registered.");
    Registry().push_back({name, std::move(builder)});
    // With two scenes already listed, the new one makes the size 3 and gets index 2.
    return static_cast<int>(Registry().size()) - 1;
}

void SceneManager::ClearRegisteredScenes() { Registry().clear(); }
int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

void SceneManager::LoadScene(const std::string& name) {
    for (size_t i = 0; i < Registry().size(); ++i)
        if (Registry()[i].name == name) return LoadScene(static_cast<int>(i));
    throw std::invalid_argument("Scene '" + name + "' couldn't be loaded because it has not been registered.");
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings())
        throw std::out_of_range("Cannot load scene: invalid build index " + std::to_string(buildIndex) + ".");
    Runtime::Current().RequestSceneLoad(buildIndex);
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }
bool SceneManager::HasActiveScene() { return Runtime::Current().HasActiveScene(); }

// The runtime asks the registry for a scene's name and builder when it loads one.
const std::string& RegisteredSceneName(int buildIndex) { return Registry().at(static_cast<size_t>(buildIndex)).name; }
// The reference points into the vector: clearing the registry invalidates it, and so does a
// registration that reallocates.
const SceneBuilder& RegisteredSceneBuilder(int buildIndex) { return Registry().at(static_cast<size_t>(buildIndex)).builder; }

}  // namespace Engine
