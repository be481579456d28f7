#pragma once
// One achievement row of a player's profile: its label and its value.

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PlayerAchievementItemCard : public engine::Component {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DataText;

    // (label, value)
    void SetData(const std::pair<std::string, std::string>& data);
    static void ProcessItemCard(PlayerAchievementItemCard* card, const std::pair<std::string, std::string>& data);

    static void RegisterType();
};
