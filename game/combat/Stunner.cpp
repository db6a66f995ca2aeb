#include "game/combat/Stunner.h"

#include "game/combat/BossTarget.h"

namespace KovrenGame {

BossTarget* Stunner::GetBossTarget() const { return bossTarget.Get(); }
void Stunner::SetBossTarget(BossTarget* boss) { bossTarget = boss; }

}  // namespace KovrenGame
