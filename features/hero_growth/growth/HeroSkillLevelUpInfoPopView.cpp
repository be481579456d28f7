/*
 * Fills a pop-up that sets a hero's skill at its current level beside the level it would reach.
 * The view unpacks its parameter tuple and passes it, with its own text colour, to the model.
 * UpdateInternalData then works out levels and descriptions from the hero, and Refresh copies them
 * to the widgets. Init links the two: Refresh draws nothing until a hero has been read, and
 * Deactivate closes that gate again.
 */
#include "features/hero_growth/growth/HeroSkillLevelUpInfoPopView.h"

#include <utility>

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "ui/cards/HeroUtil.h"

using PlinthUtils::Utility;

void HeroSkillLevelUpInfoPopModelView::SetData(std::shared_ptr<HeroMVOBase> heroMVO, int32_t addLevel,
                                               bool isInMaxLevel, bool isInBreakLevel, std::string color) {
    HeroMVO = std::move(heroMVO);
    AddLevel = addLevel;
    IsInMaxLevel = isInMaxLevel;
    IsInBreakLevel = isInBreakLevel;
    Color = std::move(color);
    // Announced last, so that whatever reacts finds all five inputs already stored.
    InvokeDataChangeEvent();
}

void HeroSkillLevelUpInfoPopModelView::UpdateInternalData() {
    if (!HeroMVO) return;
    Init = true;
    CurrLevel = HeroMVO->SkillLevel;
    NextLevel = CurrLevel + AddLevel;
    // With SkillLevel 3 and AddLevel 2, NextLevel is 5 and IsMax is false; with AddLevel 0 both
    // levels are 3 and IsMax is true. IsInMaxLevel is separate and only selects a notice.
    IsMax = AddLevel == 0;
    // Cleared before the skill check, because Init is already true: a hero without a skill design
    // then shows empty text and not the previous hero's.
    CurrDesc.clear();
    NextDesc.clear();
    if (!HeroMVO->GdsSkill) return;
    CurrDesc = HeroUtil::GetSkillDescription(*HeroMVO->GdsSkill, CurrLevel, HeroMVO->Attack(), HeroMVO->MaxHealth);
    if (!IsMax)
        NextDesc = HeroUtil::GetSkillDescriptionWithColor(*HeroMVO->GdsSkill, NextLevel, HeroMVO->Attack(),
                                                          HeroMVO->MaxHealth, Color);
}

void HeroSkillLevelUpInfoPopModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Init = false;
    HeroMVO.reset();
}

void HeroSkillLevelUpInfoPopView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for a different type instead of throwing, so the
    // caller's tuple must match exactly.
    const auto* values = std::any_cast<HeroSkillLevelUpInfoParam>(&param);
    if (!values) return;
    const auto& [hero, addLevel, isInMaxLevel, isInBreakLevel] = *values;
    ModelView().SetData(hero, addLevel, isInMaxLevel, isInBreakLevel, SkillNumberTextColor);
}

void HeroSkillLevelUpInfoPopView::Refresh() {
    const HeroSkillLevelUpInfoPopModelView& model = ModelView();
    if (!model.Init) return;
    Utility::SetTextContent(CurrSkillLevel, std::to_string(model.CurrLevel));
    Utility::SetTextContent(CurrSkillDesc, model.CurrDesc);
    for (const auto& node : MaxNotShowNodes) Utility::SetActive(node, !model.IsMax);
    if (!model.IsMax) {
        Utility::SetTextContent(NextSkillLevel, std::to_string(model.NextLevel));
        Utility::SetTextContent(NextSkillDesc, model.NextDesc);
    }
    Utility::SetActive(MaxLevelTipsRoot, model.IsInMaxLevel);
    // The highest-level notice wins: when both flags are set, the break-level notice stays hidden.
    Utility::SetActive(BreakLevelTipsRoot, !model.IsInMaxLevel && model.IsInBreakLevel);
    // Runs after the texts and visibility have changed, RefreshChildTransform first, so that its
    // new size is settled when RefreshTransform is laid out.
    for (const engine::NodeRef* root : {&RefreshChildTransform, &RefreshTransform})
        if (engine::Node* node = root->Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
}

void HeroSkillLevelUpInfoPopView::Register() {
    using engine::AddField;
    using V = HeroSkillLevelUpInfoPopView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "CurrSkillLevel", &V::CurrSkillLevel);
    AddField(type, "CurrSkillDesc", &V::CurrSkillDesc);
    AddField(type, "NextSkillLevel", &V::NextSkillLevel);
    AddField(type, "NextSkillDesc", &V::NextSkillDesc);
    AddField(type, "MaxNotShowNodes", &V::MaxNotShowNodes);
    AddField(type, "MaxLevelTipsRoot", &V::MaxLevelTipsRoot);
    AddField(type, "BreakLevelTipsRoot", &V::BreakLevelTipsRoot);
    AddField(type, "RefreshTransform", &V::RefreshTransform);
    AddField(type, "RefreshChildTransform", &V::RefreshChildTransform);
    AddField(type, "SkillNumberTextColor", &V::SkillNumberTextColor);
}
