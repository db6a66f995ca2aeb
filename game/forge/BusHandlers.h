#pragma once
// Bus subscriptions of the forge's components. A subscription lasts until the bus is
// cleared, which may come after its component is gone, so the handler holds the component
// by handle and does nothing once it is destroyed.
//
//   KovrenGame::OnRecord(*this, &OreController::OnBuyOre);
//   KovrenGame::OnRecord(*this, &OreController::MergeOres, 1);   // one frame late
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "game/core/ReactiveMessageHelper.h"

namespace KovrenGame {

template <class TRecord, class TSelf>
Engine::Subscription OnRecord(TSelf& self, void (TSelf::*handler)(const TRecord&), int delayFrames = 0) {
    auto observable = KovrenCore::ReactiveMessageHelper::OnEvent<TRecord>();
    if (delayFrames > 0) observable = observable.DelayFrame(delayFrames);
    return observable.Subscribe([target = Engine::Ref<TSelf>(self), handler](const TRecord& record) {
        if (TSelf* alive = target.Get()) (alive->*handler)(record);
    });
}

}  // namespace KovrenGame
