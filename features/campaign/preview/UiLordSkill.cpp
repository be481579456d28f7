/*
 * Shows one lord skill and fits the widget to its parts. SetData stores the skill and the form and
 * calls Refresh, which fills the icon and name and marks the width as outdated; the next OnUpdate
 * measures the parts and resizes the node. While the widget is enabled, its button opens a tip for
 * the bound skill.
 */
#include "features/campaign/preview/UiLordSkill.h"

#include "features/campaign/preview/CachedTemplate.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;

void UiLordSkill::LordSkillTemplateAsync(std::function<void(const engine::Template*)> callback) {
    campaign_preview::CachedTemplateAsync(_template, Path, std::move(callback));
}

void UiLordSkill::SetData(const GdsStageSkill* skill, bool stageItem) {
    // Kept as a pointer and not copied, so the record must outlive the binding. Null is accepted:
    // Refresh then finds no effect and ShowSkillTip does nothing.
    _skill = skill;
    isStageItem = stageItem;
    Refresh();
}

void UiLordSkill::Refresh() {
    const GdsSkill* effect = _skill ? _skill->SkillEffect() : nullptr;
    if (effect && !effect->Icon.empty())
        GetSpriteUtil::GetSpriteAsync(
            effect->Icon,
            [image = SkillIcon](const engine::AssetRef& sprite, engine::Object*) {
                // Guards against an image destroyed while its sprite was loading.
                if (engine::Image* target = image.Get()) target->sprite = sprite;
            },
            this);
    if (isStageItem) {
        if (engine::Text* name = SkillName.Get()) name->GetNode()->SetActive(false);
        Utility::SetActive(SkillText, false);
        Utility::SetActive(SkillBottom, false);
    } else {
        if (engine::Text* name = SkillName.Get()) {
            name->GetNode()->SetActive(true);
            // A skill without an effect record gets an empty name, which removes the text of an
            // earlier binding.
            name->text = effect ? I18N::GetString(effect->DisplayName) : std::string();
        }
        Utility::SetActive(SkillText, true);
    }
    // Measuring is left to OnUpdate, after the text and visibility changes made here.
    _needResize = true;
}

void UiLordSkill::OnUpdate() {
    if (!_needResize) return;
    // Reset before the early return below, so each refresh leads to at most one measurement, even
    // when there are no parts to measure.
    _needResize = false;
    if (ChildRects.empty()) return;
    float width = 0;
    size_t counted = 0;
    for (const engine::NodeRef& child : ChildRects)
        if (engine::Node* node = child.Get()) {
            // A part whose node is missing adds neither width nor a gap.
            width += node->Rect().GetRect().width;
            ++counted;
        }
    // There is one gap fewer than there are parts: widths 40, 100 and 60 with a spacing of 10 give
    // 200 + 2 * 10 = 220. The test for more than one part also keeps the unsigned subtraction from
    // wrapping when none was counted.
    if (const auto* layout = GetComponent<engine::HorizontalLayoutGroup>(); layout && counted > 1)
        width += layout->spacing * static_cast<float>(counted - 1);
    GetNode()->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    // Lays the children out at once, so they take their places within the new width without
    // waiting for a later layout pass.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*GetNode());
}

void UiLordSkill::ShowSkillTip() {
    const GdsSkill* effect = _skill ? _skill->SkillEffect() : nullptr;
    if (!effect) return;
    // Copied for the callback, which captures neither the widget nor the skill record.
    const std::string id = effect->Id;
    const engine::NodeRef place(SkillFloat.Get() ? SkillFloat.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Hero, [=](FloatView* view) {
        if (view) view->SkillSetData(place.Get(), id, 1, 0, 0, FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

void UiLordSkill::OnEnable() {
    clickToken_ = Utility::AddButtonClickListener(SkillButton, [this] { ShowSkillTip(); });
}

void UiLordSkill::OnDisable() {
    // The token came from OnEnable; zeroing it afterwards keeps a stale one from being used again.
    Utility::RemoveButtonClickListener(SkillButton, clickToken_);
    clickToken_ = 0;
}

void UiLordSkill::Register() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<UiLordSkill>("UiLordSkill");
    AddField(type, "SkillIcon", &UiLordSkill::SkillIcon);
    AddField(type, "SkillName", &UiLordSkill::SkillName);
    AddField(type, "SkillText", &UiLordSkill::SkillText);
    AddField(type, "SkillFloat", &UiLordSkill::SkillFloat);
    AddField(type, "SkillButton", &UiLordSkill::SkillButton);
    AddField(type, "ChildRects", &UiLordSkill::ChildRects);
    AddField(type, "SkillBottom", &UiLordSkill::SkillBottom);
}
