#pragma once
// KovrenObjectHelper: a static registry of objects by registration type and instance id,
// so a contact handler can tell what the other collider's object is.
//
// The registration type is the one named at the call, not the object's runtime type: an
// object added as OreSlotBase is found only under OreSlotBase.
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"

namespace KovrenCore {

class IKovrenObject {
public:
    virtual ~IKovrenObject() = default;
    virtual int InstanceID() const = 0;
    virtual void SetInstanceID(int id) = 0;
};

class KovrenObjectHelper {
public:
    // Raised after an object is added and before it is removed: (registration type, id).
    static Engine::Event<std::type_index, int>& OnAddObject();
    static Engine::Event<std::type_index, int>& OnRemoveObject();

    template <class T>
    static void AddObj(IKovrenObject& obj) {
        auto& inner = Dict()[typeid(T)];
        const int id = obj.InstanceID();
        if (inner.Find(id)) return;
        inner.entries.push_back({id, &obj});
        OnAddObject().Invoke(typeid(T), id);
    }

    template <class T>
    static void RemoveObj(IKovrenObject& obj) {
        auto it = Dict().find(typeid(T));
        const int id = obj.InstanceID();
        if (it == Dict().end() || !it->second.Find(id)) return;
        OnRemoveObject().Invoke(typeid(T), id);
        std::erase_if(it->second.entries, [id](const Entry& e) { return e.id == id; });
    }

    template <class T>
    static bool TryToGetObj(int id, T*& target) {
        target = nullptr;
        auto it = Dict().find(typeid(T));
        if (it == Dict().end()) return false;
        IKovrenObject* found = it->second.Find(id);
        if (!found) return false;
        target = dynamic_cast<T*>(found);
        return target != nullptr;
    }

    template <class T>
    static bool TryToGetObjCount(int& count) {
        auto it = Dict().find(typeid(T));
        count = it == Dict().end() ? 0 : static_cast<int>(it->second.entries.size());
        return it != Dict().end();
    }

    template <class T>
    static bool TryToGetObjList(std::vector<T*>& list) {
        auto it = Dict().find(typeid(T));
        if (it == Dict().end()) return false;
        list.clear();
        for (const Entry& e : it->second.entries)
            if (T* t = dynamic_cast<T*>(e.object)) list.push_back(t);
        return true;
    }

    static void ClearAll() { Dict().clear(); }

    // Empties the registry and drops the callbacks too (test fixture only).
    static void ResetForTests() {
        ClearAll();
        OnAddObject().RemoveAll();
        OnRemoveObject().RemoveAll();
    }

private:
    struct Entry {
        int id;
        IKovrenObject* object;
    };
    // Insertion order is the registry's order; look-ups are few per contact.
    struct Inner {
        std::vector<Entry> entries;
        IKovrenObject* Find(int id) const {
            for (const Entry& e : entries)
                if (e.id == id) return e.object;
            return nullptr;
        }
    };
    static std::map<std::type_index, Inner>& Dict();
};

}  // namespace KovrenCore
