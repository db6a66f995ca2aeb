/*
 * Reads the scores, economy and levels files into one StateData and checks the values as it goes,
 * so later code can copy them without checking again. A broken rule is reported through the
 * reader's Fail with the field's name. Prices are not read from the file: the game's own
 * NewCostList works them out from the curve while the list is loaded. ReadStateData does the whole
 * job, and StateContentData keeps its result for the life of the process.
 */
#include "content/state/StateData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/util/Format.h"
#include "game/state/NewCostList.h"

namespace KovrenContent {
namespace {

std::vector<FloatVariableRecord> ReadScores(const DataFileSet& files) {
    const DataReader scores = files.Open(kScoresFile);
    std::vector<FloatVariableRecord> variables;
    for (const DataReader& variable : scores.List("floatVariables", ListRule::NonEmpty))
        variables.push_back({variable.String("name"), variable.Float("value")});
    // The managers look these three up by name, so a missing one is reported here at load instead
    // of when a manager is built. Extra variables are allowed and are registered too.
    for (const char* required : {kGameScoreVariable, kPermanentScoreVariable, kLevelScoreVariable}) {
        const bool found = std::any_of(variables.begin(), variables.end(), [&](const auto& v) { return v.name == required; });
        if (!found) scores.Fail("floatVariables", std::string("has no variable named '") + required + "', which the score managers use");
    }
    return variables;
}

CostListRecord ReadCostList(const DataReader& list) {
    CostListRecord record;
    record.id = list.String("id");
    record.baseValue = list.String("baseValue");
    // The parsed number is used just for the check. The record keeps the text, which is what
    // NewCostList is given.
    if (!Engine::ParseInvariantInt(record.baseValue)) list.Fail("baseValue", "must be a whole number written as text");
    record.baseCosts = list.IntList("baseCosts", ListRule::MayBeEmpty);
    for (const DataReader& segment : list.List("segments", ListRule::NonEmpty)) {
        // The growth value may be left out, in which case it stays empty and skips the number
        // check below. The other three fields are read with no default.
        CostSegmentRecord s{segment.Int("minLevel"), segment.Int("maxLevel"), segment.String("exponentialGrowthValue", ""),
                            segment.Int("increaseValue")};
        if (!s.exponentialGrowthValue.empty() && !Engine::ParseInvariantDouble(s.exponentialGrowthValue))
            segment.Fail("exponentialGrowthValue", "must be a number written as text");
        record.segments.push_back(std::move(s));
    }
    record.listLength = list.Int("listLength");
    if (record.listLength < 1) list.Fail("listLength", "must be at least 1: the game reads prices from the list");

    // The prices, as the game's cost curve works them out.
    KovrenEssential::NewCostList curve;
    // This temporary curve gets the same fields that RegisterStateContent later copies into the
    // asset, so a field that affects prices must be set in both places.
    curve.baseValue = record.baseValue;
    curve.baseCosts = record.baseCosts;
    curve.listLength = record.listLength;
    for (const CostSegmentRecord& s : record.segments) {
        curve.minMaxMultipliers.emplace_back(s.minLevel, s.maxLevel, s.exponentialGrowthValue);
        curve.minMaxMultipliers.back().increaseValue = s.increaseValue;
    }
    try {
        // An out_of_range here is taken to mean that baseCosts does not cover the levels before
        // the first segment, and becomes a data error on that field. Other exceptions pass through
        // unchanged.
        curve.ComputePrices();
    } catch (const std::out_of_range&) {
        list.Fail("baseCosts", "holds too few prices for the levels before the first segment");
    }
    record.allCosts = std::move(curve.allCosts);
    return record;
}

LevelListRecord ReadLevels(const DataFileSet& files) {
    const DataReader levels = files.Open(kLevelsFile);
    LevelListRecord record;
    for (const DataReader& level : levels.List("levels", ListRule::NonEmpty)) record.levels.push_back(level.String("name"));
    // The random levels may be absent or empty, unlike the main list, which needs at least one
    // entry.
    if (levels.Has("randomLevels"))
        for (const DataReader& level : levels.List("randomLevels", ListRule::MayBeEmpty))
            record.randomLevels.push_back(level.String("name"));
    // The upper limit is the size of the list just read, so the levels must be read first. With
    // three levels, 0 to 3 pass and 4 fails.
    record.tutorialLevelCount = levels.Int("tutorialLevelCount", 0);
    if (record.tutorialLevelCount < 0 || record.tutorialLevelCount > static_cast<int>(record.levels.size()))
        levels.Fail("tutorialLevelCount", "must be between 0 and the number of levels");
    record.previousLevelCount = levels.Int("previousLevelCount", 0);
    if (record.previousLevelCount < 0) levels.Fail("previousLevelCount", "must not be negative");
    return record;
}

}  // namespace

StateData ReadStateData(const DataFileSet& files) {
    StateData data;
    data.floatVariables = ReadScores(files);
    const DataReader economy = files.Open(kEconomyFile);
    // The economy file is opened once and supplies both the cost lists, in file order, and the
    // level price list.
    for (const DataReader& list : economy.List("costLists", ListRule::NonEmpty)) data.costLists.push_back(ReadCostList(list));
    data.levelPriceList = economy.FloatList("levelPriceList", ListRule::NonEmpty);
    data.levelList = ReadLevels(files);
    return data;
}

const StateData& StateContentData() {
    // Initialised on the first call, and by one thread even if several arrive together. If reading
    // throws, the static stays uninitialised and the next call reads the files again.
    static const StateData data = ReadStateData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
