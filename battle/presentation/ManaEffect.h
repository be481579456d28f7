#pragma once
// The flight of mana orbs: when a soldier gives mana to a hero, orbs of the soldier's colour appear around the
// soldier, fly to the hero's portrait and end there in a small burst. A scene singleton of the battle scene
// whose look comes from its scene settings; orbs and bursts come from the object pool.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/StringHash.h"
#include "foundation/SceneSingleton.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Ease.h"

namespace Fight {
class Hero;
}

class ManaEffect : public SceneSingleton<ManaEffect> {
public:
    // ---- Scene settings.
    // The orb of each colour, and the burst where an orb arrives.
    engine::NodeRef TemplateBlue, TemplateGreen, TemplatePurple, TemplateRed, TemplateYellow;
    engine::NodeRef TemplateBlueExpo, TemplateGreenExpo, TemplatePurpleExpo, TemplateRedExpo, TemplateYellowExpo;
    // Orbs per mana gain, and extra orbs for a doubled gain.
    int32_t Number = 3;
    int32_t DoubleManaAddNumber = 2;
    // Half width of the square around the start point in which orbs appear (world units).
    float GenerateRange = 0.3f;
    // Flight time of one orb, and the start delay added per orb index (seconds).
    float MinFlyInterval = 0.5f;
    float IntervalBetweenMana = 0.05f;
    // Bounds of the random pause between making two orbs (game time).
    float CreateParticleWaitTimeMin = 0;
    float CreateParticleWaitTimeMax = 0.05f;
    engine::Ease ManaMovingEase = engine::Ease::InQuad;
    // How long before its arrival an orb is removed and its burst made, and how long a burst stays.
    float KillManaBeforeArrivedTime = 0.05f;
    float ExploadEffectTime = 0.5f;
    // Most bursts alive at once per hero and colour.
    int32_t SameColorPosManaMaxCount = 2;

    // Bursts alive per hero guid followed by the colour's name.
    StringMap<int32_t> HeroColorManaDict;

    // The world position of a hero's portrait on the battle HUD, the orbs' target; installed by the hero views
    // and kept over the soft reload. None without a view for the guid, and then the orbs fly to the origin.
    static inline std::function<std::optional<engine::Vector3>(std::string_view guid)> HeroViewPosition;

    // Shows one mana gain of the hero from the start point; nothing for colour None or without the singleton.
    static void SetData(ElementEnum element, engine::Vector2 startPoint, const std::shared_ptr<Fight::Hero>& hero,
                        bool isDouble);

    // The routine that makes the orbs one by one.
    engine::Routine DelayCreateTemplates(ElementEnum element, engine::Vector2 startPoint, std::string heroGuid,
                                         bool isDouble);
    // Makes one burst at the position unless the hero already shows the most bursts of that colour.
    void ExplodeManaEffect(engine::Node* burstTemplate, const std::string& heroGuid, engine::Vector3 position,
                           ElementEnum element);

private:
    // The orb and burst prototypes of a colour; null for None.
    engine::Node* OrbTemplate(ElementEnum element) const;
    engine::Node* BurstTemplate(ElementEnum element) const;
};
