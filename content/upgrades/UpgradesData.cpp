/*
 * Turns the start-upgrade data file into typed records, checking sizes, kinds and shares as it
 * reads. A failed check goes to the reader's Fail with the field concerned, and the buttons keep
 * their order from the file. The game's own copy is parsed through the same function and then
 * shared by reference.
 */
#include "content/upgrades/UpgradesData.h"

#include <set>

namespace KovrenContent {
namespace {

// A name's position here is cast to StartUpgradeType, so the order must follow that enum: "Fire"
// becomes the value 2.
constexpr const char* kTypeNames[] = {"Income", "Armor", "Fire", "Boost"};

}  // namespace

UpgradesData ReadUpgradesData(const DataFileSet& files) {
    const DataReader file = files.Open(kStartUpgradesFile);
    UpgradesData data;
    data.rowY = file.Float("rowY");
    const std::vector<float> size = file.FloatList("buttonSize", ListRule::NonEmpty);
    if (size.size() != 2 || size[0] <= 0 || size[1] <= 0) file.Fail("buttonSize", "must be a width and a height above 0");
    data.buttonSize = {size[0], size[1]};
    std::set<int> types;
    for (const DataReader& button : file.List("buttons", ListRule::NonEmpty)) {
        StartUpgradeButtonRecord record;
        const std::string type = button.String("type");
        int index = -1;
        for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i)
            if (type == kTypeNames[i]) index = i;
        if (index < 0) button.Fail("type", "'" + type + "' is not a start upgrade");
        // insert gives false in second when the index is already in the set, which refuses two
        // buttons of one kind.
        if (!types.insert(index).second) button.Fail("type", "'" + type + "' has a button already");
        record.type = static_cast<KovrenGame::StartUpgradeType>(index);
        record.eventName = button.String("eventName");
        record.label = button.String("label");
        const Engine::Vector3 color = button.Vector3("color");
        record.color = Engine::Color{color.x, color.y, color.z, 1};
        record.x = button.Float("x");
        record.increasePercent = button.Float("increasePercent", 0.25f);
        if (record.increasePercent < 0) button.Fail("increasePercent", "must not be negative");
        data.buttons.push_back(record);
    }
    // The row's records hold a flag for each of the first three kinds: each needs its button.
    for (int i = 0; i < 3; ++i)
        if (!types.count(i)) file.Fail("buttons", std::string("has no ") + kTypeNames[i] + " button");
    return data;
}

const UpgradesData& UpgradesContentData() {
    // A function-local static is built on the first call, once even with several threads; if
    // reading throws, the next call tries again.
    static const UpgradesData data = ReadUpgradesData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
