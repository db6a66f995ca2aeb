#pragma once
// The page's test hooks (earn money, open the run, the forge or a popup, start the track at a
// named sector, hold the frame loop, find forge objects on screen, fill a benchmark sector)
// answer only on a page opened with "?kf-debug=1": a player's page never reaches them, and a
// hook called there does nothing and answers 0.

namespace WebGlue {

// Reads the page's address once; call before the first frame.
void ReadDebugFlag();
bool DebugHooksEnabled();
// False, with one warning naming `hook`, when the page was opened without the flag.
bool AllowDebugHook(const char* hook);

}  // namespace WebGlue
