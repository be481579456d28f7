/*
 * Backs two pop-ups that share one model view type and look up their path and layer by view name.
 * In the combined one, SetData stores the rule in the model view and Refresh reads it back to pick
 * the text and the visible part.
 */
#include "battle/presentation/BattleRulePopUpView.h"

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"

std::string BattleRuleLootPopUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum BattleRuleLootPopUpView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void BattleRuleLootPopUpView::RegisterType() { RegisterScreenType<BattleRuleLootPopUpView>(Name); }

std::string BattleRulePopUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum BattleRulePopUpView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void BattleRulePopUpView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null instead of throwing on another type, so a plain
    // int32_t 2 is not taken for Loot and the earlier rule stays.
    if (const auto* rule = std::any_cast<RuleType>(&param)) ModelView().SetRuleType(*rule);
}

void BattleRulePopUpView::Refresh() {
    engine::Node* element = ElementPart.Get();
    engine::Node* loot = LootPart.Get();
    engine::Text* desc = Desc.Get();
    // Both cases return, so the throw below is met by values outside the enum, among them the 0
    // the model view starts with: a rule must be set before the first Refresh.
    switch (ModelView().RuleType()) {
        case RuleType::Loot:
            if (desc) desc->text = I18N::GetString("ui_loot_tip");
            if (loot) loot->SetActive(true);
            if (element) element->SetActive(false);
            return;
        case RuleType::Element:
            if (desc) desc->text = I18N::GetString("roster_desc_2");
            if (element) element->SetActive(true);
            if (loot) loot->SetActive(false);
            return;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "RuleType");
}

void BattleRulePopUpView::RegisterType() {
    auto& type = RegisterScreenType<BattleRulePopUpView>(Name);
    engine::AddField(type, "Desc", &BattleRulePopUpView::Desc);
    engine::AddField(type, "ElementPart", &BattleRulePopUpView::ElementPart);
    engine::AddField(type, "LootPart", &BattleRulePopUpView::LootPart);
}
