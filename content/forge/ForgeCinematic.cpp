// The melt cinematic's timeline, made from the cinematic data.
#include <vector>

#include "content/forge/ForgeAssets.h"
#include "content/forge/ForgeContent.h"
#include "content/forge/ForgeData.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/Resources.h"

namespace KovrenContent {
namespace {

// The design data has no ease of its own, so each key gets InOutSine. Float and blend-shape tracks
// both convert through here, and the keys keep the order that ReadKeys checked.
std::vector<Engine::TimelineKey> Keys(const std::vector<CinematicKey>& keys) {
    std::vector<Engine::TimelineKey> out;
    for (const CinematicKey& key : keys) out.push_back({key.time, key.value, Engine::Ease::InOutSine});
    return out;
}

// Position is the fallback, not a tested name. ReadCinematic refuses a track whose property is not
// one of the three, so a new property needs a branch here as well as there, or its keys would be
// played as positions.
Engine::TimelineTransformProperty Property(const std::string& name) {
    if (name == "Rotation") return Engine::TimelineTransformProperty::Rotation;
    if (name == "Scale") return Engine::TimelineTransformProperty::Scale;
    return Engine::TimelineTransformProperty::Position;
}

}  // namespace

void RegisterMeltTimeline() {
    const CinematicData& data = ForgeContentData().cinematic;
    // The asset is registered empty and filled through this reference.
    auto& timeline = Engine::Resources::Emplace<Engine::TimelineAsset>(kMeltTimelineAsset);
    timeline.SetDuration(data.duration);
    for (const CinematicSignal& signal : data.signals) timeline.AddSignal(signal.time, signal.name);
    for (const CinematicFloatTrack& track : data.floatTracks) timeline.AddFloatTrack(track.name, Keys(track.keys));
    for (const CinematicTransformTrack& track : data.transformTracks) {
        std::vector<Engine::TimelineVectorKey> keys;
        for (const CinematicVectorKey& key : track.keys) keys.push_back({key.time, key.value, Engine::Ease::InOutSine});
        timeline.AddTransformTrack(track.target, Property(track.property), std::move(keys));
    }
    for (const CinematicBlendShapeTrack& track : data.blendShapeTracks)
        timeline.AddBlendShapeTrack(track.target, track.shape, Keys(track.keys));
    for (const CinematicActivationTrack& track : data.activationTracks) {
        // On and off leave nothing to blend, so these keys carry no ease.
        std::vector<Engine::TimelineActiveKey> keys;
        for (const CinematicActiveKey& key : track.keys) keys.push_back({key.time, key.active});
        timeline.AddActivationTrack(track.target, std::move(keys));
    }
}

}  // namespace KovrenContent
