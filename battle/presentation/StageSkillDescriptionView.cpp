/*
 * Fills the pop-up from the record handed to SetData: texts from the skill, then the optional
 * display loaded under the SpecialDisplay holder. The same view can be given one record after
 * another, so each valid record clears the holder before a new display is requested. The display
 * arrives asynchronously and is attached only if the holder still exists.
 */
#include "battle/presentation/StageSkillDescriptionView.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "ui/cards/HeroUtil.h"

using PlinthUtils::Utility;

std::string StageSkillDescriptionView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum StageSkillDescriptionView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void StageSkillDescriptionView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: a non-const GdsStageSkill* is rejected too.
    const auto* record = std::any_cast<const GdsStageSkill*>(&param);
    if (!record || !*record) {
        _stageSkill = nullptr;
        return;
    }
    _stageSkill = *record;
    if (const GdsSkill* skill = _stageSkill->SkillEffect()) {
        Utility::SetTextContent(DescriptionText, HeroUtil::GetSkillDescription(*skill, 0, 0, 0));
        Utility::SetTextContent(NameText, I18N::GetString(skill->DisplayName));
    } else {
        engine::Log::Error("StageSkillDescriptionView: the skill " + _stageSkill->_skillId + " is not in the table");
    }
    const std::string display = _stageSkill->SpecialDisplay;
    Utility::SetActive(SpecialDisplay, !display.empty());
    engine::Node* holder = SpecialDisplay.Get();
    if (!holder) return;
    // Removes the previous record's display, which would otherwise stay beside the new one.
    Utility::DestroyAllChildren(*holder);
    if (display.empty()) return;
    const engine::NodeRef parent = SpecialDisplay;
    Utility::InstantiateTemplateAsyncTest(
        display,
        [parent](engine::Node* shown) {
            engine::Node* target = parent.Get();
            if (!shown) return;
            // The pop-up went away during the load, so the new node has no parent to own it and is
            // destroyed here.
            if (!target) return shown->GetEngine()->Destroy(shown);
            shown->SetParent(target, false);
            // Position and scale are set after the parent, so the display sits at the holder's
            // origin at the holder's scale.
            shown->Rect().SetLocalPosition({0, 0, 0});
            shown->Rect().localScale = {1, 1, 1};
        },
        true, "");
}

void StageSkillDescriptionView::RegisterType() {
    auto& type = RegisterScreenType<StageSkillDescriptionView>(Name);
    engine::AddField(type, "DescriptionText", &StageSkillDescriptionView::DescriptionText);
    engine::AddField(type, "NameText", &StageSkillDescriptionView::NameText);
    engine::AddField(type, "SpecialDisplay", &StageSkillDescriptionView::SpecialDisplay);
}
