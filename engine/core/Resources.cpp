/*
 * Holds named objects in one map that owns them; lookups hand out raw pointers, which dangle once
 * their entry is replaced, removed or cleared.
 */
#include "engine/core/Resources.h"

#include "engine/core/ProcessResets.h"

namespace Engine {
namespace {
// Built on first call, so code running during static initialisation can already use it.
std::map<std::string, std::unique_ptr<Object>>& Registry() {
    static std::map<std::string, std::unique_ptr<Object>> registry;
    return registry;
}

const ProcessResets::Registration kReset(&Resources::Clear);
}  // namespace

// Reusing a name destroys the object held there before.
void Resources::AddObject(const std::string& name, std::unique_ptr<Object> asset) { Registry()[name] = std::move(asset); }

Object* Resources::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

bool Resources::Remove(const std::string& name) { return Registry().erase(name) > 0; }
void Resources::Clear() { Registry().clear(); }

std::vector<Object*> Resources::AllObjects() {
    std::vector<Object*> out;
    out.reserve(Registry().size());
    for (auto& [name, object] : Registry()) out.push_back(object.get());
    return out;
}

}  // namespace Engine
