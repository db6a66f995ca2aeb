#pragma once
// SliceTargetDefault: the slice target of the track. Its body is cut in two pieces that show
// how deep the blade has cut (deeper as its health falls) and shake at each hit; when it
// dies its body stays a few seconds and the pieces fly apart.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/combat/SliceTargetBase.h"

namespace KovrenGame {

class SliceRigid;

class SliceTargetDefault : public SliceTargetBase {
public:
    static constexpr float PieceLifetime = 5;
    static constexpr float PieceDelay = 0.1f;

    // Design time: index 0 the top piece, index 1 the bottom piece.
    std::vector<Engine::Ref<SliceRigid>> fakeSwingTargetsList;
    Engine::Vector3 fakeSlicePunchScale{0, 0.1f, 0};
    int destroyDuration = 4;
    Engine::Vector3 fakeSliceTargetTopOffset{0.5f, 0.4f, -0.5f};
    Engine::Vector3 fakeSliceTargetBottomOffset{0, 0.5f, 0};
    Engine::Vector3 fakeSliceTopForceSettings{4, 3, 0.4f};     // force, radius, upward modifier
    Engine::Vector3 fakeSliceBottomForceSettings{2, 0.6f, 0};  // the same for the bottom piece
    Engine::Event<> onSlicedEvent;

    // How deep the cut shows, 0 to 100 (full at no health left, or with no reference health).
    float CutDepth() const;

    void OnSwordHit(SwordBase* sword, bool takeNoDamage) override;
    void Kill() override;

private:
    void ShowCuts();
    void PushPieces();
};

}  // namespace KovrenGame
