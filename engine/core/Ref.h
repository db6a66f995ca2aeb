#pragma once
// Ref<T>: a weak handle to an engine object that knows when its target was destroyed.
//
//   Ref<Player> player = ...;
//   if (player) player->Stop();   // the alive test
//
// A dead handle stays a valid value (it can be copied, compared and kept in maps);
// dereferencing it throws MissingReferenceError, dereferencing an empty one NullReferenceError.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target) {
            _target = target;
            _life = static_cast<const Object*>(target)->Life();
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Raw()), _life(other.Token()) {}  // NOLINT

    bool IsAlive() const { return _life && _life->alive; }
    explicit operator bool() const { return IsAlive(); }
    bool IsNull() const { return _target == nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    // The target when alive, otherwise nullptr.
    T* Get() const { return IsAlive() ? _target : nullptr; }

    // Identity, alive or not.
    T* Raw() const { return _target; }
    const std::shared_ptr<LifeToken>& Token() const { return _life; }
    void Reset() {
        _target = nullptr;
        _life.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(_target) == static_cast<const void*>(other.Raw());
    }
    bool operator==(const T* other) const { return _target == other; }
    // A dead handle compares equal to null, as the alive test would say.
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    // Downcast: empty when the target is not a U, or is already destroyed (a dead
    // object's type can no longer be asked).
    template <class U>
    Ref<U> As() const {
        Ref<U> out;
        if (!IsAlive()) return out;
        if (auto* cast = dynamic_cast<U*>(_target)) out = Ref<U>(cast, _life);
        return out;
    }
    Ref(T* target, std::shared_ptr<LifeToken> life) : _target(target), _life(std::move(life)) {}

private:
    T& Checked() const {
        if (!_target) throw NullReferenceError("Object reference not set to an instance of an object.");
        if (!_life->alive)
            throw MissingReferenceError("The object of type '" + TypeName() +
                                        "' has been destroyed but you are still trying to access it.");
        return *_target;
    }
    static std::string TypeName();

    T* _target = nullptr;
    std::shared_ptr<LifeToken> _life;
};

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string Ref<T>::TypeName() {
    return DemangledTypeName(typeid(T));
}

// True when the handle's object is alive. Works for raw pointers too (null = dead).
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.IsAlive();
}
inline bool IsAlive(const Object* object) { return object && object->IsAlive(); }

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Raw()); }
};
