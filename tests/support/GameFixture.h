/*
 * Wraps the engine's setup and teardown with a reset of the game's static state on both sides, so
 * nothing passes from one test to the next. The publisher is installed after the engine is up and
 * removed after it is gone, so objects destroyed in teardown can still report to it.
 */
#pragma once
// GameFixture: an EngineFixture with the game's process-wide registries reset and a
// recording publisher SDK installed. Header-only: only game and content tests include it.
#include "game/analytics/PublisherExtension.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/ManagerConstructor.h"
#include "game/core/Singleton.h"
#include "game/core/WarnOnce.h"
#include "game/state/SceneFlow.h"
#include "sdk/publisher/PublisherSdk.h"
#include "sdk/publisher/RecordingPublisherSdk.h"
#include "support/EngineFixture.h"

namespace KovrenTesting {

class GameFixture : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        ResetGameStatics();
        EngineFixture::SetUp();
        auto sdk = std::make_unique<Sdk::RecordingPublisherSdk>();
        // The raw pointer is taken before ownership moves to the publisher registry; it serves
        // tests for reading what was recorded and is cleared once the SDK is uninstalled.
        publisher = sdk.get();
        Sdk::Publisher::Install(std::move(sdk));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Sdk::Publisher::Install(nullptr);
        publisher = nullptr;
        ResetGameStatics();
    }

    static void ResetGameStatics() {
        KovrenCore::Singleton::ResetForTests();
        KovrenCore::KovrenObjectHelper::ResetForTests();
        KovrenCore::ResetWarnOnceForTests();
        KovrenCore::ManagerConstructor::Instance.Reset();
        KovrenGame::PublisherExtension::ResetForTests();
        KovrenEssential::LoadingStateHandler::InLoadingScreen = false;
    }

    Sdk::RecordingPublisherSdk* publisher = nullptr;
};

}  // namespace KovrenTesting
