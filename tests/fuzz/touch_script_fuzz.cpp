// Touch scripts from text: any text either gives steps within the script's rules or is
// refused with the script's own error type and a short message; nothing else escapes.
#include <string>

#include "game/input/TouchScript.h"
#include "tests/fuzz/FuzzSupport.h"

using KovrenGame::TouchScript;
using KovrenGame::TouchStep;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const TouchScript script = TouchScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        KfFuzz::Check(script.Steps().size() <= TouchScript::kMaxSteps, "a script holds at most the most steps");
        for (const TouchStep& step : script.Steps()) {
            KfFuzz::Check(step.frame >= 1 && step.frame <= TouchScript::kMaxFrame, "a step's frame is in range");
            KfFuzz::Check(step.position.x >= 0 && step.position.x <= 1 && step.position.y >= 0 && step.position.y <= 1,
                          "a step's point lies on the screen");
        }
    } catch (const KovrenGame::TouchScriptError& e) {
        KfFuzz::CheckShortMessage(e.what());
    }
    return 0;
}
