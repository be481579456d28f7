#pragma once
// The rows of the arena rule pop-up: a ranked tier's season rewards with its score requirement
// (`RankRewardItem`), and a tournament season's special rule with its skill icon (`SpecialRuleInfoItem`).

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Widgets.h"

class AsynchronousLoadSpriteComponent;
class UiYield;
class Yield;

class RankRewardItem : public engine::Component {
public:
    engine::Ref<engine::Image> RankIcon;
    engine::Ref<engine::Text> RankName;
    engine::Ref<engine::Text> ScoreRequirement;
    engine::Ref<engine::Text> SpecialRequirement;
    engine::Ref<::UiYield> UiYield;

    // The tier "1" names its requirement apart.
    static constexpr const char* TopTierId = "1";

    // The tier's rewards, after the season's special reward when that names the same tier.
    void SetData(const std::string& arenaRankId, const std::shared_ptr<Yield>& reward);

    static void RegisterType();
};

class SpecialRuleInfoItem : public engine::Component {
public:
    engine::Ref<::AsynchronousLoadSpriteComponent> SkillIcon;
    engine::Ref<engine::Text> SkillName;
    engine::Ref<engine::Text> SkillDesc;

    // The special rule's name and description, and the icon of its stage's first stage skill.
    void SetData(const std::string& id);

    static void RegisterType();
};
