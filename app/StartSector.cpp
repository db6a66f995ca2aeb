/*
 * Checks the name given to --start-sector against the embedded track data, then passes the
 * matching template to the live sector manager. The two steps are apart because the check runs
 * before the game exists, while the manager appears only with its scene. ApplyWhenReady is
 * therefore called before each frame until it has done its work.
 */
#include "app/StartSector.h"

#include <cstdio>

#include "content/runner/RunnerData.h"
#include "game/core/Singleton.h"
#include "game/runner/SectorManager.h"

namespace KovrenApp {

std::vector<std::string> KnownSectorNames() {
    const KovrenContent::RunnerData& data = KovrenContent::RunnerContentData();  // embedded, checked by the content test
    std::vector<std::string> names;
    for (const auto* list : {&data.tutorialSectorList, &data.sectorTemplateList, &data.randomSectorTemplateList})
        for (const KovrenContent::SectorRecord& record : *list) names.push_back(record.name);
    return names;
}

// The list of known names grows as the loop goes, so it is complete just when no name matched,
// which is when the message needs it. A name of 200 characters is quoted as its first 80 and
// "...".
std::string CheckStartSector(const std::string& name) {
    std::string known;
    for (const std::string& each : KnownSectorNames()) {
        if (each == name) return {};
        known += (known.empty() ? "" : ", ") + each;
    }
    // The name is outside input: quote only its start.
    const std::string quoted = name.size() > 80 ? name.substr(0, 80) + "..." : name;
    return "--start-sector: no sector template is named '" + quoted + "'; the sectors are: " + known;
}

bool StartSector::ApplyWhenReady() {
    // Once applied, later calls leave the manager alone instead of setting its fields again.
    if (_applied || _name.empty()) return true;
    auto manager = KovrenCore::Singleton::Get<KovrenGame::SectorManager>();
    // Not a failure: the manager is not up yet, and the next frame's call tries again.
    if (!manager) return false;
    for (const auto* list : {&manager->tutorialSectorList, &manager->sectorTemplateList, &manager->randomSectorTemplateList})
        for (const auto& prefab : *list)
            // The templates are named after their sectors ("Sector_GoldRush").
            if (prefab.Name() == "Sector_" + _name || prefab.Name() == _name) {
                // The three settings belong together: which template, that it is to be spawned,
                // and that the track starts with it.
                manager->specificSectorTemplate = prefab;
                manager->spawnSpecificSector = true;
                manager->specificSectorStartsTrack = true;
                _applied = true;
                return true;
            }
    // The name was checked against the same data before the run.
    std::fprintf(stderr, "kovren-forge: --start-sector: the sector manager holds no sector '%s'; the track starts as saved\n",
                 _name.c_str());
    // Marked as applied even though nothing was found, so the message is printed once and not
    // before each frame.
    _applied = true;
    return true;
}

}  // namespace KovrenApp
