// Process-wide engine state goes back to where every test starts, without a list in the fixture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/LayerMask.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Random.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

using Testing::EngineFixture;

// Changes process-wide settings one after another, runs the registered resets and checks that the
// settings are back at their defaults. The random generator shows no default to compare with, so
// its first draw after a reset is taken up front and compared at the end. A separate test
// registers resets of its own to check order, duplicates and null.
struct Ping {};

class ProcessResetsTest : public EngineFixture {};

TEST_F(ProcessResetsTest, EveryKeeperOfProcessWideStateRegisteredItsReset) {
    Random::InitState(7);
    // The reset inside the lambda discards the seed 7, so this is the first value of the reset
    // sequence, whatever ran before.
    const float drawnAfterReset = [] {
        Random::ResetForTests();
        return Random::Value();
    }();

    PlayerPrefs::SetInt("KovrenPlayerSound", 0);
    Screen::SetSize(300, 200);
    Screen::SetDpi(460);
    Application::SetTargetFrameRate(30);
    Application::NotifyFocus(false);
    AtomicFile::SetFailPoint(FailPoint::MidWrite);
    LayerMask::SetLayerName(8, "Ore");
    // The handle is still in scope at the check, so a count of 0 has to come from the reset.
    auto subscription = MessageBroker::Default().Receive<Ping>().Subscribe([](const Ping&) {});
    SceneManager::RegisterScene("Leftover", [] {});
    Resources::Add("leftover", std::make_unique<Object>("leftover"));
    // Puts the generator on another sequence; the last check holds only if RunAll brings it back.
    Random::InitState(99);

    ProcessResets::RunAll();
    // The data path is reset too; point it back at the test's folder before reading settings.
    Application::SetPersistentDataPath(DataPath());

    EXPECT_FALSE(PlayerPrefs::HasKey("KovrenPlayerSound"));
    EXPECT_EQ(Screen::Width(), Screen::kHeadlessWidth);
    EXPECT_EQ(Screen::Height(), Screen::kHeadlessHeight);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(AtomicFile::CurrentFailPoint(), FailPoint::None);
    EXPECT_EQ(LayerMask::NameToLayer("Ore"), -1);
    EXPECT_EQ(MessageBroker::Default().SubscriberCount<Ping>(), 0u);
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 0);
    EXPECT_EQ(Resources::Find("leftover"), nullptr);
    EXPECT_EQ(Random::Value(), drawnAfterReset);
}

std::vector<int> g_resetsRun;

TEST(ProcessResetsRegistry, RunsEachRegisteredResetOnceInRegistrationOrder) {
    g_resetsRun.clear();
    const ProcessResets::Reset first = [] { g_resetsRun.push_back(1); };
    const ProcessResets::Reset second = [] { g_resetsRun.push_back(2); };
    ProcessResets::Add(first);
    ProcessResets::Add(second);
    // A repeated reset is not run again and the null below is skipped, which leaves {1, 2} and not
    // {1, 2, 1}.
    ProcessResets::Add(first);
    ProcessResets::Add(nullptr);
    ProcessResets::RunAll();
    EXPECT_EQ(g_resetsRun, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Engine
