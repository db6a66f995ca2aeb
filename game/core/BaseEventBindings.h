#pragma once
// BaseEventBindings: a design-time asset that wires one manager's designer-bound events
// to the reactions of other managers, once, after every manager is built.
#include "engine/core/Object.h"

namespace KovrenCore {

class BaseEventBindings : public Engine::Object {
public:
    virtual void BindEvents() = 0;
};

}  // namespace KovrenCore
