// Every data file of the game is read and checked by its subsystem's loader, once per
// process; a broken file is reported with the file and the field at fault.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/Content.h"
#include "content/core/DataFiles.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"

using KovrenContent::DataError;
using KovrenContent::DataFileSet;
using nlohmann::json;

namespace {

using Texts = std::map<std::string, std::string>;

// The error the loaders raise on these files, if any.
std::optional<DataError> CheckError(const Texts& texts) {
    // The file set is built inside the try as well, so a DataError raised while building it counts
    // like one raised by a loader. Other exception types are not caught here and fail the running
    // test with their own message.
    try {
        KovrenContent::CheckAllData(DataFileSet(texts));
    } catch (const DataError& e) {
        // The error is copied out, so its file, field and text can still be read after the handler
        // has ended. As an exception ends the check, one call reports one error at most; an edit
        // that breaks a single field therefore keeps it clear which complaint is expected.
        return e;
    }
    // An empty result means that the whole set passed, which for a broken file is the failure the
    // callers look for.
    return std::nullopt;
}

// The game's files with one of them changed.
Texts WithEdit(const std::string& file, const std::function<void(json&)>& edit) {
    // A copy of its own for every call, so one case's damage never reaches the next. The file must
    // be one of the embedded ones, because at() throws on an unknown name.
    Texts texts = KovrenContent::EmbeddedFiles();
    json document = json::parse(texts.at(file));
    // The edit works on the parsed document in place. On a json object, operator[] adds a key that
    // is not there yet, so an edit with a misspelt key would add a field and leave the real one
    // untouched.
    edit(document);
    // Written back as text, so the loaders parse the changed file just as they parse the others.
    // Only the content matters here: dump() does not keep the layout of the original text.
    texts[file] = document.dump();
    return texts;
}

// Checks the real files in both directions: every file must pass its loader, and no file may be
// left that no loader asks for. A data file added without a loader fails here.
TEST(ContentDataTest, EveryDataFileIsReadAndPassesItsChecks) {
    const DataFileSet files(KovrenContent::EmbeddedFiles());
    // Without this, an empty set would pass the folder loop below without checking anything.
    ASSERT_FALSE(files.Names().empty());
    // File names are paths relative to the data, such as "state/economy.json", and one without a
    // slash belongs to no subsystem.
    for (const std::string& name : files.Names()) EXPECT_NE(name.find('/'), std::string::npos) << name << " is not in a subsystem folder";
    // Must run before Unopened is asked, since it is this check that opens the files of this set.
    EXPECT_NO_THROW(KovrenContent::CheckAllData(files));
    EXPECT_TRUE(files.Unopened().empty()) << "no loader checks " << ::testing::PrintToString(files.Unopened());
}

// One row of the table below: a single change to a good file and the complaint it must lead to.
// The edit is a std::function, so each row can carry its own lambda.
struct BrokenField {
    const char* file;
    std::function<void(json&)> edit;
    // The full path of the field, with dots between nested names and list positions counted from
    // 0. When an entry is erased, this is either the list that is now too short or the place where
    // the next entry has slid in: with the second ore level gone, the one after it stands at
    // levels[1] and is told it should be 2.
    const char* field;
    // Only a part of the message, picked to tell this fault from others on the same field. For the
    // notes "C4 - H9" it includes the position: C4 is step 0, the dash step 1 and H9 step 2.
    const char* problem;
};

// Runs every row against otherwise good data and compares the file, the field and the message of
// the error. A new rule in a loader is covered by adding a row; nothing else in the test has to
// change.
TEST(ContentDataTest, ABrokenRecordNamesItsFileAndField) {
    // The edits address entries by position, so they depend on the order and length of the lists
    // in the real files; reordering a file can call for new indices here. Erasing entry 10 of the
    // views, for instance, takes the last of the 11. A braced value such as {20} becomes a json
    // list with one entry, not a plain number. The list length 3000000000 is a valid whole number
    // but lies above 2147483647, the largest signed 32-bit value, so it is refused for its size
    // and not for its type.
    const BrokenField cases[] = {
        {"state/economy.json", [](json& d) { d["costLists"][0].erase("baseValue"); }, "costLists[0].baseValue", "the field is missing"},
        {"state/economy.json", [](json& d) { d["costLists"][0]["segments"][1]["increaseValue"] = "15"; },
         "costLists[0].segments[1].increaseValue", "must be a whole number, not a text"},
        {"state/economy.json", [](json& d) { d["costLists"][0]["segments"][0]["exponentialGrowthValue"] = 12; },
         "costLists[0].segments[0].exponentialGrowthValue", "must be a text, not a whole number"},
        {"state/economy.json", [](json& d) { d["costLists"][0]["baseValue"] = "twenty"; }, "costLists[0].baseValue", "written as text"},
        {"state/economy.json", [](json& d) { d["costLists"][0]["baseCosts"] = {20}; }, "costLists[0].baseCosts", "too few prices"},
        {"state/economy.json", [](json& d) { d["costLists"][0]["listLength"] = 3000000000u; }, "costLists[0].listLength", "does not fit"},
        {"state/economy.json", [](json& d) { d["costLists"][0]["segments"] = json::array(); }, "costLists[0].segments",
         "the list is empty"},
        {"state/economy.json", [](json& d) { d["levelPriceList"] = json::array(); }, "levelPriceList", "the list is empty"},
        {"state/economy.json", [](json& d) { d["levelPriceList"] = "100"; }, "levelPriceList", "must be a list, not a text"},
        {"state/levels.json", [](json& d) { d["levels"] = json::array(); }, "levels", "the list is empty"},
        {"state/levels.json", [](json& d) { d["tutorialLevelCount"] = 1.5; }, "tutorialLevelCount",
         "must be a whole number, not a fraction"},
        {"state/levels.json", [](json& d) { d["tutorialLevelCount"] = 5; }, "tutorialLevelCount", "between 0 and the number of levels"},
        {"state/levels.json", [](json& d) { d["levels"][0] = "Level_0"; }, "levels[0]", "must be an object, not a text"},
        {"state/scores.json", [](json& d) { d["floatVariables"][0]["name"] = "Money"; }, "floatVariables", "'GameScore'"},
        {"state/scores.json", [](json& d) { d["floatVariables"][1]["value"] = true; }, "floatVariables[1].value",
         "must be a number, not true or false"},
        {"camera/views.json", [](json& d) { d["defaultBlendTime"] = "fast"; }, "defaultBlendTime", "must be a number, not a text"},
        {"camera/views.json", [](json& d) { d["views"] = json::object(); }, "views", "must be a list, not an object"},
        {"camera/views.json", [](json& d) { d["views"].erase(10); }, "views", "each of the 11 camera states needs one"},
        {"camera/views.json", [](json& d) { std::swap(d["views"][3], d["views"][4]); }, "views[3].state", "'BeforeBonus' belongs here"},
        {"camera/views.json", [](json& d) { d["views"][5]["state"] = "Store"; }, "views[5].state", "'Store' is not a camera state"},
        {"camera/views.json",
         [](json& d) {
             // Two numbers where three are needed. No single entry is wrong, so the error names
             // the list itself.
             d["views"][2]["position"] = {0, 7};
         },
         "views[2].position", "three numbers"},
        {"camera/views.json",
         [](json& d) {
             // The length is right and only the second entry is a text, so here the path goes down
             // to that entry, [1].
             d["views"][2]["eulerAngles"] = {0, "up", 0};
         },
         "views[2].eulerAngles[1]", "must be a number"},
        {"camera/views.json", [](json& d) { d["views"][0]["fieldOfView"] = 0; }, "views[0].fieldOfView", "between 0 and 180"},
        {"runner/sectors.json", [](json& d) { d["randomSectorTemplateList"] = json::array(); }, "randomSectorTemplateList",
         "the list is empty"},
        {"runner/sectors.json", [](json& d) { d["tutorialSectorList"][0]["groups"][0] = "Nowhere"; }, "tutorialSectorList[0].groups",
         "'Nowhere' is not a group"},
        {"runner/sectors.json", [](json& d) { d["sectorTemplateList"][2]["type"] = "Shop"; }, "sectorTemplateList[2].type",
         "not a sector type"},
        {"runner/sectors.json", [](json& d) { d["sectorTemplateList"][0]["door"] = "Finale"; }, "sectorTemplateList[0].door",
         "ends bonus sectors only"},
        {"runner/sectors.json", [](json& d) { d["sectorTemplateList"][6]["levelUpOnBreak"] = true; },
         "sectorTemplateList[6].levelUpOnBreak", "left behind by the finale itself"},
        {"runner/doors.json", [](json& d) { d["roadMaterialList"] = json::array(); }, "roadMaterialList", "the list is empty"},
        {"runner/doors.json", [](json& d) { d["levelDoorColors"] = json::array(); }, "levelDoorColors", "the list is empty"},
        {"runner/doors.json", [](json& d) { d["bossDoorMaterial"] = "Plaid"; }, "bossDoorMaterial", "'Plaid' is not a material"},
        {"runner/groups.json", [](json& d) { d["groups"][0]["layout"][0] = "..Q.."; }, "groups[0].layout", "'Q' is not the symbol"},
        {"runner/groups.json", [](json& d) { d["groups"][0]["layout"] = {"....."}; }, "groups[0].layout", "holds no target"},
        {"runner/road.json", [](json& d) { d["pieceCount"] = 0; }, "pieceCount", "at least one piece"},
        {"runner/palette.json",
         [](json& d) {
             // The first channel lies above 1. Unlike the angle above, the error names the whole
             // colour and not the channel.
             d["materials"][0]["color"] = {1.5, 0, 0};
         },
         "materials[0].color", "between 0 and 1"},
        {"combat/targets.json", [](json& d) { d["targets"][1]["symbol"] = "C"; }, "targets[1].symbol", "used by two kinds"},
        {"combat/targets.json", [](json& d) { d["targets"][0]["health"] = 0; }, "targets[0].health", "above 0"},
        {"combat/targets.json", [](json& d) { d["targets"][0]["hitSfx"] = "Boing"; }, "targets[0].hitSfx", "not a target's sound cue"},
        {"combat/targets.json", [](json& d) { d["targets"][9]["dressing"]["burst"]["positions"] = json::array(); },
         "targets[9].dressing.burst.positions", "the list is empty"},
        {"combat/targets.json", [](json& d) { d["targets"][9]["dressing"]["burst"].erase("positions"); },
         "targets[9].dressing.burst.positions", "the field is missing"},
        {"combat/targets.json", [](json& d) { d["targets"][9]["dressing"]["burst"]["items"] = {"Gem"}; }, "targets[9].dressing.burst.items",
         "not a pick-up"},
        {"combat/targets.json", [](json& d) { d["targets"][8]["dressing"]["palette"] = json::array(); }, "targets[8].dressing.palette",
         "the list is empty"},
        {"combat/targets.json", [](json& d) { d["targets"][5]["dressing"]["shards"]["everyHits"] = 0; },
         "targets[5].dressing.shards.everyHits", "at least 1"},
        {"combat/targets.json", [](json& d) { d["targets"][9]["dressing"]["hitCount"] = -3; }, "targets[9].dressing.hitCount",
         "must not be negative"},
        {"input/swerve.json", [](json& d) { d["updateType"] = "Sometimes"; }, "updateType", "not an update type"},
        {"store/cosmetics.json", [](json& d) { d["costumes"]["items"] = json::array(); }, "costumes.items", "the list is empty"},
        {"store/cosmetics.json", [](json& d) { d["handCostumes"]["default"] = "Nobody"; }, "handCostumes.default", "not one of the items"},
        {"store/cosmetics.json", [](json& d) { d["accessories"]["items"][1]["name"] = "Ring,1"; }, "accessories.items[1].name",
         "without ',' or '/'"},
        {"store/cosmetics.json", [](json& d) { d["costumes"]["items"][2]["name"] = d["costumes"]["items"][1]["name"]; },
         "costumes.items[2].name", "listed twice"},
        {"store/cosmetics.json", [](json& d) { d["costumes"]["items"][1]["cost"] = -1; }, "costumes.items[1].cost", "must not be negative"},
        {"store/cosmetics.json", [](json& d) { d["handCostumes"]["items"][1]["bonuses"][0]["type"] = "Luck"; },
         "handCostumes.items[1].bonuses[0].type", "not a sword part"},
        {"store/cosmetics.json", [](json& d) { d["accessories"]["items"][2]["model"][0]["primitive"] = "Teapot"; },
         "accessories.items[2].model[0].primitive", "not a built-in mesh"},
        {"upgrades/start_upgrades.json", [](json& d) { d["buttons"].erase(1); }, "buttons", "has no Armor button"},
        {"upgrades/start_upgrades.json", [](json& d) { d["buttons"][3]["type"] = "Income"; }, "buttons[3].type", "has a button already"},
        {"upgrades/start_upgrades.json", [](json& d) { d["buttons"][0]["type"] = "Luck"; }, "buttons[0].type", "not a start upgrade"},
        {"upgrades/start_upgrades.json", [](json& d) { d["buttonSize"] = {200}; }, "buttonSize", "a width and a height"},
        {"feedback/sounds.json",
         [](json& d) {
             // Must be a reference: erasing from a copy would leave the document as it was, and
             // the file would pass.
             auto& effects = d["effects"];
             // The clip is searched for by name, so this row does not depend on where it stands in
             // the list. The size is read again on every turn, which keeps the index in range
             // after the erase has shortened the list.
             for (size_t i = 0; i < effects.size(); ++i)
                 if (effects[i]["name"] == "SFX_Melt") effects.erase(i);
         },
         "effects", "has no clip named 'SFX_Melt'"},
        {"feedback/sounds.json", [](json& d) { d["effects"][1]["name"] = d["effects"][0]["name"]; }, "effects[1].name", "is listed twice"},
        {"feedback/sounds.json", [](json& d) { d["effects"][0]["layers"][0]["wave"] = "hum"; }, "effects[0].layers[0].wave",
         "'hum' is not sine"},
        {"feedback/sounds.json", [](json& d) { d["effects"][0]["layers"][0]["volume"] = 2; }, "effects[0].layers[0].volume",
         "between 0 and 1"},
        {"feedback/sounds.json", [](json& d) { d["effects"][2]["layers"] = json::array(); }, "effects[2].layers", "the list is empty"},
        {"feedback/sounds.json", [](json& d) { d["soundtrack"]["tracks"][0]["notes"] = "C4 - H9"; }, "soundtrack.tracks[0].notes",
         "'H9' at step 2 is not a note"},
        {"feedback/haptics.json", [](json& d) { d["clips"].erase(3); }, "clips", "has no SoftImpact clip"},
        {"feedback/haptics.json", [](json& d) { d["clips"][0]["preset"] = "Buzz"; }, "clips[0].preset", "'Buzz' is not a haptic preset"},
        {"feedback/haptics.json",
         [](json& d) {
             // The first entry is fine and the second is below zero. The path stops at the list,
             // and the message quotes the value instead of its position.
             d["clips"][1]["patternMs"] = {20, -5};
         },
         "clips[1].patternMs", "holds -5 ms"},
        {"combat/sword_parts.json", [](json& d) { d["levels"].erase(24); }, "levels", "the ladder runs from 0 to 24"},
        {"combat/sword_parts.json", [](json& d) { d["levels"][5]["power"] = 1; }, "levels[5].power", "lower than the level before it"},
        {"combat/sword_parts.json", [](json& d) { std::swap(d["levels"][3], d["levels"][4]); }, "levels[3].level", "listed in order"},
        {"combat/sword_parts.json", [](json& d) { d["levels"][0]["durability"] = 0; }, "levels[0].durability", "must lie above 0"},
        {"combat/sword_parts.json", [](json& d) { d["displayNames"].erase("Speed"); }, "displayNames.Speed", "the field is missing"},
        {"combat/sword_parts.json", [](json& d) { d["defaultLevel"] = 25; }, "defaultLevel", "between 0 and 24"},
        {"combat/sword_parts.json", [](json& d) { d["palette"] = json::array(); }, "palette", "the list is empty"},
        {"combat/sword.json", [](json& d) { d["heatDamageCurve"][1]["input"] = 0; }, "heatDamageCurve[1].input", "above the key before it"},
        {"combat/sword.json",
         [](json& d) {
             // Only the middle number is out of bounds, since -1 lies below 0; the error names the
             // list as a whole.
             d["blade"] = {0.1, -1, 1};
         },
         "blade", "between 0 and 10 units"},
        {"monetization/popups.json", [](json& d) { d["openings"][0]["kind"] = "Spin"; }, "openings[0].kind", "'Scale' or 'Position'"},
        {"monetization/popups.json", [](json& d) { d["openings"][1]["openingEase"] = "Wobble"; }, "openings[1].openingEase",
         "'Wobble' is not an ease"},
        {"monetization/popups.json", [](json& d) { d["openings"][0]["closeButtonDelayDuration"] = -1; },
         "openings[0].closeButtonDelayDuration", "must not be negative"},
        {"monetization/popups.json", [](json& d) { d["popups"][1]["id"] = d["popups"][0]["id"]; }, "popups[1].id", "is listed twice"},
        {"monetization/popups.json", [](json& d) { d["popups"][0]["opening"] = "Bounce"; }, "popups[0].opening",
         "'Bounce' is not one of the openings"},
        {"monetization/popups.json", [](json& d) { d["popups"][0]["kind"] = "Banner"; }, "popups[0].kind", "'Offer' or 'Reward'"},
        {"monetization/popups.json",
         [](json& d) {
             // Three channels are enough for the palette's colours, but a panel's colour needs a
             // fourth.
             d["popups"][0]["panelColor"] = {1, 0, 0};
         },
         "popups[0].panelColor", "four channels"},
        {"monetization/popups.json", [](json& d) { d["popups"][0]["additionalImages"] = 9; }, "popups[0].additionalImages",
         "between 0 and 4"},
        {"monetization/popups.json", [](json& d) { d["popups"][1]["rewardedText"] = ""; }, "popups[1].rewardedText",
         "paid through the video button"},
        {"monetization/popups.json", [](json& d) { d["wheel"]["bands"][2]["multiplier"] = 5; }, "wheel.bands[2].multiplier",
         "differs from what the wheel pays"},
        {"monetization/popups.json", [](json& d) { d["wheel"]["bands"].erase(4); }, "wheel.bands", "must end at 1"},
        {"monetization/popups.json", [](json& d) { d["wheel"]["bands"][1]["from"] = 0.3; }, "wheel.bands[1].from", "in order"},
        {"runner/pickups.json", [](json& d) { d["collectables"][0]["kind"] = "Gem"; }, "collectables[0].kind", "'Gem' is not Money"},
        {"runner/pickups.json", [](json& d) { d["collectables"][1]["kind"] = "Money"; }, "collectables[1].kind", "is listed twice"},
        {"runner/pickups.json", [](json& d) { d["collectables"].erase(2); }, "collectables", "one pick-up of every kind"},
        {"runner/pickups.json", [](json& d) { d["collectables"][0]["hitCountToDeath"] = 0; }, "collectables[0].hitCountToDeath",
         "at least one contact"},
        {"runner/pickups.json", [](json& d) { d["collectables"][0]["value"] = -3; }, "collectables[0].value", "must not be negative"},
        {"runner/pickups.json", [](json& d) { d["collectables"][0]["collectAudio"] = 400; }, "collectables[0].collectAudio",
         "not a sound cue"},
        {"runner/pickups.json", [](json& d) { d["coins"]["currentCoinType"] = "Ruby"; }, "coins.currentCoinType", "not a coin type"},
        {"runner/pickups.json", [](json& d) { d["coins"]["profiles"] = json::array(); }, "coins.profiles", "the list is empty"},
        {"runner/finale.json", [](json& d) { d["tower"]["segmentCount"] = 0; }, "tower.segmentCount", "between 1 and 200"},
        {"combat/bosses.json", [](json& d) { d["bossStats"] = json::array(); }, "bossStats", "the list is empty"},
        {"combat/bosses.json", [](json& d) { d["bossStats"][2]["health"] = 0; }, "bossStats[2].health", "at least 1"},
        {"combat/bosses.json", [](json& d) { d["bossStats"][0]["takeDamagePercent"] = 0; }, "bossStats[0].takeDamagePercent",
         "above 0 and up to 100"},
        {"combat/bosses.json", [](json& d) { d["bodies"][1]["attackKeys"] = json::array(); }, "bodies[1].attackKeys", "the list is empty"},
        {"combat/bosses.json", [](json& d) { d["bodies"][0]["zoneLength"] = -2; }, "bodies[0].zoneLength", "above 0"},
        {"runner/finale.json", [](json& d) { d["tower"]["valuePerSegment"] = 0; }, "tower.valuePerSegment", "at least 1"},
        {"runner/finale.json", [](json& d) { d["tower"]["colors"] = json::array(); }, "tower.colors", "the list is empty"},
        {"runner/finale.json", [](json& d) { d["tower"]["colors"][0]["color"] = {1, 2, 0, 1}; }, "tower.colors[0].color",
         "between 0 and 1"},
        {"forge/ores.json", [](json& d) { d["mass"] = 0; }, "mass", "must be above 0"},
        {"forge/ores.json", [](json& d) { d["drag"] = -1; }, "drag", "must not be negative"},
        {"forge/ores.json", [](json& d) { d["labelFontSize"] = 0; }, "labelFontSize", "must be at least 1"},
        {"forge/ores.json", [](json& d) { d["labelColor"] = {1, 2, 1}; }, "labelColor", "outside 0..1"},
        {"forge/ores.json", [](json& d) { d["levels"] = json::array(); }, "levels", "the list is empty"},
        {"forge/ores.json", [](json& d) { d["levels"].erase(1); }, "levels[1].level", "so this one is 2"},
        {"forge/ores.json", [](json& d) { d["levels"][0]["radius"] = 1.5; }, "levels[0].radius", "at most 1"},
        {"forge/ores.json", [](json& d) { d["levels"][2]["facets"] = 2; }, "levels[2].facets", "between 3 and 32"},
        {"forge/forge.json", [](json& d) { d["economy"]["costList"] = ""; }, "economy.costList", "must name a cost list"},
        {"forge/forge.json", [](json& d) { d["economy"]["startPrice"] = 0; }, "economy.startPrice", "must be at least 1"},
        {"forge/forge.json", [](json& d) { d["economy"]["sectorLevelToIncreaseOrbLevel"] = 0; }, "economy.sectorLevelToIncreaseOrbLevel",
         "must be at least 1"},
        {"forge/forge.json", [](json& d) { d["economy"]["startingOres"] = {1, 0}; }, "economy.startingOres", "a level below 1"},
        {"forge/forge.json", [](json& d) { d["table"]["size"] = {6, 0, 4}; }, "table.size", "above 0 on every axis"},
        {"forge/forge.json", [](json& d) { d["spawner"]["spawnSize"] = -1; }, "spawner.spawnSize", "must not be negative"},
        {"forge/forge.json", [](json& d) { d["respawnPoints"] = json::array(); }, "respawnPoints", "the list is empty"},
        {"forge/forge.json", [](json& d) { d["slots"][1]["part"] = "Handle"; }, "slots[1].part", "'Handle' is not a sword part"},
        {"forge/forge.json", [](json& d) { d["slots"][2]["part"] = "Durability"; }, "slots[2].part", "has a slot already"},
        {"forge/forge.json", [](json& d) { d["slotSize"] = {1}; }, "slotSize", "a list of two numbers"},
        {"forge/forge.json", [](json& d) { d["defaultOreLevel"] = 0; }, "defaultOreLevel", "one of the ore templates"},
        {"forge/forge.json", [](json& d) { d["bowl"]["lavaRadius"] = 2; }, "bowl.lavaRadius", "smaller than the bowl's radius"},
        {"forge/forge.json", [](json& d) { d["drag"]["followSpeed"] = 0; }, "drag.followSpeed", "must be above 0"},
        {"forge/panel.json", [](json& d) { d["buttons"][4]["role"] = "shop"; }, "buttons[4].role", "'shop' is not a panel button"},
        {"forge/panel.json", [](json& d) { d["buttons"][4]["role"] = "buy"; }, "buttons[4].role", "'buy' is listed twice"},
        {"forge/panel.json", [](json& d) { d["buttons"].erase(2); }, "buttons", "has no 'release' button"},
        {"forge/panel.json", [](json& d) { d["buttons"][0]["size"] = {0, 100}; }, "buttons[0].size", "must be above 0"},
        {"forge/panel.json", [](json& d) { d["texts"].erase(0); }, "texts", "has no 'price' text"},
        {"forge/panel.json", [](json& d) { d["texts"][1]["button"] = "store"; }, "texts[1].button", "'store' is not a panel button"},
        {"forge/cinematic.json", [](json& d) { d["duration"] = 0; }, "duration", "must be above 0"},
        {"forge/cinematic.json", [](json& d) { d["signals"][0]["name"] = "Explode"; }, "signals[0].name", "'Explode' is not a signal"},
        {"forge/cinematic.json", [](json& d) { d["signals"][0]["time"] = 99; }, "signals[0].time", "outside the timeline"},
        {"forge/cinematic.json", [](json& d) { d["signals"].erase(1); }, "signals", "has no 'FinishSequence'"},
        {"forge/cinematic.json", [](json& d) { d["floatTracks"][0]["name"] = "Zoom"; }, "floatTracks[0].name", "'Zoom' is not a value"},
        {"forge/cinematic.json", [](json& d) { d["floatTracks"][0]["keys"][1]["time"] = -1; }, "floatTracks[0].keys[1].time",
         "comes before the key above it"},
        {"forge/cinematic.json", [](json& d) { d["transformTracks"][0]["property"] = "Color"; }, "transformTracks[0].property",
         "Position, Rotation or Scale"},
        {"forge/cinematic.json", [](json& d) { d["transformTracks"][0]["target"] = "Camera"; }, "transformTracks[0].target",
         "does not start with a binding"},
        {"forge/cinematic.json", [](json& d) { d["blendShapeTracks"][0]["shape"] = -1; }, "blendShapeTracks[0].shape",
         "must not be negative"},
    };
    for (const BrokenField& c : cases) {
        // All rows share the assertions below, so the trace is what tells which row failed. The
        // first part is made a std::string because two plain C strings cannot be joined with +.
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        // Each row runs the check over the complete set, not just over the file it changed, so the
        // error must come from the changed file while all the others stay good.
        const auto error = CheckError(WithEdit(c.file, c.edit));
        // Stops the test if the broken file was accepted, as the lines below read the error. The
        // rows after it are then not run.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->File(), c.file);
        // The whole path must match. An error about the enclosing list, or about a neighbouring
        // entry, does not count.
        EXPECT_EQ(error->Field(), c.field);
        const std::string message = error->what();
        EXPECT_NE(message.find(std::string("'") + c.file + "'"), std::string::npos) << message;
        // The quotes are part of what is searched for, so the path must stand in the message
        // complete: 'levels' is not found in a message that only names 'levels[0]'.
        EXPECT_NE(message.find(std::string("'") + c.field + "'"), std::string::npos) << message;
        // Searched for as a part, so the wording around it can change without touching the table.
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// Covers faults that concern a file as a whole, before any of its fields can be looked at. One
// file stands in for all, and each case must name it along with the reason.
TEST(ContentDataTest, AFileThatCannotBeReadIsNamed) {
    std::string deep;
    // The loop includes kMaxDepth itself and so opens one object more than the limit: with the 32
    // levels named in the message below, that makes 33.
    for (int i = 0; i <= DataFileSet::kMaxDepth; ++i) deep += "{\"a\":";
    // Closes as many objects as were opened, so the text is valid JSON with an object at the top
    // and has no fault but its depth.
    deep += "1" + std::string(DataFileSet::kMaxDepth + 1, '}');
    // Each text is made to reach one particular check. The list [1, 2] parses well but is not an
    // object. The last text is one byte over the size limit and consists of spaces, which would
    // not parse either, so the expected message also shows that the size is looked at before the
    // content.
    const struct {
        std::optional<std::string> text;  // nullopt: the file is gone
        const char* problem;
    } cases[] = {
        {std::nullopt, "is missing"},
        {"{\"views\": [", "is not valid JSON"},
        {"[1, 2]", "must hold one JSON object"},
        {deep, "nests deeper than 32 levels"},
        {std::string(DataFileSet::kMaxFileBytes + 1, ' '), "is larger than"},
    };
    // The problem text serves as the trace, because the cases have no other name and all concern
    // the same file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // Starts from the full set every time, so the file is the only one that is damaged or
        // gone.
        Texts texts = KovrenContent::EmbeddedFiles();
        // A text replaces the file and nullopt removes its entry. An empty text would be a
        // different case: the file would still be there.
        if (c.text)
            texts["camera/views.json"] = *c.text;
        else
            texts.erase("camera/views.json");
        // The texts go straight to the check instead of through WithEdit, which parses the file
        // first and would itself throw on text that is not JSON.
        const auto error = CheckError(texts);
        // Guards the reads of the error below, as in the table test above.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->File(), "camera/views.json");
        EXPECT_EQ(error->Field(), "");
        EXPECT_NE(std::string(error->what()).find(c.problem), std::string::npos) << error->what();
    }
}

// Adds nothing to the base fixture and only gives this suite its name. The tests above use plain
// TEST because they work on the data alone; this one needs the fixture to load scenes and step
// frames.
class ContentLoadTest : public KovrenTesting::GameFixture {};

// Every test registers the content again (the fixture clears it); none of that reparses.
TEST_F(ContentLoadTest, TheGameReadsEachDataFileOnceHoweverOftenItRegistersAndLoads) {
    KovrenContent::RegisterAll();
    // Two rounds, because a file read anew at each scene load would look right after a single one.
    for (int round = 0; round < 2; ++round) {
        Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
        // Gives the scene some frames to run, so that reads made only after loading are counted as
        // well.
        StepFrames(2);
    }
    // Asks the game's own set, not the sets the other tests build for themselves. The count must
    // be exactly 1: 0 would mean a file that was never read, and 2 a file that was read again.
    for (const std::string& name : KovrenContent::GameDataFiles().Names())
        EXPECT_EQ(KovrenContent::GameDataFiles().OpenCount(name), 1) << name;
}

}  // namespace
