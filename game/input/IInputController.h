#pragma once
// IInputController: what the steering and swipe components offer to a relay of touches.
#include "game/input/TouchEventArgs.h"

namespace KovrenGame {

class IInputController {
public:
    virtual ~IInputController() = default;
    virtual bool DisableInput() const = 0;
    virtual void SetDisableInput(bool disable) = 0;
    virtual bool TouchStarted() const = 0;
    virtual void SetTouchStarted(bool started) = 0;
    virtual void StartTouch(const TouchEventArgs& args) = 0;
    virtual void PerformingTouch(const TouchEventArgs& args) = 0;
    virtual void EndTouch(const TouchEventArgs& args) = 0;
};

}  // namespace KovrenGame
