#pragma once
// FloatVariable: a shared float asset that notifies its listeners on every assignment,
// also when the value does not change. FloatReference: either a constant or a variable.
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace KovrenCore {

class FloatVariable : public Engine::Object {
public:
    float value = 0;  // design time: the value it starts with
    Engine::Event<> OnValueChanged;

    float Value() const { return value; }
    void SetValue(float v) {
        value = v;
        OnValueChanged.Invoke();
    }
};

enum class ReferenceType { Constant = 0, Data = 1 };

struct FloatReference {
    ReferenceType referenceType = ReferenceType::Constant;
    FloatVariable* data = nullptr;
    float constant = 0;

    float Value() const {
        switch (referenceType) {
            case ReferenceType::Constant:
                return constant;
            case ReferenceType::Data:
                return RequireData().Value();
        }
        throw std::out_of_range("referenceType");
    }
    void SetValue(float v) {
        switch (referenceType) {
            case ReferenceType::Constant:
                constant = v;
                return;
            case ReferenceType::Data:
                RequireData().SetValue(v);
                return;
        }
        throw std::out_of_range("referenceType");
    }

private:
    FloatVariable& RequireData() const {
        if (!data) throw Engine::NullReferenceError("variable data is null");
        return *data;
    }
};

}  // namespace KovrenCore
