/*
 * Draws one talent point from a TalentItemData and opens a float window for it when tapped. The
 * pictures come from two static getters shared by all items, so these must be set before SetData
 * for sprites to appear. The static ActivateJustHappenLayer links learning to drawing:
 * TalentItemTipView::Learn writes it, and an item drawn later as selected on that layer plays the
 * effect and clears it.
 */
#include "features/hero_growth/talents/TalentItem.h"

#include "features/hero_growth/talents/TalentItemTipView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

void TalentItem::SetData(const TalentItemData& data) {
    _data = data;
    const bool selected = data.TalentStatusEnum == TalentStatusEnum::Selected;
    // Both conditions matter: with the marker at 3, a point on layer 3 that was not chosen plays
    // nothing.
    if (selected && data.Layer == ActivateJustHappenLayer) StartRoutine(LearningEffectRoutine());
    const GdsTalentPoint* point = data.GdsTalentPoint;
    // A missing record or an empty tag list clears the text, so nothing remains from earlier data.
    Utility::SetTextContent(NumberText, point && !point->VariableTag.empty() ? point->VariableTag.front() : "");
    Utility::SetNodeShow(NumberBackground, selected);
    if (engine::Image* icon = Icon.Get()) {
        icon->sprite = IconSpriteGetter ? IconSpriteGetter(data) : engine::AssetRef{};
        // The default colour is written back for the other states, so an item that was pending
        // loses its 0.6 alpha when it is bound again.
        icon->color = data.TalentStatusEnum == TalentStatusEnum::Pending ? IconPendingColor : engine::Color{};
    }
    if (engine::Image* background = Background.Get())
        background->sprite = BackgroundSpriteGetter ? BackgroundSpriteGetter(data) : engine::AssetRef{};
}

engine::Routine TalentItem::LearningEffectRoutine() {
    // Cleared before the wait, so a rebuild while the effect is showing does not start it again.
    ActivateJustHappenLayer = -1;
    Utility::SetNodeShow(EffectNode, true);
    co_await engine::WaitForSeconds(ActivateEffectDuration);
    Utility::SetNodeShow(EffectNode, false);
}

void TalentItem::ButtonClick() {
    FloatViewType kind = FloatViewType::Normal;
    switch (_data.TalentStatusEnum) {
        case TalentStatusEnum::Inactive:
            kind = FloatViewType::TalentInactive;
            break;
        // Both states share one window kind; TalentItemTipView then hides the cost and the learn
        // button for a selected point.
        case TalentStatusEnum::Pending:
        case TalentStatusEnum::Selected:
            kind = FloatViewType::TalentPending;
            break;
        case TalentStatusEnum::Unknown:
            break;
    }
    // Copied so that the callback shows the point that was tapped, even if this item is bound to
    // other data before it runs.
    const TalentItemData data = _data;
    engine::Node* target = GetNode();
    ViewHelper::ShowNormalFloatWindow(kind, [data, target](FloatView* view) {
        const GdsTalentPoint* point = data.GdsTalentPoint;
        view->NormalSetData(target, point ? I18N::GetString(point->DisplayName) : "",
                            point ? I18N::GetString(point->Description) : "", FloatViewAlignmentType::TopMiddle, 0, 0);
        // A window without this component shows just the name and description.
        if (auto* tip = view->GetNode()->GetComponent<TalentItemTipView>()) tip->SetData(data);
    });
}

void TalentItem::OnEnable() {
    clickToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void TalentItem::OnDisable() {
    Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
}

void TalentItem::ResetStaticFields() {
    IconSpriteGetter = nullptr;
    BackgroundSpriteGetter = nullptr;
    ActivateJustHappenLayer = -1;
}

void TalentItem::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("TalentItem")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<TalentItem>("TalentItem", engine::PhaseNone);
    engine::AddField(type, "Icon", &TalentItem::Icon);
    engine::AddField(type, "Background", &TalentItem::Background);
    engine::AddField(type, "NumberText", &TalentItem::NumberText);
    engine::AddField(type, "NumberBackground", &TalentItem::NumberBackground);
    engine::AddField(type, "EffectNode", &TalentItem::EffectNode);
    engine::AddField(type, "Button", &TalentItem::Button);
    engine::AddField(type, "ActivateEffectDuration", &TalentItem::ActivateEffectDuration);
}
