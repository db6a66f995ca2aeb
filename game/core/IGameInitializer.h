#pragma once
// IGameInitializer: the manager that announces the game is initialized. The manager
// constructor calls it once, after every manager is built and every binding is made; it
// finds it among the managers it built, so the core needs to know no manager by name.
namespace KovrenCore {

class IGameInitializer {
public:
    virtual void FireInitializeGame() = 0;

protected:
    ~IGameInitializer() = default;
};

}  // namespace KovrenCore
