#pragma once
// The breakthrough page "HeroBreakThroughPage": a hero before and after it becomes its breakthrough form, the
// items and heroes the breakthrough consumes, and a button that, after a warning when a consumed hero has been
// raised, hands the breakthrough to the growth result screen, which sends the command.

#include <any>
#include <string>
#include <vector>

#include "features/hero_growth/growth/HeroBreakThroughModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;
class CostItemBox;
class FloatTarget;
class HeroTroopStar;
class SmallSkillRect;
enum class FloatViewAlignmentType : int32_t;

class HeroBreakThroughView : public AbstractUiViewBase<HeroBreakThroughModelView> {
public:
    static constexpr const char* Name = "HeroBreakThroughPage";

    engine::Ref<engine::Text> NameText;
    engine::Ref<FloatTarget> DetailFloatTarget;
    engine::Ref<HeroTroopStar> Star;
    engine::Ref<engine::Text> AfterAttack, ChangeAttack, AfterDefence, ChangeDefence, AfterHealth, ChangeHealth;
    std::vector<engine::NodeRef> BeforeMaxAscension, BeforeAscension, AfterMaxAscension, AfterAscension;
    engine::Ref<engine::Text> BeforeLevel, BeforeTeamCost, AfterLevel, AfterTeamCost;
    engine::Ref<SmallSkillRect> BeforeSkill, AfterSkill;
    engine::NodeRef CostItemContent;
    engine::Ref<engine::Button> BreakThroughBtn;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The hero's instance id; anything else is ignored.
    void SetData(const std::any& param) override;

    // Warns first when a hero the breakthrough consumes is above level 1 or ascension 1.
    void BreakThroughBtnClick();
    // Closes the page and hands the breakthrough to the growth result screen.
    void DoBreakThrough();
    // The float tip that explains breakthroughs, placed as the info element reports.
    void InfoClick(FloatViewAlignmentType alignment, float disX, float disY);

    const std::vector<engine::Ref<CostItemBox>>& CostRows() const { return _costItems; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<CostItemBox>> _costItems;
    EventToken buttonToken_ = 0;
};
