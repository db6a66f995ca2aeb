#pragma once
// The design-time records that open popups: each names its view template and the record of
// its opening animation (none: the view appears at once).
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/monetization/PopupBase.h"
#include "game/monetization/PopupOffer.h"
#include "game/monetization/PopupOpeningData.h"
#include "game/monetization/PopupReward.h"

namespace Engine {
class Sprite;
}

namespace KovrenGame {

template <class T>
class PopupDataBase : public Engine::Object {
public:
    using Engine::Object::Object;

    // Design time.
    std::string popupID;
    Engine::Prefab<T> popupTemplate;
    const PopupOpeningDataBase* popupOpeningData = nullptr;

    const std::string& PopupID() const { return popupID; }
    const Engine::Prefab<T>& PopupTemplate() const { return popupTemplate; }
    const PopupOpeningDataBase* PopupOpeningData() const { return popupOpeningData; }

    // Creates the view under `parent` and opens it.
    virtual T& OpenPopup(Engine::Transform* parent) {
        T& view = Engine::Instantiate(popupTemplate, parent);
        view.OpenPopup(popupOpeningData);
        return view;
    }
    T& DirectOpen() { return OpenPopup(nullptr); }
    T& DirectOpen(Engine::Transform& spawnTransform) { return OpenPopup(&spawnTransform); }
};

class PopupDataDefault : public PopupDataBase<PopupBase> {
public:
    using PopupDataBase::PopupDataBase;
};

// Opens an offer view; the offer kinds and their settings build on it.
class PopupDataOffer : public PopupDataBase<PopupOffer> {
public:
    using PopupDataBase::PopupDataBase;
};

class PopupDataReward : public PopupDataBase<PopupReward> {
public:
    using PopupDataBase::PopupDataBase;

    std::string title;
    std::string description;
    Engine::Sprite* rewardSprite = nullptr;
    bool overrideClaimButton = false;
    // The claim is pressed as soon as the view exists; it never opens.
    bool instantReward = false;
    std::string claimButtonText;
    Engine::Sprite* claimButtonSprite = nullptr;
    bool applyLevelIdentifiers = false;

    PopupReward& OpenPopup(Engine::Transform* parent) override;
};

}  // namespace KovrenGame
