/*
 * Keeps the registry map and its two events as function-local statics, built on first use, so
 * registration works even during another file's static initialization.
 */
#include "game/core/KovrenObjectHelper.h"

namespace KovrenCore {

std::map<std::type_index, KovrenObjectHelper::Inner>& KovrenObjectHelper::Dict() {
    static std::map<std::type_index, Inner> dict;
    return dict;
}

Engine::Event<std::type_index, int>& KovrenObjectHelper::OnAddObject() {
    static Engine::Event<std::type_index, int> event;
    return event;
}

Engine::Event<std::type_index, int>& KovrenObjectHelper::OnRemoveObject() {
    static Engine::Event<std::type_index, int> event;
    return event;
}

}  // namespace KovrenCore
