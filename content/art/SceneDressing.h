#pragma once
// What the scenes look like around the game's own objects: the logo screen, the loading
// screen's backdrop and bar, and the game scene's ground, road, roadside and top bar.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FloatVariable.h"

namespace KovrenContent::Art {

// The title screen: backdrop, emblem, "Kovren Forge" and a line under it, on its own canvas.
void DressLogoScene();
// The loading canvas's backdrop, emblem and a bar that fills while the scene waits.
void DressLoadingScene(Engine::GameObject& canvas, float loadSeconds);
// The world around the track (ground, road, roadside, hills) and the level and money
// labels on the game canvas.
void DressGameScene(Engine::GameObject& canvas);

// Fills an image from 0 to 1 over `duration` seconds, easing out.
class LoadingBarFill : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> bar;
    float duration = 1;
    void Update() override;

private:
    float _elapsed = 0;
};

// The top bar of the game scene: the player's level and money as the game keeps them.
class TopBarLabels : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> moneyText;
    void Update() override;

private:
    Engine::Ref<KovrenCore::FloatVariable> _score;
    int _shownLevel = -1;
    long long _shownMoney = -1;
};

}  // namespace KovrenContent::Art
