/*
 * Keeps the process-wide publisher SDK in a slot that is never null; Install destroys the previous
 * one, ending references from Instance.
 */
#include "sdk/publisher/PublisherSdk.h"

namespace Sdk {
namespace {
std::unique_ptr<IPublisherSdk>& Slot() {
    static std::unique_ptr<IPublisherSdk> sdk = std::make_unique<DefaultsPublisherSdk>();
    return sdk;
}
}  // namespace

IPublisherSdk& Publisher::Instance() { return *Slot(); }

void Publisher::Install(std::unique_ptr<IPublisherSdk> sdk) { Slot() = sdk ? std::move(sdk) : std::make_unique<DefaultsPublisherSdk>(); }

}  // namespace Sdk
