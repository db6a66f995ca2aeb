#pragma once
// The scene builders, registered with the scene manager in build order.
namespace KovrenContent {

void BuildLogoScene();
void BuildLoadingScene();
void BuildGameScene();
void RegisterScenes();

}  // namespace KovrenContent
