// Quitting: components first, then the hooks modules registered (the settings flush).
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

using Testing::EngineFixture;

// Checks what Application::Quit() runs, in which order and what happens when a hook throws, by
// letting a component and two hooks write into one shared list. The hooks outlive any single test,
// so they use globals and not fixture members, and SetUp() resets those each time. The last test
// follows a setting through quitting to the file and back.
std::vector<std::string> g_quitOrder;
bool g_hookThrows = false;

class QuitProbe : public Behaviour {
public:
    void OnApplicationQuit() override { g_quitOrder.push_back("component"); }
};

class ApplicationQuitTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_quitOrder.clear();
        g_hookThrows = false;
        // Hooks stay registered for the process; registering again changes nothing.
        Application::AddQuitHook([] {
            if (g_hookThrows) throw std::runtime_error("disk gone");
            g_quitOrder.push_back("first hook");
        });
        Application::AddQuitHook([] { g_quitOrder.push_back("second hook"); });
    }
    void TearDown() override {
        // The hooks remain registered after this test, so the switch must not stay on.
        g_hookThrows = false;
        EngineFixture::TearDown();
    }
};

TEST_F(ApplicationQuitTest, HooksRunOnceAfterTheComponents) {
    GameObject::Create("probe").AddComponent<QuitProbe>();
    Application::Quit();
    // The second call must add nothing to the list.
    Application::Quit();
    EXPECT_EQ(g_quitOrder, (std::vector<std::string>{"component", "first hook", "second hook"}));
}

TEST_F(ApplicationQuitTest, AFailingHookIsLoggedAndTheOthersStillRun) {
    g_hookThrows = true;
    Application::Quit();
    // The first hook throws before it can add its name, so only the second appears.
    EXPECT_EQ(g_quitOrder, (std::vector<std::string>{"second hook"}));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "disk gone"));
}

TEST_F(ApplicationQuitTest, QuittingWritesTheSettingsFile) {
    PlayerPrefs::SetInt("KovrenPlayerHaptic", 0);
    // Setting a value changes memory only; the file must come from quitting.
    ASSERT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
    Application::Quit();
    ASSERT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));

    // Drops the values held in memory, so the key can only be found by reading the file.
    PlayerPrefs::ResetForTests();  // as the next start of the game
    EXPECT_TRUE(PlayerPrefs::HasKey("KovrenPlayerHaptic"));
}

}  // namespace
}  // namespace Engine
