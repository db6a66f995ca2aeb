#pragma once
// Error types the engine and the game raise.
#include <stdexcept>
#include <string>

namespace Engine {

// Use of an object through a handle after the object was destroyed.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Use of a handle that never referred to anything.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotSupportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
