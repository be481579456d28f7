#pragma once
// The ascension page: one hero before and after an ascension, the cost rows, and the Ascend button that hands
// over to the growth result screen, which sends the command.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/ascension/HeroAscendNeedItem.h"
#include "features/hero_growth/growth/AscensionPageModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;
class LabelButton;
class SmallSkillRect;

class AscensionPageView : public AbstractUiViewBase<AscensionPageModelView> {
public:
    static constexpr const char* Name = "AscensionPage";
    static constexpr const char* HeroAscendNeedItemTemplatePath = "Hero/HeroAscendNeedItem/Prefabs/HeroAscendNeedItem";
    static constexpr const char* CanAscendColor = "#50DF64";
    static constexpr const char* CannotAscendColor = "#F14845";

    engine::Ref<engine::Text> PlayerFoodNumber;
    engine::NodeRef NeedMaterialContent;
    engine::Ref<LabelButton> AscendBtn;
    engine::Ref<engine::Text> AscendBtnTips;
    engine::Ref<engine::Text> BeforeHeroName, BeforeHeroLevel, BeforeHeroAttack, BeforeHeroDefence, BeforeHeroHealth,
        BeforeHeroTeamCost;
    engine::Ref<engine::Text> AfterHeroName, AfterHeroLevel, AfterHeroAttack, AfterHeroDefence, AfterHeroHealth,
        AfterHeroTeamCost;
    std::vector<engine::NodeRef> BeforeHeroStar, BeforeHeroRealAscensions, BeforeHeroMaxAscensions;
    std::vector<engine::NodeRef> AfterHeroStar, AfterHeroRealAscensions, AfterHeroMaxAscensions;
    engine::Ref<SmallSkillRect> BeforeHeroSkill, AfterHeroSkill;
    engine::Ref<engine::Text> AttackChange, DefenceChange, HealthChange;
    engine::Ref<engine::Button> ReturnButton;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A hero instance id, or an AscensionPageViewParamList when the detail page browses a list; anything else
    // is ignored.
    void SetData(const std::any& param) override;

    // Ascends when every resource row holds enough, else opens the shortage screen of the first short one.
    void AscendButtonClick();
    // Closes the page and hands the ascension to the growth result screen.
    void Ascend();
    // Closes the page and, unless an ascension is under way, reopens the hero detail page.
    void Close();

    const HeroAscendNeedItem::Rows& ResourceRows() const { return _needResourceList; }
    const HeroAscendNeedItem::Rows& ItemRows() const { return _needItemList; }
    const std::optional<std::vector<std::string>>& ReturnList() const { return _returnList; }

    static void HeroAscendNeedItemTemplateAsync(std::function<void(HeroAscendNeedItem*)> callback);
    static void ResetStaticFields() { _heroAscendNeedItemTemplateField = nullptr; }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshNeeds();
    void RefreshButton();
    void SetTipColor(const char* html);

    HeroAscendNeedItem::Rows _needResourceList;
    HeroAscendNeedItem::Rows _needItemList;
    std::optional<std::vector<std::string>> _returnList;
    bool _returnToDetail = false;
    static inline const engine::Template* _heroAscendNeedItemTemplateField = nullptr;
    EventToken returnToken_ = 0;
    EventToken ascendToken_ = 0;
};
