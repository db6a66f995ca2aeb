#pragma once
// TouchControls: the touch action asset "TouchControls", built from its text form when the
// wrapper is made. Two maps: "Touch" (TouchInput, TouchPress, TouchPosition) and "Swipe"
// (TouchInput, TouchPress, TouchPosition, TouchDelta), all bound to the touchscreen's
// primary touch; no control schemes.
#include <memory>
#include <string_view>

#include "engine/input/InputAction.h"

namespace KovrenGame {

class TouchControls {
public:
    // The asset's text: the two maps, their actions and their bindings.
    static std::string_view Json();

    // Callback interfaces of the two maps: started, performed and cancelled of every action
    // go to the matching method.
    class ITouchActions {
    public:
        virtual ~ITouchActions() = default;
        virtual void OnTouchInput(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouchPress(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouchPosition(const Engine::InputAction::CallbackContext& context) = 0;
    };
    class ISwipeActions : public ITouchActions {
    public:
        virtual void OnTouchDelta(const Engine::InputAction::CallbackContext& context) = 0;
    };

    class TouchActions {
    public:
        explicit TouchActions(Engine::InputActionMap& map);
        Engine::InputAction& TouchInput() const { return *_touchInput; }
        Engine::InputAction& TouchPress() const { return *_touchPress; }
        Engine::InputAction& TouchPosition() const { return *_touchPosition; }
        Engine::InputActionMap& Get() const { return *_map; }
        void Enable() { _map->Enable(); }
        void Disable() { _map->Disable(); }
        bool Enabled() const { return _map->Enabled(); }
        // Replaces the listener (null: none).
        void SetCallbacks(ITouchActions* callbacks);

    private:
        Engine::InputActionMap* _map;
        Engine::InputAction* _touchInput;
        Engine::InputAction* _touchPress;
        Engine::InputAction* _touchPosition;
        ITouchActions* _callbacks = nullptr;
        std::vector<std::pair<Engine::InputAction*, Engine::ListenerId>> _listeners;
    };

    class SwipeActions {
    public:
        explicit SwipeActions(Engine::InputActionMap& map);
        Engine::InputAction& TouchInput() const { return *_touchInput; }
        Engine::InputAction& TouchPress() const { return *_touchPress; }
        Engine::InputAction& TouchPosition() const { return *_touchPosition; }
        Engine::InputAction& TouchDelta() const { return *_touchDelta; }
        Engine::InputActionMap& Get() const { return *_map; }
        void Enable() { _map->Enable(); }
        void Disable() { _map->Disable(); }
        bool Enabled() const { return _map->Enabled(); }
        void SetCallbacks(ISwipeActions* callbacks);

    private:
        Engine::InputActionMap* _map;
        Engine::InputAction* _touchInput;
        Engine::InputAction* _touchPress;
        Engine::InputAction* _touchPosition;
        Engine::InputAction* _touchDelta;
        ISwipeActions* _callbacks = nullptr;
        std::vector<std::pair<Engine::InputAction*, Engine::ListenerId>> _listeners;
    };

    TouchControls();
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    Engine::InputActionAsset& Asset() const { return *_asset; }
    TouchActions& Touch() { return _touch; }
    SwipeActions& Swipe() { return _swipe; }

    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    Engine::InputAction* FindAction(std::string_view nameOrPath) const { return _asset->FindAction(nameOrPath); }
    int FindBinding(std::string_view path, Engine::InputAction*& action) const { return _asset->FindBinding(path, action); }

private:
    std::unique_ptr<Engine::InputActionAsset> _asset;
    TouchActions _touch;
    SwipeActions _swipe;
};

}  // namespace KovrenGame
