#pragma once
// The pop-up "HeroSkillLevelUpInfoPop" of the level-up page: the hero's active skill at its current level and,
// unless nothing is to be added, at the level the picks give, with the next level's numbers highlighted; and
// the notices for a skill at its highest level or at its star's break level.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ScreenRegistry.h"

// The hero's display model, the skill levels to add, the skill at its highest level, at its break level.
using HeroSkillLevelUpInfoParam = std::tuple<std::shared_ptr<HeroMVOBase>, int32_t, bool, bool>;

class HeroSkillLevelUpInfoPopModelView : public ModelViewBase {
public:
    std::shared_ptr<HeroMVOBase> HeroMVO;
    int32_t AddLevel = 0;
    std::string Color;
    bool Init = false;
    int32_t CurrLevel = 0;
    int32_t NextLevel = 0;
    std::string CurrDesc;
    std::string NextDesc;
    bool IsMax = false;
    bool IsInMaxLevel = false;
    bool IsInBreakLevel = false;

    void SetData(std::shared_ptr<HeroMVOBase> heroMVO, int32_t addLevel, bool isInMaxLevel, bool isInBreakLevel,
                 std::string color);
    void UpdateInternalData() override;
    void Deactivate() override;
};

class HeroSkillLevelUpInfoPopView : public AbstractUiViewBase<HeroSkillLevelUpInfoPopModelView> {
public:
    static constexpr const char* Name = "HeroSkillLevelUpInfoPop";

    engine::Ref<engine::Text> CurrSkillLevel, CurrSkillDesc, NextSkillLevel, NextSkillDesc;
    std::vector<engine::NodeRef> MaxNotShowNodes;
    engine::NodeRef MaxLevelTipsRoot, BreakLevelTipsRoot, RefreshTransform, RefreshChildTransform;
    std::string SkillNumberTextColor = "#B2F457";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A HeroSkillLevelUpInfoParam; anything else is ignored.
    void SetData(const std::any& param) override;
    static void Register();

protected:
    void Refresh() override;
};
