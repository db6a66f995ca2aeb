#pragma once
// Root of everything the engine owns: scene objects, components and data assets.
#include <memory>
#include <string>

namespace Engine {

// Shared between an object and every handle to it; the object marks it dead when it goes.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // False once the object was destroyed (the engine's end-of-frame destruction).
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }
    friend class Runtime;

private:
    int _instanceId;
    std::string _name;
    std::shared_ptr<LifeToken> _life;
};

}  // namespace Engine
