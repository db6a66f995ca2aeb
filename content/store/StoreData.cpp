/*
 * Reads the cosmetics file into plain records, from kind to item to bonus and model part, and
 * checks the values on the way. ReadStoreData reads the three kinds with the same code, so the
 * same rules hold for each. The store content relies on what is checked here: an item has at least
 * one part with a known mesh, and a kind's default is one of its items. StoreContentData keeps the
 * result for the rest of the process.
 */
#include "content/store/StoreData.h"

#include <set>
#include <string_view>

#include "engine/render/Mesh.h"

namespace KovrenContent {
namespace {

// The flags an item's "flags" object may set; absent ones are false.
constexpr const char* kFlagNames[] = {"allowed",  "purchased", "eventBased", "available", "showed",
                                      "unlocked", "free",      "rewarded",   "priced"};

// Names and fields are paired by position, so both arrays must keep the same order and length:
// "free" is at index 6, as is &flags.free. A name that is not listed changes nothing.
void SetFlag(KovrenGame::CosmeticFlags& flags, std::string_view name, bool value) {
    bool* const fields[] = {&flags.allowed,  &flags.purchased, &flags.eventBased, &flags.available, &flags.showed,
                            &flags.unlocked, &flags.free,      &flags.rewarded,   &flags.priced};
    for (size_t i = 0; i < std::size(kFlagNames); ++i)
        if (name == kFlagNames[i]) *fields[i] = value;
}

// The index in the name list is cast straight to the enum, so the names must stand in the order of
// the enumerators' values: "Speed" gives value 2. On an unknown name it returns false and leaves
// out as it was.
bool ParsePart(const std::string& name, KovrenGame::SwordPartsType& out) {
    const char* const names[] = {"Durability", "Power", "Speed", "Width", "Length"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (name == names[i]) {
            out = static_cast<KovrenGame::SwordPartsType>(i);
            return true;
        }
    return false;
}

CosmeticRecord ReadItem(const DataReader& item) {
    CosmeticRecord record;
    record.name = item.String("name");
    // The name is the key of the saved and remote texts, whose separators it must not hold.
    if (record.name.empty() || record.name.find_first_of(",/") != std::string::npos)
        item.Fail("name", "must be a non-empty name without ',' or '/'");
    record.storeName = item.String("storeName");
    record.storeDescription = item.String("storeDescription");
    // Has a default because it is used for costumes alone, and the other kinds may leave it out.
    // The same goes for isCreated below, which only accessories use and which defaults to true.
    record.description = item.String("description", "");
    record.offerOrder = item.Int("offerOrder");
    record.cost = item.Int("cost");
    if (record.cost < 0) item.Fail("cost", "must not be negative");
    const DataReader flags = item.Object("flags");
    // Goes through the known names rather than the keys in the file, so each flag gets a definite
    // value, false where the file leaves it out.
    for (const char* flag : kFlagNames) SetFlag(record.flags, flag, flags.Bool(flag, false));
    record.endGameReward = item.Bool("endGameReward");
    record.endGameRewardOrder = item.Int("endGameRewardOrder");
    if (record.endGameRewardOrder < 0) item.Fail("endGameRewardOrder", "must not be negative");
    record.isCreated = item.Bool("isCreated", true);
    const auto bonuses = item.List("bonuses", ListRule::MayBeEmpty);
    for (const DataReader& bonus : bonuses) {
        KovrenGame::BonusContainer container;
        const std::string type = bonus.String("type");
        // A known part is written directly into the container. The text is kept in a local so that
        // the error can quote it.
        if (!ParsePart(type, container.bonusType)) bonus.Fail("type", "'" + type + "' is not a sword part");
        container.bonusValue = bonus.Float("value");
        container.actualPercentageValue = bonus.Float("percent");
        record.bonuses.push_back(container);
    }
    for (const DataReader& part : item.List("model", ListRule::NonEmpty)) {
        CosmeticModelPart modelPart;
        // The mesh is looked up here just to check the name. The record stores the name, and
        // BuildModel looks the mesh up again.
        modelPart.primitive = part.String("primitive");
        if (!Engine::Mesh::FindPrimitive(modelPart.primitive))
            part.Fail("primitive", "'" + modelPart.primitive + "' is not a built-in mesh");
        modelPart.position = part.Vector3("position");
        modelPart.scale = part.Vector3("scale");
        // The colour is written as three numbers, read as red, green and blue. Alpha is fixed at
        // 1, so parts are opaque.
        const Engine::Vector3 color = part.Vector3("color");
        modelPart.color = Engine::Color{color.x, color.y, color.z, 1};
        record.model.push_back(modelPart);
    }
    return record;
}

CosmeticKindRecord ReadKind(const DataReader& file, const char* name) {
    const DataReader kind = file.Object(name);
    CosmeticKindRecord record;
    record.defaultName = kind.String("default");
    std::set<std::string> names;
    for (const DataReader& item : kind.List("items", ListRule::NonEmpty)) {
        CosmeticRecord cosmetic = ReadItem(item);
        // insert reports false in second when the name is already in the set, so the second item
        // of that name is the one reported. Names are compared within one kind.
        if (!names.insert(cosmetic.name).second) item.Fail("name", "'" + cosmetic.name + "' is listed twice");
        // Moved last, because the duplicate check above still needs the name.
        record.items.push_back(std::move(cosmetic));
    }
    // Can be checked only after the loop, when the names are complete. FillKind depends on it to
    // set the kind's default entry.
    if (!names.count(record.defaultName)) kind.Fail("default", "'" + record.defaultName + "' is not one of the items");
    return record;
}

}  // namespace

StoreData ReadStoreData(const DataFileSet& files) {
    const DataReader file = files.Open(kCosmeticsFile);
    StoreData data;
    data.costumes = ReadKind(file, "costumes");
    data.handCostumes = ReadKind(file, "handCostumes");
    data.accessories = ReadKind(file, "accessories");
    return data;
}

const StoreData& StoreContentData() {
    // Read once, on first use. A read that throws leaves the static unset, so a later call tries
    // again.
    static const StoreData data = ReadStoreData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
