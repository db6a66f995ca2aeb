#pragma once
// Looks up an asset that content registered earlier; a missing one is a fault of the
// content's registration order, reported at once rather than left as a null field.
#include <stdexcept>
#include <string>

#include "engine/core/Resources.h"

namespace KovrenContent {

template <class T>
T& RequireAsset(const std::string& name) {
    if (T* asset = Engine::Resources::Load<T>(name)) return *asset;
    throw std::logic_error("The content asset '" + name + "' is not registered; its subsystem's Register function adds it.");
}

}  // namespace KovrenContent
