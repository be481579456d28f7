/*
 * Makes the hero card and its helper known to the engine's component registry, each under a text
 * name with its fields bound to class members. The quoted field name and the member pointer are
 * separate arguments: the compiler checks the pointer but not the text, and renaming a C++ member
 * does not change the registered name.
 */
#include "features/heroes/cards/HeroCardRegistration.h"

#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/HeroCardViewHelper.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/DragItem.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/cards/HeroTalentLevelView.h"

void RegisterHeroCards() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();

    using L = HeroCardViewHelper;
    auto& helper = registry.Register<L>("HeroCardViewHelper", engine::PhaseNone);
    AddField(helper, "NewImg", &L::NewImg);
    AddField(helper, "RealmImg", &L::RealmImg);
    AddField(helper, "QualityTopImg", &L::QualityTopImg);
    AddField(helper, "QualityBottomImg", &L::QualityBottomImg);
    AddField(helper, "RealmRoot", &L::RealmRoot);
    AddField(helper, "QualityTopRoot", &L::QualityTopRoot);
    AddField(helper, "QualityBottomRoot", &L::QualityBottomRoot);
    AddField(helper, "MaskQuality", &L::MaskQuality);

    using H = HeroCardView;
    // Unlike the helper, which registers with PhaseNone, the card registers with the end-of-frame
    // phase.
    auto& card = registry.Register<H>("HeroCardView", engine::PhaseEndOfFrame);
    AddField(card, "Button", &H::Button);
    AddField(card, "PortraitBgImage", &H::PortraitBgImage);
    AddField(card, "BorderImage0", &H::BorderImage0);
    AddField(card, "PortraitImage", &H::PortraitImage);
    AddField(card, "BottomBg", &H::BottomBg);
    AddField(card, "HeroNameText", &H::HeroNameText);
    AddField(card, "LvlText", &H::LvlText);
    AddField(card, "PowerNumText", &H::PowerNumText);
    // Steps and MaxSteps are node lists: the view passes them to ShowNodeCount with the hero's
    // ascension and its maximum.
    AddField(card, "Steps", &H::Steps);
    AddField(card, "MaxSteps", &H::MaxSteps);
    AddField(card, "StepsContent", &H::StepsContent);
    AddField(card, "IsXpHeroNode", &H::IsXpHeroNode);
    AddField(card, "SmallDetailButton", &H::SmallDetailButton);
    AddField(card, "SelectEffect", &H::SelectEffect);
    AddField(card, "MaskObject", &H::MaskObject);
    AddField(card, "MaskText", &H::MaskText);
    AddField(card, "SpMaskObject", &H::SpMaskObject);
    AddField(card, "RemoveButton", &H::RemoveButton);
    AddField(card, "TeamTip", &H::TeamTip);
    AddField(card, "TeamTipText", &H::TeamTipText);
    AddField(card, "ArenaDefenceTeamFlag", &H::ArenaDefenceTeamFlag);
    AddField(card, "HeroRedPoint", &H::HeroRedPoint);
    AddField(card, "HeroRedPointText", &H::HeroRedPointText);
    // GrowStarTimes takes the text, such as "+3", while ShowGrowStarTimes is the node that is
    // active only for a step above zero.
    AddField(card, "GrowStarTimes", &H::GrowStarTimes);
    AddField(card, "ShowGrowStarTimes", &H::ShowGrowStarTimes);
    AddField(card, "StarLists", &H::StarLists);
    AddField(card, "StarListsContent", &H::StarListsContent);
    AddField(card, "SpecialRuleBoostText", &H::SpecialRuleBoostText);
    AddField(card, "Animator", &H::Animator);
    AddField(card, "InTeamMark", &H::InTeamMark);
    AddField(card, "CanvasGroup", &H::CanvasGroup);
    // This reference and the two after it may stay unset, since the view tests each for null
    // before using it.
    AddField(card, "DragItem", &H::DragItem);
    AddField(card, "CardViewHelper", &H::CardViewHelper);
    AddField(card, "HeroTalentLevelView", &H::HeroTalentLevelView);
    // The type is a field too, so a card can carry one from its serialised data until SetData
    // replaces it.
    AddField(card, "CardType", &H::CardType);

    // Handed over once for the class and not per card, as it resets static fields.
    StaticResetRegistry::Add("HeroCardView", &HeroCardView::ResetStaticFields);
}
