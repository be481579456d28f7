/*
 * Fills the hero and troop cards of the received-heroes screen and opens a detail page when a card
 * is tapped. The hero card goes from instance id to the player's hero and from there to the
 * design, which supplies most of what is shown; sprites are requested at once and set whenever
 * they arrive. It keeps the design id for its detail page, while the troop card keeps the instance
 * id and looks the troop up at the tap. Button listeners live from OnEnable to OnDisable, and
 * their tokens link the two.
 */
#include "features/heroes/reveal/ReceiveHeroCard.h"

#include <algorithm>
#include <array>

#include "foundation/game/GetSpriteUtil.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "features/heroes/cards/HeroCardViewHelper.h"
#include "features/heroes/cards/TroopCardType.h"
#include "features/heroes/cards/TroopCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

namespace {

// The returned callback holds its own copy of the reference, so a sprite that arrives late does
// not need the card's members to exist still.
auto PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
}

}  // namespace

// Elements without a case give nullptr, so callers have to test the result before they parse it as
// a colour.
const char* ReceiveHeroCard::ElementColor(ElementEnum element) {
    switch (element) {
        case ElementEnum::Yellow: return "#FFB95B";
        case ElementEnum::Purple: return "#D18AFF";
        case ElementEnum::Red: return "#FF453B";
        case ElementEnum::Blue: return "#70B3FF";
        case ElementEnum::Green: return "#A8FF70";
        default: return nullptr;
    }
}

void ReceiveHeroCard::ReceiveHeroCardTemplateAsync(std::function<void(ReceiveHeroCard*)> callback) {
    ComponentTemplateAsync<ReceiveHeroCard>(_templateField, TemplatePath, std::move(callback));
}

// Goes from the player's kingdom to its OpArea and then to the area entry that lists it. Missing
// user, settings or kingdom data counts as no month hero, so a card can still be filled without
// them.
bool ReceiveHeroCard::IsMonthHero(const std::string& heroBaseId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!user || !setting || !setting->AreaMonthHeroes) return false;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    if (!kingdom) return false;
    for (const auto& area : setting->AreaMonthHeroes->AreaMonthHeroData) {
        if (!area || std::ranges::find(area->OpAreaList, kingdom->OpArea) == area->OpAreaList.end()) continue;
        const int64_t now = UserDataUpdateManager::Time;
        // The first entry that lists the OpArea decides, even when it has no match; later entries
        // are not searched. Both ends of the period count: with StartTime 100 and EndTime 200, a
        // hero matches at 100 and at 200 but not at 201.
        return std::ranges::any_of(area->MonthHeroData, [&](const auto& month) {
            return month.HeroId == heroBaseId && month.StartTime <= now && now <= month.EndTime;
        });
    }
    return false;
}

// Both lookups must succeed before anything changes, so a failure cannot leave a card that mixes
// two heroes.
void ReceiveHeroCard::SetData(const std::string& heroGuid) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(heroGuid) : nullptr;
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    if (!design) {
        engine::Log::Error("ReceiveHeroCard: no hero \"" + heroGuid + "\" to show");
        return;
    }
    // Stored after the lookups, so that OpenDetail opens the hero the card shows even when a later
    // SetData fails.
    _id = heroGuid;
    _baseId = hero->BaseId;
    Utility::SetTextContent(HeroName, I18N::GetString(design->DisplayName));
    Utility::ShowNodeCount(&Stars, design->Star);
    GetSpriteUtil::GetHeroAvatarAsync(
        design->Id,
        [image = HeroIcon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        HeroIcon.Get());
    // The card background and the bottom background use the same sprite, chosen by element; each
    // image makes its own request.
    HeroResourceConfig::GetHeroCardAvatarBgSpriteAsyncV2(design->Element, PutOn(HeroIconBg), HeroIconBg.Get());
    HeroResourceConfig::GetHeroCardAvatarBgSpriteAsyncV2(design->Element, PutOn(BottomBg), BottomBg.Get());
    HeroResourceConfig::GetHeroCardFrameSpriteAsyncV2(design->Element, PutOn(Frame), Frame.Get());

    Utility::ShowNodeCount(&MaxAscensions, design->GetMaxAscend());
    // Taken from the player's hero, unlike the fixed level text and the fixed levels in the power
    // below.
    Utility::ShowNodeCount(&Ascensions, hero->AscensionLevel);
    Utility::ShowNodeCount(&StarLists, design->Star);

    // Every received hero is shown as new: level 1, ascension 1, skill level 1, at its grow star.
    Utility::SetTextContent(LevelText, I18N::GetString("hero_level_n", {1}));
    Utility::SetTextContent(PowerNumText, design->GetPower(1, 1, 1, hero->GrowStar));

    // The month-hero periods are listed by design id, so the instance id would not match here.
    const bool month = IsMonthHero(design->Id);
    ShowQuality(*design);
    Utility::SetActive(MonthHeroTip, month);
    Utility::SetActive(StarsContent, true);
    Utility::SetActive(AscensionsContent, true);
    if (HeroCardViewHelper* helper = CardViewHelper.Get()) helper->SetI18NImgs(design, {});
}

// Two lists with different starting points are indexed by star. QualityEffect starts at 3 stars
// and ColorTransform at 4: a 3 star hero uses effect 0 and no tint, a 4 star hero effect 1 and
// tint 0, a 5 star hero effect 2 and tint 1.
void ReceiveHeroCard::ShowQuality(const GdsHero& design) {
    Utility::ShowOneNode(&QualityEffect, design.Star - 3);
    // Has to come before the cast below, where 3 stars would turn -1 into a huge unsigned index.
    if (design.Star <= 3) return;
    const size_t index = static_cast<size_t>(design.Star - 4);
    const char* hex = ElementColor(design.Element);
    if (!hex || index >= ColorTransform.size()) return;
    engine::Image* image = ColorTransform[index].Get();
    if (!image) return;
    // A string that does not parse leaves the image's colour as it was.
    if (std::optional<engine::Color> color = ColorUtil::TryParseHtmlString(hex)) image->color = *color;
}

// An empty design id means that no SetData has succeeded yet, so the tap does nothing.
void ReceiveHeroCard::OpenDetail() {
    if (_baseId.empty()) return;
    ViewHelper::OpenHeroDetailPage(std::nullopt, {}, _baseId, {}, true, false, false);
}

// Both buttons open the same page, and each needs its own token so that OnDisable can remove both
// listeners.
void ReceiveHeroCard::OnEnable() {
    detailBtnToken_ = Utility::AddButtonClickListener(DetailBtn, [this] { OpenDetail(); });
    detailButtonToken_ = Utility::AddButtonClickListener(DetailButton, [this] { OpenDetail(); });
}

void ReceiveHeroCard::OnDisable() {
    Utility::RemoveButtonClickListener(DetailBtn, detailBtnToken_);
    Utility::RemoveButtonClickListener(DetailButton, detailButtonToken_);
    detailBtnToken_ = detailButtonToken_ = 0;
}

void ReceiveHeroCard::Register() {
    using engine::AddField;
    using C = ReceiveHeroCard;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ReceiveHeroCard")) return;
    auto& type = registry.Register<C>("ReceiveHeroCard", engine::PhaseNone);
    AddField(type, "HeroIcon", &C::HeroIcon);
    AddField(type, "DetailBtn", &C::DetailBtn);
    AddField(type, "HeroName", &C::HeroName);
    AddField(type, "Stars", &C::Stars);
    AddField(type, "HeroIconBg", &C::HeroIconBg);
    AddField(type, "BottomBg", &C::BottomBg);
    AddField(type, "Frame", &C::Frame);
    AddField(type, "MaxAscensions", &C::MaxAscensions);
    AddField(type, "Ascensions", &C::Ascensions);
    AddField(type, "DetailButton", &C::DetailButton);
    AddField(type, "LevelText", &C::LevelText);
    AddField(type, "PowerNumText", &C::PowerNumText);
    AddField(type, "StarLists", &C::StarLists);
    AddField(type, "MonthHeroTip", &C::MonthHeroTip);
    AddField(type, "QualityEffect", &C::QualityEffect);
    AddField(type, "ColorTransform", &C::ColorTransform);
    AddField(type, "StarsContent", &C::StarsContent);
    AddField(type, "AscensionsContent", &C::AscensionsContent);
    AddField(type, "CardViewHelper", &C::CardViewHelper);
}

void ReceiveTroopCard::ReceiveTroopCardTemplateAsync(std::function<void(ReceiveTroopCard*)> callback) {
    ComponentTemplateAsync<ReceiveTroopCard>(_templateField, TemplatePath, std::move(callback));
}

// The id is kept even when the node has no card component, because OpenDetail depends on it alone.
void ReceiveTroopCard::SetData(const std::string& id) {
    _id = id;
    engine::Node* node = TroopCardView.Get();
    // Inside this class the plain name means the node field, so the component type needs the
    // leading ::.
    if (auto* card = node ? node->GetComponent<::TroopCardView>() : nullptr) card->SetData(id, TroopCardType::NoType, ElementEnum::None, nullptr, 0, {}, EditTeamPageModeEnum::Default);
}

// Looks the troop up at the moment of the tap, so nothing opens when the player's data no longer
// holds that instance. The detail page takes the design id, not the stored instance id.
void ReceiveTroopCard::OpenDetail() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const TroopData* troop = user ? user->GetTroopDataById(_id) : nullptr;
    if (!troop) return;
    ViewHelper::OpenTroopDetailPage(troop->BaseId, false, false, false, false);
}

void ReceiveTroopCard::OnEnable() {
    detailToken_ = Utility::AddButtonClickListener(DetailButton, [this] { OpenDetail(); });
}

// Zeroing the token after the removal leaves no stale listener id while the card is disabled.
void ReceiveTroopCard::OnDisable() {
    Utility::RemoveButtonClickListener(DetailButton, detailToken_);
    detailToken_ = 0;
}

void ReceiveTroopCard::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The name check lets Register be called again without adding the type twice.
    if (registry.Find("ReceiveTroopCard")) return;
    auto& type = registry.Register<ReceiveTroopCard>("ReceiveTroopCard", engine::PhaseNone);
    engine::AddField(type, "TroopCardView", &ReceiveTroopCard::TroopCardView);
    engine::AddField(type, "DetailButton", &ReceiveTroopCard::DetailButton);
}
