#pragma once
// Process-wide state outlives every Runtime: the settings, the data path, the screen size,
// layer names, the default broker, the shared random generator, registered scenes and
// assets. Each keeper of such state registers here how to put it back the way every test
// starts from, next to the state itself; RunAll() runs them all, so the test fixture needs
// no list of its own that a newcomer could be missing from.
//
//   namespace { const ProcessResets::Registration kReset(&Screen::ResetForTests); }
//
// Layers above the engine register their own process-wide registries the same way.
namespace Engine {

class ProcessResets {
public:
    using Reset = void (*)();

    // Registering the same function again changes nothing.
    static void Add(Reset reset);
    // Every registered reset, in registration order (test fixtures only).
    static void RunAll();

    // Registers at static initialisation: a namespace-scope object in the state's own source.
    struct Registration {
        explicit Registration(Reset reset) { Add(reset); }
    };
};

}  // namespace Engine
