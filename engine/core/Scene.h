#pragma once
// Scene: owns its root GameObjects. SceneManager: scenes registered as builders by
// name and build index; loading one destroys the current scene's objects and builds the next.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

class Scene {
public:
    Scene(std::string name, int buildIndex, bool dormant);
    ~Scene();
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    // A dormant scene holds prefab templates: no callback ever runs in it.
    bool IsDormant() const { return _dormant; }
    bool IsLoaded() const { return _loaded; }

    // Every object of the scene, in creation order (roots and children).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> RootGameObjects() const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    std::string _name;
    int _buildIndex;
    bool _dormant;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // The instance id of each object, in step with _objects. Ids fall with every object made,
    // so a dead object is found by a search of this list without touching the others.
    std::vector<int> _objectIds;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    // Registers a scene; its build index is the registration order (0, 1, ...).
    static int RegisterScene(const std::string& name, SceneBuilder builder);
    static void ClearRegisteredScenes();
    static int SceneCountInBuildSettings();

    // Loads a registered scene. Inside a frame the load happens at the end of that frame;
    // outside one (start-up, tests) it happens at once, except from inside a callback (an
    // Awake run by Create, an OnDisable run by SetActive...), where it waits for the start
    // of the next frame. Unknown names and indexes throw.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);

    static Scene& GetActiveScene();
    static bool HasActiveScene();
};

}  // namespace Engine
