// Test hooks for the browser tests and the browser benchmark, behind the page's debug flag.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "content/forge/ForgeOpening.h"
#include "content/runner/RunnerData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeService.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/forge/ForgeScreenPoints.h"
#include "game/monetization/PopupData.h"
#include "game/runner/SectorManager.h"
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

// A sector of the track's design data (tutorial, regular or random list).
bool IsSectorName(const std::string& name) {
    const KovrenContent::RunnerData& data = KovrenContent::RunnerContentData();
    for (const auto* list : {&data.tutorialSectorList, &data.sectorTemplateList, &data.randomSectorTemplateList})
        for (const KovrenContent::SectorRecord& record : *list)
            if (record.name == name) return true;
    return false;
}

// The sector template of that name ("IronKeep" or "Sector_IronKeep") in the manager's lists.
const Engine::Prefab<KovrenGame::SectorBase>* FindSectorTemplate(const KovrenGame::SectorManager& manager, const std::string& name) {
    for (const auto* list : {&manager.tutorialSectorList, &manager.sectorTemplateList, &manager.randomSectorTemplateList})
        for (const auto& prefab : *list)
            if (prefab.Name() == "Sector_" + name || prefab.Name() == name) return &prefab;
    return nullptr;
}

// Hands a start sector asked for before the game scene was up to its sector manager, at the
// end of the first frame that has one: the manager's start waits a moment before the first
// sector spawns, so the track still starts there.
class PendingStartSector final : public Engine::RuntimeService {
public:
    std::string name;

    void OnPhase(Engine::FramePhase phase) override {
        if (phase != Engine::FramePhase::EndOfFrame || name.empty()) return;
        auto manager = KovrenCore::Singleton::Get<KovrenGame::SectorManager>();
        if (!manager) return;
        if (const auto* prefab = FindSectorTemplate(*manager, name))
            StartTrackAt(*manager, *prefab);
        else
            Engine::LogWarning("kf_debug_start_sector: the sector manager holds no sector of that name; the track starts as saved");
        name.clear();
    }

    // The same test setting the headless command's start sector uses: the saved counters stay.
    static void StartTrackAt(KovrenGame::SectorManager& manager, const Engine::Prefab<KovrenGame::SectorBase>& prefab) {
        manager.specificSectorTemplate = prefab;
        manager.spawnSpecificSector = true;
        manager.specificSectorStartsTrack = true;
    }
};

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

// Starts the track at the named sector template ("IronKeep", "GoldRush"...), the sectors after
// it in track order, as the headless command's --start-sector does. It must come before the
// game scene's first sector spawns: before the game scene is up (it is then handed over as
// the scene starts) or in its first moment. 1 when it will take effect; 0 for an unknown
// name, a track that has already started, or no runtime yet.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_debug_start_sector(const char* name) {
    if (!WebGlue::AllowDebugHook("kf_debug_start_sector") || !name || !Engine::Runtime::TryCurrent()) return 0;
    const std::string wanted(name);
    if (!IsSectorName(wanted)) {
        // The name is outside input: quote only its start.
        Engine::LogWarning("kf_debug_start_sector: no sector template is named '" + wanted.substr(0, 80) + "'");
        return 0;
    }
    auto manager = KovrenCore::Singleton::Get<KovrenGame::SectorManager>();
    if (!manager) {
        // Checked against the same lists once the scene is up.
        Engine::Runtime::Current().Service<PendingStartSector>().name = wanted;
        return 1;
    }
    const auto* prefab = FindSectorTemplate(*manager, wanted);
    if (!prefab) {
        Engine::LogWarning("kf_debug_start_sector: the sector manager holds no sector of that name");
        return 0;
    }
    if (manager->CurrentSector() || !manager->SpawnedSectorList().empty()) {
        Engine::LogWarning("kf_debug_start_sector: the track has started; call it before the game scene's first sector spawns");
        return 0;
    }
    PendingStartSector::StartTrackAt(*manager, *prefab);
    return 1;
}

// Holds the frame loop (1) so that the page keeps showing the last frame drawn, or lets it go
// on (0): a test takes its screenshot of a short moment. 1 when done, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_debug_hold_frames(int hold) {
    if (!WebGlue::AllowDebugHook("kf_debug_hold_frames") || !Engine::Runtime::TryCurrent()) return 0;
    if (hold != 0)
        emscripten_pause_main_loop();
    else
        emscripten_resume_main_loop();
    return 1;
}
