#pragma once
// The lightning of a triggered gem: a centre effect at the gem and one bolt to every end point, all from the
// object pool under Root, each back in the pool at most DespawnInterval seconds after it is placed. One lives
// in the battle scene.

#include <memory>
#include <string>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GemTriggerEffect : public SceneSingleton<GemTriggerEffect> {
public:
    static constexpr const char* CenterTemplateFormat = "BattleCommon/Prefabs/Pawn/Pawn{0}GemLightning";
    static constexpr const char* BoltTemplate = "BattleCommon/Prefabs/Pawn/PawnPublicGemLightning02";

    // Particle start colour of a bolt, entry e - 1 for element e from Yellow 1 to Green 5.
    std::vector<engine::Color> Colors;
    // Parent of the effect; the positions are local to it.
    engine::NodeRef Root;
    // Length scale of a bolt per unit of distance.
    float UnitScale = 1;
    // Seconds the effect stays.
    float DespawnInterval = 1;

    // Plays the lightning from startPosition to every end point on the scene's effect; nothing without one
    // or for a colour outside Yellow to Green. Each call's centre and bolts are returned once, by the timers
    // of that call: the first bolt's timer returns the centre and the bolts placed so far, a later bolt goes
    // back at its own timer, and the centre's own timer returns it when no bolt's timer has.
    static void SetData(engine::Vector2 startPosition, ElementEnum elementEnum,
                        const std::vector<engine::Vector2>& endPositionList);

    // The centre template's address for a colour.
    static std::string CenterTemplate(ElementEnum elementEnum);
    // The bolt's turn about z in degrees: s × a, with a the angle between (-1, 0) and end - start (0 when it
    // has no length) and s -1 when the end lies above the start, 1 otherwise.
    static float BoltRotation(engine::Vector2 start, engine::Vector2 end);

private:
    // What one call has taken from the pool and not yet returned.
    struct Lightning {
        engine::NodeRef Center;
        std::vector<engine::NodeRef> Bolts;
    };
    void PlaceCenter(const std::shared_ptr<Lightning>& lightning, const engine::Template& source,
                     engine::Vector2 start);
    void PlaceBolt(const std::shared_ptr<Lightning>& lightning, const engine::Template& source, engine::Vector2 start,
                   engine::Vector2 end, ElementEnum elementEnum);
    static void ReturnCenter(Lightning& lightning);
    static void Despawn(Lightning& lightning);
};
