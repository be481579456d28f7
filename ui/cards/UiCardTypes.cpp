/*
 * Tells the engine's component registry about the card and team widgets, giving the type a text
 * name and its fields a text name with a member pointer. The blocks follow one pattern: register
 * the type, keep the returned entry, add the fields to it. A single check at the start makes a
 * repeated call do nothing.
 */
#include "ui/cards/UiCardTypes.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/BriefHeroCardView.h"
#include "ui/cards/CommonHeroItemBigCardView.h"
#include "ui/cards/CommonStar.h"
#include "ui/cards/CommonTeamHeroCard.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/CommonTeamItemBigCard.h"
#include "ui/cards/CommonTeamItemMiddleCard.h"
#include "ui/cards/CommonTeamPage.h"
#include "ui/cards/CommonTroopItemBigCardView.h"
#include "ui/cards/HeroAndTroopShowButton.h"
#include "ui/cards/HeroTalentLevelView.h"

// The compiler checks the member pointers but not the texts beside them, so a renamed member keeps
// its old registered name until the text is changed as well.
void RegisterUiCardTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // CommonStar is registered first and answers for the whole set. If it is found, everything
    // below is skipped, so a type added here must come after this check, and CommonStar must not
    // be registered separately beforehand.
    if (registry.Find("CommonStar")) return;
    // With a single field to add, the entry is passed straight on and not kept in a variable.
    AddField(registry.Register<CommonStar>("CommonStar", engine::PhaseNone), "Stars", &CommonStar::Stars);

    // The entry is held by reference so that the fields are added to the registry's own entry and
    // not to a local copy.
    auto& row = registry.Register<AttributeItemView>("AttributeItemView", engine::PhaseNone);
    AddField(row, "AttributeImage", &AttributeItemView::AttributeImage);
    AddField(row, "AttributeText", &AttributeItemView::AttributeText);
    AddField(row, "Button", &AttributeItemView::Button);
    // The small first letter is the member's own spelling, and the registered text repeats it
    // exactly.
    AddField(row, "attrNameText", &AttributeItemView::attrNameText);

    auto& brief = registry.Register<BriefHeroCardView>("BriefHeroCardView", engine::PhaseNone);
    AddField(brief, "EmptyContent", &BriefHeroCardView::EmptyContent);
    AddField(brief, "InfoContent", &BriefHeroCardView::InfoContent);
    AddField(brief, "Avatar", &BriefHeroCardView::Avatar);
    AddField(brief, "BgImg", &BriefHeroCardView::BgImg);
    AddField(brief, "BorderImg", &BriefHeroCardView::BorderImg);

    auto& detail = registry.Register<HeroAndTroopShowButton>("HeroAndTroopShowButton", engine::PhaseNone);
    AddField(detail, "IsHero", &HeroAndTroopShowButton::IsHero);
    AddField(detail, "BaseId", &HeroAndTroopShowButton::BaseId);
    AddField(detail, "Button", &HeroAndTroopShowButton::Button);

    using H = CommonHeroItemBigCardView;
    // The phase is part of the registration: the big cards and the team page pass PhaseEndOfFrame,
    // the smaller widgets PhaseNone. A widget that changes its part in the frame has to change
    // this argument too.
    auto& hero = registry.Register<H>("CommonHeroItemBigCardView", engine::PhaseEndOfFrame);
    AddField(hero, "Button", &H::Button);
    AddField(hero, "PortraitBgImage", &H::PortraitBgImage);
    AddField(hero, "BorderImage0", &H::BorderImage0);
    AddField(hero, "PortraitImage", &H::PortraitImage);
    AddField(hero, "HeroNameText", &H::HeroNameText);
    AddField(hero, "LvlText", &H::LvlText);
    AddField(hero, "PowerNumText", &H::PowerNumText);
    AddField(hero, "IsXpHeroNode", &H::IsXpHeroNode);
    AddField(hero, "BottomBg", &H::BottomBg);
    AddField(hero, "GrowStarTimes", &H::GrowStarTimes);
    AddField(hero, "ShowGrowStarTimes", &H::ShowGrowStarTimes);
    AddField(hero, "Realm", &H::Realm);
    AddField(hero, "ShowRealm", &H::ShowRealm);
    AddField(hero, "RealmNameText", &H::RealmNameText);
    AddField(hero, "Animator", &H::Animator);
    // A list of plain colours, where most neighbours refer to nodes or widgets; the same AddField
    // call takes both.
    AddField(hero, "ShowGrowStarTimesColors", &H::ShowGrowStarTimesColors);
    AddField(hero, "Steps", &H::Steps);
    AddField(hero, "MaxSteps", &H::MaxSteps);
    AddField(hero, "StarQuality", &H::StarQuality);
    // The list elements are small structs that pair a star's slot node with its lit image node, so
    // one entry describes one star position.
    AddField(hero, "StarLists", &H::StarLists);
    // The member has the same name as its class; the H:: in front makes this the card's member and
    // not the type.
    AddField(hero, "HeroTalentLevelView", &H::HeroTalentLevelView);
    // The fields starting with Sp are a second set of star and ascension rows, shown in place of
    // the ordinary set for a special hero. A new part in one set normally needs its counterpart in
    // the other.
    AddField(hero, "SpStarLists", &H::SpStarLists);
    AddField(hero, "SpSteps", &H::SpSteps);
    AddField(hero, "SpStarsContent", &H::SpStarsContent);
    AddField(hero, "StarsContent", &H::StarsContent);
    AddField(hero, "AscensionsContent", &H::AscensionsContent);
    AddField(hero, "SpAscensionsContent", &H::SpAscensionsContent);

    using T = CommonTroopItemBigCardView;
    auto& troop = registry.Register<T>("CommonTroopItemBigCardView", engine::PhaseEndOfFrame);
    AddField(troop, "PortraitBgImage", &T::PortraitBgImage);
    AddField(troop, "BorderImage", &T::BorderImage);
    AddField(troop, "PortraitImage", &T::PortraitImage);
    AddField(troop, "SmallPortraitBgImage", &T::SmallPortraitBgImage);
    AddField(troop, "TroopNameText", &T::TroopNameText);
    AddField(troop, "PowerNumText", &T::PowerNumText);
    AddField(troop, "Stars", &T::Stars);
    // This is the text widget that shows the troop's level, not the constant of the same name in
    // TroopCardModelView.
    AddField(troop, "LevelNumber", &T::LevelNumber);
    // The list holds components of the AttributeItemView type registered above. Its length is the
    // number of rows a template offers, and rows beyond the troop's abilities are hidden.
    AddField(troop, "AttributeItemViews", &T::AttributeItemViews);
    AddField(troop, "BottomBg", &T::BottomBg);

    // The team widgets.
    using TC = CommonTeamHeroCard;
    // Field names are added to one type's entry, so names such as EmptyContent, Button or Stars
    // can appear again under another type.
    auto& slot = registry.Register<TC>("CommonTeamHeroCard", engine::PhaseNone);
    AddField(slot, "EmptyContent", &TC::EmptyContent);
    AddField(slot, "InfoContent", &TC::InfoContent);
    AddField(slot, "ClickBtn", &TC::ClickBtn);
    AddField(slot, "Stars", &TC::Stars);
    AddField(slot, "Ascensions", &TC::Ascensions);
    AddField(slot, "MaxAscensions", &TC::MaxAscensions);
    AddField(slot, "LevelText", &TC::LevelText);
    AddField(slot, "PortraitImg", &TC::PortraitImg);
    AddField(slot, "BgImg", &TC::BgImg);
    AddField(slot, "BorderImg", &TC::BorderImg);
    AddField(slot, "GrowStarTimes", &TC::GrowStarTimes);
    AddField(slot, "GrowStarBg", &TC::GrowStarBg);
    // As on the big hero card, the qualified name picks the member and not the class.
    AddField(slot, "HeroTalentLevelView", &TC::HeroTalentLevelView);
    AddField(slot, "SpStars", &TC::SpStars);
    AddField(slot, "SpAscensions", &TC::SpAscensions);
    AddField(slot, "SpStarsContent", &TC::SpStarsContent);
    AddField(slot, "StarsContent", &TC::StarsContent);
    AddField(slot, "AscensionsContent", &TC::AscensionsContent);
    AddField(slot, "SpAscensionsContent", &TC::SpAscensionsContent);
    AddField(slot, "EquipmentPanel", &TC::EquipmentPanel);
    AddField(slot, "EquipmentLock", &TC::EquipmentLock);
    AddField(slot, "EquipmentUnlock", &TC::EquipmentUnlock);
    AddField(slot, "EquipmentPowerText", &TC::EquipmentPowerText);
    AddField(slot, "ShowGrowStarTimesColors", &TC::ShowGrowStarTimesColors);

    AddField(registry.Register<CommonTeamItem>("CommonTeamItem", engine::PhaseNone), "HeroCardList",
             &CommonTeamItem::HeroCardList);

    using MC = CommonTeamItemMiddleCard;
    auto& middle = registry.Register<MC>("CommonTeamItemMiddleCard", engine::PhaseNone);
    AddField(middle, "HpSlider", &MC::HpSlider);
    AddField(middle, "HpText", &MC::HpText);
    AddField(middle, "HeroCard", &MC::HeroCard);
    AddField(middle, "InfoContent", &MC::InfoContent);
    AddField(middle, "EmptyContent", &MC::EmptyContent);

    using P = CommonTeamPage;
    auto& page = registry.Register<P>("CommonTeamPage", engine::PhaseEndOfFrame);
    AddField(page, "ScrollRect", &P::ScrollRect);
    AddField(page, "ScrollRectContent", &P::ScrollRectContent);
    AddField(page, "TeamPowerText", &P::TeamPowerText);
    AddField(page, "TeamIndex", &P::TeamIndex);
    AddField(page, "TeamMark", &P::TeamMark);
    AddField(page, "CommonTeamItemTemplate", &P::CommonTeamItemTemplate);

    using B = CommonTeamItemBigCard;
    auto& big = registry.Register<B>("CommonTeamItemBigCard", engine::PhaseEndOfFrame);
    AddField(big, "HeroCardView", &B::HeroCardView);
    AddField(big, "TroopCardView", &B::TroopCardView);
    AddField(big, "EmptyPart", &B::EmptyPart);
    AddField(big, "ContentPart", &B::ContentPart);
    // These three names also appear on the team hero card, but they point at this class's own
    // members.
    AddField(big, "EquipmentLock", &B::EquipmentLock);
    AddField(big, "EquipmentUnlock", &B::EquipmentUnlock);
    AddField(big, "EquipmentPowerText", &B::EquipmentPowerText);
}
