#include "sdk/haptics/LocalHapticsSdk.h"

namespace Sdk {

// Native builds run headless: there is no motor, the SDK's record is all there is.
bool VibrateDevice(std::span<const int>) { return false; }

}  // namespace Sdk
