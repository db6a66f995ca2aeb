/*
 * Reads the embedded JSON texts and fills engine resources from them: scores.json becomes float
 * variables and economy.json becomes cost lists. Errors are left to the caller as exceptions, so a
 * failure part way leaves the assets made before it registered.
 */
#include "content/DataLoader.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "game/core/FloatVariable.h"
#include "game/state/NewCostList.h"

namespace KovrenContent {

// Parses the text anew on each call and returns a separate document, so a caller that needs
// several keys should keep the result.
nlohmann::json DataFile(const std::string& name) {
    const auto& files = EmbeddedFiles();
    auto it = files.find(name);
    if (it == files.end()) throw std::runtime_error("The content data file '" + name + "' is missing.");
    // Only syntax errors get the file's name added. A missing key or a wrong type shows up later,
    // in the caller's at() or get(), as the JSON library's own exception.
    try {
        return nlohmann::json::parse(it->second);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("The content data file '" + name + "' is not valid JSON: " + e.what());
    }
}

void LoadDataAssets() {
    const nlohmann::json scores = DataFile("scores.json");
    for (const auto& variable : scores.at("floatVariables")) {
        auto& asset = Engine::Resources::Emplace<KovrenCore::FloatVariable>(variable.at("name").get<std::string>());
        asset.value = variable.at("value").get<float>();
    }
    const nlohmann::json economy = DataFile("economy.json");
    for (const auto& list : economy.at("costLists")) {
        const std::string id = list.at("id").get<std::string>();
        auto& asset = Engine::Resources::Emplace<KovrenEssential::NewCostList>("CostList_" + id);
        asset.id = id;
        asset.baseValue = list.at("baseValue").get<std::string>();
        asset.baseCosts = list.at("baseCosts").get<std::vector<int>>();
        for (const auto& s : list.at("segments"))
            asset.minMaxMultipliers.push_back(
                {s.at("minLevel").get<int>(), s.at("maxLevel").get<int>(), s.value("exponentialGrowthValue", std::string())});
        // Pairs entries by index, which works because the loop above appended them in file order
        // to a list that started empty.
        for (size_t i = 0; i < asset.minMaxMultipliers.size(); ++i)
            asset.minMaxMultipliers[i].increaseValue = list.at("segments")[i].at("increaseValue").get<int>();
        asset.listLength = list.at("listLength").get<int>();
        // Has to stay last, since it works from the fields filled in above.
        asset.ComputePrices();  // the stored price list, as the designer would have baked it
    }
}

}  // namespace KovrenContent
