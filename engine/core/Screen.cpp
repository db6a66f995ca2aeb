/*
 * Holds one process-wide surface size and dpi behind static accessors; setters clamp their input,
 * and ResetForTests is handed to ProcessResets during static initialisation.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/ProcessResets.h"

namespace Engine {
namespace {

struct ScreenState {
    int width = Screen::kHeadlessWidth;
    int height = Screen::kHeadlessHeight;
    float dpi = 0;
};

// Built on first call, so it does not depend on the initialisation order of other files.
ScreenState& State() {
    static ScreenState state;
    return state;
}

const ProcessResets::Registration kReset(&Screen::ResetForTests);

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

// With 0.0f as first argument, a NaN also becomes 0.
void Screen::SetDpi(float dpi) { State().dpi = std::max(0.0f, dpi); }

void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace Engine
