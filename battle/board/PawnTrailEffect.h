#pragma once
// The coloured trail of one board column's eliminated pawns: it covers the eliminated cells, rises with the
// soldiers of the column at their speed and fades out, at their target or past the top of the board. One lives
// in the battle scene; it hears the presentation's trail event while it is enabled and keeps no list of its
// trails, each of which goes back to the object pool at the end of its own sequence.

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "battle/board/TrailInfo.h"
#include "foundation/SceneSingleton.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {
class Node;
}

class PawnTrailEffect : public SceneSingleton<PawnTrailEffect> {
public:
    // The longest a trail grows, in pawn rows.
    static constexpr float MaxScale = 5;
    // The fade of a trail that reached its target.
    static constexpr double TargetFadeDuration = 0.1;

    // The trail template; the first sprite renderer among its children carries the picture.
    engine::NodeRef Template;
    // Parent of every trail, in the pawn views' local frame.
    engine::NodeRef Root;
    // Length of the trail picture at scale 1, in local units.
    float Rate = 1;
    // Trail colour per pawn colour, entry colour - 1 (Yellow 1 to Green 5).
    std::vector<engine::Color> Colors;

    // Starts the trail of one column once its soldiers start to fly: the delay of the batch and the soldiers'
    // appear and move delays. pawnsEliminateNumber and comboCount set the motion, as for the soldiers.
    void PawnsTrailEvent(const TrailInfo& trailInfo, int32_t pawnsEliminateNumber, int32_t comboCount);
    // Local scale (1, scale, 1) and local height y - scale * Rate / 2: the upper end at y, reaching
    // scale * Rate downwards; x and z stay.
    void SetScaleAndY(engine::Node& trail, float scale, float y) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartTrail(const TrailInfo& trailInfo, int32_t pawnsEliminateNumber, int32_t comboCount);

    Event<const TrailInfo&, int32_t, int32_t>::Subscription _trailSubscription;
};
