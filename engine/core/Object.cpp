#include "engine/core/Object.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define KF_HAS_CXXABI 1
#endif

#include "engine/core/Ref.h"

namespace Engine {
namespace {
std::atomic<int> g_nextInstanceId{0};
}

// Instance ids are unique per process and negative, which keeps them apart from any id a
// save file might hold.
Object::Object() : Object(std::string()) {}
Object::Object(std::string name) : _instanceId(-(++g_nextInstanceId)), _name(std::move(name)), _life(std::make_shared<LifeToken>()) {}
Object::~Object() { _life->alive = false; }

std::string DemangledTypeName(const std::type_info& type) {
#ifdef KF_HAS_CXXABI
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace Engine
