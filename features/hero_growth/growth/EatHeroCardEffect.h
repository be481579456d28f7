#pragma once
// The consumed-card flash of the growth result screens: EatHeroCardEffect places one consumed icon,
// HeroConsumeItem, under its content node. The three icon templates (hero, troop, item) are loaded once and
// kept in static caches until the soft reload.

#include <functional>
#include <string>
#include <vector>

#include "gamedata/rules/Cost.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

// The kind of a consumed card.
enum class ConsumeType : int32_t { Hero = 1, Troop = 2, Item = 3 };

class HeroConsumeItem : public engine::Component {
public:
    static constexpr const char* HeroTemplatePath = "Hero/LevelUpOrAscendResultView/Templates/HeroConsumeHero";
    static constexpr const char* TroopTemplatePath = "Hero/LevelUpOrAscendResultView/Templates/HeroConsumeTroop";
    static constexpr const char* ItemTemplatePath = "Hero/LevelUpOrAscendResultView/Templates/HeroConsumeItem";
    using TemplateAction = std::function<void(const engine::Template*)>;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> Background;
    std::vector<engine::NodeRef> StarList;

    // Hero and troop: a design id; item: itemNumberGroup's item. Another consume type is an
    // ArgumentOutOfRangeException naming "consumeType".
    void SetData(const std::string& heroOrTroopId, const ItemNumberGroup& itemNumberGroup, ConsumeType consumeType);

    static void HeroCardTemplateAsync(TemplateAction action);
    static void TroopCardTemplateAsync(TemplateAction action);
    static void ItemCardTemplateAsync(TemplateAction action);
    static void ResetStaticFields();
    static void RegisterType();

private:
    void ShowStars(int32_t count);
};

class EatHeroCardEffect : public engine::Component {
public:
    engine::NodeRef Content;

    // Instantiates the consume type's icon template under Content and fills it.
    void SetData(const std::string& heroOrTroopId, const ItemNumberGroup& itemNumberGroup, ConsumeType consumeType);

    static void RegisterType();
};
