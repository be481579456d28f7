#pragma once
// A hero's badge: avatar on its element's background and its level. Hidden for no hero.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class HeroSimpleInfoShow : public engine::Component {
public:
    engine::NodeRef Panel;
    engine::Ref<engine::Image> HeroBackgroundImage;
    engine::Ref<engine::Image> HeroAvatarImage;
    engine::Ref<engine::Text> HeroLevelText;

    // A hero the player does not hold, or one whose design is unknown, shows the panel with nothing filled.
    void SetData(const std::string& heroId);

private:
    std::string _heroId;
};
