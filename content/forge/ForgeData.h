#pragma once
// The design data of the forge, read and checked once per process:
//   "forge/ores.json"       one ore template per level, from 1 up: size, facets, colour
//   "forge/forge.json"      where the forge stands and what it holds: the economy of the buy
//                           button, the forge camera, the table, the spawner, the three part
//                           slots, the lava bowl, the swords of the melt and the drag settings
//   "forge/panel.json"      the forge panel's buttons and texts
//   "forge/cinematic.json"  the melt cinematic's timeline
// Positions are relative to the forge's origin.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenContent {

inline constexpr const char* kForgeOresFile = "forge/ores.json";
inline constexpr const char* kForgeFile = "forge/forge.json";
inline constexpr const char* kForgePanelFile = "forge/panel.json";
inline constexpr const char* kForgeCinematicFile = "forge/cinematic.json";

struct OreLevelRecord {
    int level = 1;
    float radius = 0.25f;
    int facets = 4;  // sides of the gem's ring
    Engine::Color color;
};

struct OreData {
    float mass = 1;
    float drag = 0;
    float throwSpeed = 1;
    float labelHeight = 0.2f;
    int labelFontSize = 48;
    Engine::Color labelColor;
    Engine::Color mergeParticleColor;
    std::vector<OreLevelRecord> levels;  // level i + 1 at index i
};

struct ForgeEconomyRecord {
    std::string costList;
    int startPrice = 10;
    int sectorLevelToIncreaseOrbLevel = 7;
    int maxOrbLevel = 4;
    std::vector<int> startingOres;
    float mergeParticleScale = 0.5f;
};

struct PoseRecord {
    Engine::Vector3 position{0, 0, 0};
    Engine::Vector3 eulerAngles{0, 0, 0};
};

struct TableRecord {
    Engine::Vector3 center{0, 0, 0};
    Engine::Vector3 size{1, 1, 1};
    float rimHeight = 0;
    float rimThickness = 0;
    Engine::Color color;
    Engine::Color rimColor;
};

struct SlotRecord {
    KovrenGame::SwordPartsType part = KovrenGame::SwordPartsType::Durability;
    Engine::Vector3 position{0, 0, 0};  // the slot's base, on the table top
    Engine::Color color;
    std::string label;
    Engine::Vector3 landing{0, 0, 0};  // where its released ore lands in the bowl
};

struct BowlRecord {
    Engine::Vector3 center{0, 0, 0};
    float radius = 1;
    float height = 1;
    Engine::Color color;
    float lavaHeight = 0.5f;
    float lavaRadius = 0.9f;
    float lavaRise = 0.3f;
    Engine::Color lavaColor;
    Engine::Vector3 lavaDown{0, 0, 0};  // the lava's place in the bowl once a forge visit was released
    Engine::Color fireColor;
};

struct MeltSwordsRecord {
    Engine::Vector3 spawnRoot{0, 0, 0};
    Engine::Vector3 fakeRoot{0, 0, 0};
    Engine::Vector3 lavaRoot{0, 0, 0};
    Engine::Color lavaColor;
    Engine::Color fakeColor;
    Engine::Color heatColor;
};

struct DragRecord {
    float followSpeed = 10;
    float rotationSpeed = 10;
    float scaleBuffRatio = 1.2f;
    Engine::Vector3 holdingOffset{0, 0, 0};
    float recordMousePosStep = 0.1f;
    float sphereRadius = 0.2f;
    float planeYDistanceFromCamera = 1;
    float mouseTempZ = 1;
};

struct ForgeLayoutRecord {
    Engine::Vector3 origin{0, 0, 0};
    ForgeEconomyRecord economy;
    PoseRecord camera;
    TableRecord table;
    Engine::Vector3 spawnerPosition{0, 0, 0};
    float spawnSize = 1;
    std::vector<Engine::Vector3> respawnPoints;
    std::vector<SlotRecord> slots;
    Engine::Vector3 slotSize{1, 0, 1};  // x and z
    float snapHeight = 0.4f;
    int defaultOreLevel = 1;
    BowlRecord bowl;
    MeltSwordsRecord swords;
    DragRecord drag;
};

// The forge panel: five buttons by role and three texts on them.
enum class PanelButtonRole { Buy, Rewarded, Release, Melt, Play };
enum class PanelTextRole { Price, Level, RewardedLevel };

struct PanelButtonRecord {
    PanelButtonRole role = PanelButtonRole::Buy;
    Engine::Vector2 position{0, 0};  // centre, reference pixels from the bottom-left
    Engine::Vector2 size{100, 100};
    Engine::Color color;
    std::string caption;
};

struct PanelTextRecord {
    PanelTextRole role = PanelTextRole::Price;
    PanelButtonRole button = PanelButtonRole::Buy;
    Engine::Vector2 position{0, 0};  // from the button's centre
    Engine::Vector2 size{100, 50};
    int fontSize = 40;
};

struct PanelData {
    int sortingOrder = 0;
    bool enableInstantPlayRunner = false;
    std::vector<PanelButtonRecord> buttons;  // one per role, in role order
    std::vector<PanelTextRecord> texts;      // one per role, in role order
    Engine::Vector2 captionOffset{0, 0};
    int captionFontSize = 40;
    Engine::Color textColor;
};

// A key of a float or blend-shape track.
struct CinematicKey {
    double time = 0;
    float value = 0;
};

struct CinematicFloatTrack {
    std::string name;  // one of kCinematicFloatTracks
    std::vector<CinematicKey> keys;
};

struct CinematicVectorKey {
    double time = 0;
    Engine::Vector3 value{0, 0, 0};
};

struct CinematicTransformTrack {
    std::string target;    // "Binding" or "Binding/child/path"
    std::string property;  // "Position", "Rotation" or "Scale"
    std::vector<CinematicVectorKey> keys;
};

struct CinematicBlendShapeTrack {
    std::string target;
    int shape = 0;
    std::vector<CinematicKey> keys;
};

struct CinematicActiveKey {
    double time = 0;
    bool active = true;
};

struct CinematicActivationTrack {
    std::string target;
    std::vector<CinematicActiveKey> keys;
};

struct CinematicSignal {
    double time = 0;
    std::string name;  // one of kCinematicSignals
};

struct CinematicData {
    double duration = 0;
    std::vector<CinematicSignal> signals;
    std::vector<CinematicFloatTrack> floatTracks;
    std::vector<CinematicTransformTrack> transformTracks;
    std::vector<CinematicBlendShapeTrack> blendShapeTracks;
    std::vector<CinematicActivationTrack> activationTracks;
    // The camera's field of view by the sword's length level.
    std::vector<CinematicKey> fovCurve;
    float minPosZ = 2.45f;
    float maxPosZ = -1.29f;
};

// The signals the melt controller answers and the float tracks it binds.
inline constexpr const char* kCinematicSignals[] = {"PlayDirector", "SetRenderer", "FinishSequence", "Fade"};
inline constexpr const char* kCinematicFloatTracks[] = {"CameraBlend", "CameraBlendZ", "MaterialBlend"};
// The names the tracks' targets start with: bindings the melt controller sets.
inline constexpr const char* kCinematicBindings[] = {"DirectorCamera", "MeltedSword", "FakeSword", "LavaSword"};

struct ForgeData {
    OreData ores;
    ForgeLayoutRecord forge;
    PanelData panel;
    CinematicData cinematic;
};

// Reads and checks the four files; throws DataError naming the file and the field.
ForgeData ReadForgeData(const DataFileSet& files);

// The game's forge data, read from the embedded files on first use.
const ForgeData& ForgeContentData();

}  // namespace KovrenContent
