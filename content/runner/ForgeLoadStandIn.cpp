/*
 * Publishes a single ore-loaded event, with a null first argument and 0, on start.
 */
#include "content/runner/ForgeLoadStandIn.h"

#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"

namespace KovrenContent {

void ForgeLoadStandIn::Start() { KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOreLoadedFromSaveREvent(nullptr, 0)); }

}  // namespace KovrenContent
