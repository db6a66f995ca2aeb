#pragma once
// Opens the forge the way the end of a run does once the UI shell is in: the game is left in
// play, the forge opens and the camera turns to it. For headless scripts that play the forge
// from a fresh start.
namespace KovrenContent {

// Nothing happens outside the game scene (false).
bool OpenForgeAsAfterARun();

}  // namespace KovrenContent
