#pragma once
// Collected things fly as small copies of their icon to the HUD element that counts them. HUD elements mark
// themselves as end points of a kind (CityCollectEndPos); the most recently enabled live one of a kind
// receives the icons. Three sources: any UI element (FlyBetweenUi), a city building's food, iron or gem
// collection, and the loot a defeated monster drops. Each flight launches ItemNumber icons one after another on
// game time, each on a quadratic Bezier arc whose control point is pushed sideways by a random offset.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SerializedTypes.h"

// The kind of a HUD end point.
enum class EndPosType : int32_t {
    Diy = -2,  // a screen's own target
    Null = -1,
    Item = 0,
    Food = 1,
    Iron = 2,
    Hero = 3,
    Troop = 4,
    Gem = 5,
    PlayerAvatar = 6,
    Pass = 7,
    WorldEnergy = 8,
};

// The kind of a flight setting.
enum class FlyType : int32_t { Null = -1, BaseResource = 0, NormalItem = 1, BattleSpoils = 2 };

// One flight setting, set in the scene.
struct ResFly {
    ::FlyType FlyType = ::FlyType::Null;
    int32_t ItemNumber = 0;             // icons launched per flight
    float GenerateItemInterval = 0.0f;  // seconds of game time before each launch
    float FlyItemScale = 1.0f;          // uniform scale of each icon
    float MidMinOffset = 0.0f;          // sideways offset of the arc's control point: smallest
    float MidMaxOffset = 0.0f;          // and largest
    float FlyInterval = 0.0f;           // seconds one icon flies

    template <typename D>
    static void Describe(D& d) {
        d.Field("FlyType", &ResFly::FlyType)
            .Field("ItemNumber", &ResFly::ItemNumber)
            .Field("GenerateItemInterval", &ResFly::GenerateItemInterval)
            .Field("FlyItemScale", &ResFly::FlyItemScale)
            .Field("MidMinOffset", &ResFly::MidMinOffset)
            .Field("MidMaxOffset", &ResFly::MidMaxOffset)
            .Field("FlyInterval", &ResFly::FlyInterval);
    }
};

class CollectFlyAnimationManager : public engine::Component {
public:
    // The live manager, set when it is created.
    static inline engine::Ref<CollectFlyAnimationManager> Instance;

    // Scene data.
    engine::NodeRef TemplateItem;  // one flying icon (an image)
    // A position taken under any canvas but Canvas2's is shifted by the offset from Canvas1 to Canvas2.
    engine::NodeRef Canvas1;
    engine::NodeRef Canvas2;
    std::vector<::ResFly> ResFly;
    engine::Vector2 Size;  // icon size of city collections
    float YFoodIronOffset = 0.2f;
    float XFoodIronOffset = -0.3f;
    float ScaleInterval = 0.2f;  // a battle drop's fall and growth
    float StayInterval = 0.3f;   // a battle drop's rest before it flies
    float XOffset = 30.0f;       // sideways shift of a drop among several

    // Raised for every icon a food or iron city collection launches; the HUD counters play their animation.
    static inline Event<PlayerResourceEnum> PlayerResourceEvent;

    // Settings by kind; the first entry of a kind wins.
    std::map<::FlyType, ::ResFly> ResFlyDict;

    // Flies `sprite` from startTrans to endTrans, icons sized like rectData, with the settings given or else
    // those of flyType. Missing ends or settings (or no live manager): a warning and no flight.
    static void FlyBetweenUi(const engine::Node* rectData, const engine::AssetRef& sprite,
                             const engine::Node* startTrans, const engine::Node* endTrans, ::FlyType flyType,
                             const std::optional<::ResFly>& resFly = std::nullopt);
    // The current end point of a kind: the most recently added one that still exists.
    static engine::Node* GeTransformByEndType(EndPosType posType);
    // A food, iron or gem collection from a building's world position; `delegator` owns the icon load.
    static void CollectResourceInCity(engine::Node* startTrans, PlayerResourceEnum type, engine::Object* delegator);
    // A loot icon dropped at a defeated monster, then flown to `endTrans`. The positions are local to the
    // bottom world UI root.
    static void BattleSpoilsDropFlyAnimation(const engine::AssetRef& sprite, engine::Vector2 size,
                                             const engine::Node* endTrans, engine::Vector3 monsterCenter,
                                             engine::Vector3 monsterBottom, bool hasOther, bool plusOffset);
    // An end point joins its kind's list at the end (moved there when already in it); deleting removes it.
    static void AddEndPosByCityScene(EndPosType type, engine::Node* endTrans);
    static void DeleteEndPosByCityScene(EndPosType type, engine::Node* endTrans);

    static void ResetStaticFields();

protected:
    void OnCreate() override;

private:
    // The icons' launches. The node form flies one given node once (the icon form makes a new one per launch).
    engine::Routine FlyRoutine(engine::Vector3 start, engine::Vector3 end, engine::AssetRef sprite,
                               engine::Vector2 size, ::ResFly settings);
    engine::Routine FlyNodeRoutine(engine::Vector3 start, engine::Vector3 end, engine::NodeRef node, ::ResFly settings);
    engine::Routine DropRoutine(engine::NodeRef drop, engine::Vector3 start, engine::Vector3 end, ::ResFly settings);
    // Moves `icon` along the arc from start to end over the flight's duration, destroying it on landing.
    void LaunchAlongArc(engine::Node& icon, engine::Vector3 start, engine::Vector3 end, engine::Vector3 middle,
                        float angle, const ::ResFly& settings);
    const ::ResFly* Settings(::FlyType type) const;
    // A world position as the flights take it: shifted by the canvas offset unless it lies under Canvas2.
    engine::Vector3 CanvasAdjusted(const engine::Node& node) const;

    // The resource of the city collection started last; None when it is not food or iron.
    static inline PlayerResourceEnum _playerResourceEnum = PlayerResourceEnum::None;
    static inline std::map<EndPosType, std::vector<engine::NodeRef>> _endPosByCitySceneDict;
    engine::Vector3 _canvas1Vector3;
    engine::Vector3 _canvas2Vector3;
};

// Marks a HUD element as an end point of its kind while it is enabled.
class CityCollectEndPos : public engine::Component {
public:
    EndPosType Type = EndPosType::Null;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
