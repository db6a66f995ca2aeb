#pragma once
// Resources: design-time data assets by name. The registry owns them; they live until
// cleared (the process, or one test).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Resources {
public:
    // Adds (or replaces) an asset under `name` and returns it.
    template <class T>
    static T& Add(const std::string& name, std::unique_ptr<T> asset) {
        T& ref = *asset;
        ref.SetName(name);
        AddObject(name, std::move(asset));
        return ref;
    }
    template <class T, class... Args>
    static T& Emplace(const std::string& name, Args&&... args) {
        return Add<T>(name, std::make_unique<T>(std::forward<Args>(args)...));
    }
    // The asset named `name` when it is a T, otherwise nullptr.
    template <class T>
    static T* Load(const std::string& name) {
        return dynamic_cast<T*>(Find(name));
    }
    // Every asset that is a T, in name order.
    template <class T>
    static std::vector<T*> LoadAll() {
        std::vector<T*> out;
        for (Object* o : AllObjects())
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    static Object* Find(const std::string& name);
    static bool Remove(const std::string& name);
    static void Clear();

private:
    static void AddObject(const std::string& name, std::unique_ptr<Object> asset);
    static std::vector<Object*> AllObjects();
};

}  // namespace Engine
