#pragma once
// CosmeticObject marks the root of a cosmetic model; its kinds tell the hand's controllers
// which kind of item they were given.
#include "engine/core/Component.h"

namespace KovrenGame {

class CosmeticObject : public Engine::Behaviour {};
class CostumeObject : public CosmeticObject {};
class HandCostumeObject : public CosmeticObject {};
class AccessoryObject : public CosmeticObject {};

}  // namespace KovrenGame
