#pragma once
// One card of the summon results grid: the received-hero or received-troop card placed in its holder, and for a
// hero an effect image tinted by the hero's element.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class SummonHeroReceiveEffect : public engine::Component {
public:
    static constexpr const char* TypeName = "SummonHeroReceiveEffect";

    engine::NodeRef HeroOrTroopCardContent;
    engine::Ref<engine::Image> SpecialEffectImage;

    // Places the card of the player's hero (isHero) or troop of that instance id.
    void SetData(const std::string& id, bool isHero);
    const std::string& CardId() const { return _id; }

    static void Register();

private:
    std::string _id;
};
