/*
 * Gives StaticResetRegistry the reset functions of the UI classes that keep static state, each
 * under a class name. A soft reload can then clear that state through the registry without knowing
 * the UI classes itself. The one function here only passes the resets on and calls none of them,
 * so it has to run before the reload that is to use them. The entries share no state with one
 * another.
 */
#include "ui/UiResets.h"

#include "foundation/StaticResetRegistry.h"
#include "platform/engine/TouchInputController.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/CommonReceivePopupView.h"
#include "ui/facade/ViewHelper.h"
// Deep links.
#include "ui/facade/GoNow.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ClickEffect.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/EffectClip.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/I18NText.h"
#include "ui/widgets/JsonEditor.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/CommonTeamItemBigCard.h"
#include "ui/cards/CommonTeamPageModelView.h"

// A UI class that gains static fields needs its header included above and an entry here, or its
// old values can outlast a reload. The names are plain strings that the compiler does not compare
// with the classes, so renaming a class leaves its string behind.
void RegisterUiResets() {
    StaticResetRegistry::Add("TableView", &TableView::ResetStaticFields);
    StaticResetRegistry::Add("JsonEditor", &JsonEditor::ResetStaticFields);
    // No header of this name is included; the class arrives through one of the other includes, so
    // dropping an include that looks unneeded can break this line.
    StaticResetRegistry::Add("StringValueEditor", &StringValueEditor::ResetStaticFields);
    StaticResetRegistry::Add("ModelViewBase", &ModelViewBase::ResetStaticFields);
    // The engine's touch camera has no name on the reload's list; its event resets with the UI manager.
    StaticResetRegistry::Add("UiManager", [] {
        // One entry clears two classes, the UI manager first and the touch controller after it.
        // Removing or renaming it therefore affects touch input as well.
        UiManager::ResetStaticFields();
        engine::TouchInputController::ResetStaticFields();
    });
    // The functions are static members, so a reset needs no live object of its class.
    StaticResetRegistry::Add("UiLayer", &UiLayer::ResetStaticFields);
    StaticResetRegistry::Add("AnyDataChangeListener", &AnyDataChangeListener::ResetStaticFields);
    StaticResetRegistry::Add("ViewHelper", &ViewHelper::ResetStaticFields);
    StaticResetRegistry::Add("ViewRespondListener", &ViewRespondListener::ResetStaticFields);
    StaticResetRegistry::Add("CommonNoticeTip", &CommonNoticeTip::ResetStaticFields);
    StaticResetRegistry::Add("ChargeMaskView", &ChargeMaskView::ResetStaticFields);
    StaticResetRegistry::Add("CommonMask", &CommonMask::ResetStaticFields);
    StaticResetRegistry::Add("I18NText", &I18NText::ResetStaticFields);
    StaticResetRegistry::Add("CollectFlyAnimationManager", &CollectFlyAnimationManager::ResetStaticFields);
    StaticResetRegistry::Add("UiEffectHelper", &UiEffectHelper::ResetStaticFields);
    StaticResetRegistry::Add("EffectClip", &EffectClip::ResetStaticFields);
    StaticResetRegistry::Add("FloatView", &FloatView::ResetStaticFields);
    StaticResetRegistry::Add("UiYield", &UiYield::ResetStaticFields);
    StaticResetRegistry::Add("RankingRewardsCardView", &RankingRewardsCardView::ResetStaticFields);
    StaticResetRegistry::Add("CommonReceivePopupView", &CommonReceivePopupView::ResetStaticFields);
    StaticResetRegistry::Add("ColorSpriteImageSkeleton", &ColorSpriteImageSkeleton::ResetStaticFields);
    StaticResetRegistry::Add("ClickEffect", &ClickEffect::ResetStaticFields);
    // The team widgets.
    StaticResetRegistry::Add("CommonTeamItem", &CommonTeamItem::ResetStaticFields);
    // The page has its own entry beside the two items, because each entry names the reset of a
    // single class.
    StaticResetRegistry::Add("CommonTeamPageModelView", &CommonTeamPageModelView::ResetStaticFields);
    StaticResetRegistry::Add("CommonTeamItemBigCard", &CommonTeamItemBigCard::ResetStaticFields);
    // Deep links.
    StaticResetRegistry::Add("GoNow", &GoNow::ResetStaticFields);
    // The model-view response events.
    StaticResetRegistry::Add("ModelViewRespondListener", &ModelViewRespondListener::ResetStaticFields);
    // The forced pop-up queue.
    StaticResetRegistry::Add("ForcePopUpManager", &ForcePopUpManager::ResetStaticFields);
    // The troop attribute row's cached template.
    StaticResetRegistry::Add("AttributeItemView", &AttributeItemView::ResetStaticFields);
}
