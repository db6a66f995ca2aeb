/*
 * Keeps one process-wide listener; the pointer is not owned, so a listener must uninstall itself
 * before it is destroyed.
 */
#include "engine/render/RenderTracking.h"

namespace Engine {
namespace {
IRenderTracker* g_tracker = nullptr;
}  // namespace

IRenderTracker* RenderTracking::Current() { return g_tracker; }
void RenderTracking::Install(IRenderTracker* tracker) { g_tracker = tracker; }
void RenderTracking::Uninstall(IRenderTracker* tracker) {
    if (g_tracker == tracker) g_tracker = nullptr;
}

}  // namespace Engine
