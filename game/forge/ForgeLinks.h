#pragma once
// ForgeLinks: what the forge asks of the offers and of the ads, whose classes live with the
// monetization subsystem. That subsystem plugs its opener and its player in while their
// owner object lives; with nothing plugged in, the forge skips the offer and hands the
// rewarded ore out at once, as it does without an ads manager.
//
//   // the offers, when they are enabled:
//   Singleton::Get<ForgeLinks>().PlugMergeOfferOpener(*this, *this);
//   // the forge:
//   if (IMergeOfferOpener* offers = Singleton::Get<ForgeLinks>().MergeOfferOpener()) ...
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

// The merge offer: a popup that gives an ore of `prizeLevel` for a rewarded video.
struct MergeOfferRequest {
    int prizeLevel = 0;
    std::string description;
    // Builds the prize's display ore under the popup's first additional root.
    std::function<void(Engine::Transform& showRoot)> showPrize;
    // The popup reports that the player claimed the prize.
    std::function<void()> onClaimed;
};

class IMergeOfferOpener {
public:
    virtual ~IMergeOfferOpener() = default;
    // False when the popup could not open.
    virtual bool OpenMergeOffer(const MergeOfferRequest& request) = 0;
};

class IRewardedVideoPlayer {
public:
    virtual ~IRewardedVideoPlayer() = default;
    // Plays a rewarded video under `rewardName`; `onRewarded` runs when it was watched.
    virtual void PlayRewardedVideo(const std::string& rewardName, std::function<void()> onRewarded) = 0;
};

class ForgeLinks {
public:
    // `owner` is the object whose life the plug shares; a dead owner reads as absent.
    void PlugMergeOfferOpener(const Engine::Object& owner, IMergeOfferOpener& opener) { _offers = {owner.Life(), &opener}; }
    void PlugRewardedVideoPlayer(const Engine::Object& owner, IRewardedVideoPlayer& player) { _ads = {owner.Life(), &player}; }
    // Unplugs only the one given (a newer one stays).
    void UnplugMergeOfferOpener(const IMergeOfferOpener& opener) {
        if (_offers.target == &opener) _offers = {};
    }
    void UnplugRewardedVideoPlayer(const IRewardedVideoPlayer& player) {
        if (_ads.target == &player) _ads = {};
    }

    IMergeOfferOpener* MergeOfferOpener() const { return _offers.Live(); }
    IRewardedVideoPlayer* RewardedVideoPlayer() const { return _ads.Live(); }

private:
    template <class T>
    struct Plug {
        std::shared_ptr<Engine::LifeToken> life;
        T* target = nullptr;
        T* Live() const { return life && life->alive ? target : nullptr; }
    };
    Plug<IMergeOfferOpener> _offers;
    Plug<IRewardedVideoPlayer> _ads;
};

}  // namespace KovrenGame
