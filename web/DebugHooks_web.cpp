// Test hooks for the browser tests and the browser benchmark, behind the page's debug flag.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "content/forge/ForgeOpening.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/forge/ForgeScreenPoints.h"
#include "game/monetization/PopupData.h"
#include "game/state/GameManager.h"
#include "game/state/ScoreManager.h"
#include "web/DebugHooks.h"

namespace WebGlue {
namespace {

bool g_debugHooks = false;
bool g_warned = false;

}  // namespace

void ReadDebugFlag() {
    // clang-format off
    g_debugHooks = EM_ASM_INT({ return new URLSearchParams(location.search).get('kf-debug') === '1' ? 1 : 0; }) != 0;
    // clang-format on
}

bool DebugHooksEnabled() { return g_debugHooks; }

bool AllowDebugHook(const char* hook) {
    if (g_debugHooks) return true;
    if (!g_warned) Engine::LogWarning(std::string("test hook ") + hook + " needs a page opened with ?kf-debug=1; it does nothing");
    g_warned = true;
    return false;
}

}  // namespace WebGlue

namespace {

bool GameSceneUp() { return Engine::Runtime::TryCurrent() && KovrenCore::Singleton::Get<KovrenEssential::GameManager>(); }

}  // namespace

// Marks the tutorial complete and earns `amount` money as the game would, in memory only
// (nothing is saved here). 1 when the game scene is up, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_debug_earn_money(double amount) {
    if (!WebGlue::AllowDebugHook("kf_debug_earn_money") || !GameSceneUp()) return 0;
    auto gm = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
    if (!gm->HasCoreSaveData() || !scoreManager) return 0;
    gm->CoreSaveData().IsTutorialComplete = true;
    scoreManager->IncreaseScore(static_cast<float>(amount));
    return 1;
}

// Opens the run as the forge's play button does (the sword is cast from the part levels and
// the track respawns). 1 when the game scene is up, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_debug_open_runner() {
    if (!WebGlue::AllowDebugHook("kf_debug_open_runner") || !GameSceneUp()) return 0;
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent());
    return 1;
}

// Opens the forge as the end of a run does. 1 when the game scene is up, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_debug_open_forge() {
    if (!WebGlue::AllowDebugHook("kf_debug_open_forge") || !GameSceneUp()) return 0;
    return KovrenContent::OpenForgeAsAfterARun() ? 1 : 0;
}

// Opens the popup of that template id ("RevivePopup", "GiftPopup"...) over the screen.
// 1 when it opened, 0 for an unknown id or without the game scene.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_debug_open_popup(const char* id) {
    if (!WebGlue::AllowDebugHook("kf_debug_open_popup") || !GameSceneUp() || !id) return 0;
    const std::string name(id);
    if (auto* offer = Engine::Resources::Load<KovrenGame::PopupDataOffer>(name)) {
        offer->DirectOpen();
        return 1;
    }
    if (auto* reward = Engine::Resources::Load<KovrenGame::PopupDataReward>(name)) {
        reward->DirectOpen();
        return 1;
    }
    return 0;
}

// Where a forge object is now ("ore:L1", "slot:power", "button:buy"...), in screen pixels
// from the canvas's lower-left corner: {"x":..,"y":..}, or null when nothing of that name is
// there. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kf_forge_point_json(const char* name) {
    static char text[64];
    std::snprintf(text, sizeof text, "null");
    if (!WebGlue::AllowDebugHook("kf_forge_point_json") || !GameSceneUp() || !name) return text;
    if (const auto point = KovrenGame::ForgeScreenPoint(std::string_view(name)))
        std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", static_cast<double>(point->x), static_cast<double>(point->y));
    return text;
}
