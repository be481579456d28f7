/*
 * Fills the rows of arena hero cards and answers the taps on them. For an own team, MyselfSetData
 * gathers the heroes and their equipment from the player's state and hands them to the row's
 * SetData; an opponent's data goes to that SetData directly. The row gives a card its own slot
 * plus the team's equipment, and the card looks the hero up in the hero table to choose between
 * the known and the unknown look. What the card stores there is what a later tap reads, so a tap
 * answers for the data set last.
 */
#include "features/arena/challenge/ArenaTeamItem.h"

#include <utility>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/CommonUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/HeroInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace arena_team_item {

// Compared as text with the hero's type. Such a hero gets no grow star label, and on an opponent's
// row no detail page.
constexpr const char* kSkillCard = "2";

// The action holds the image reference by value, because the sprite may arrive after the drawing
// call has returned.
HeroResourceConfig::SpriteAction PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
}

// An unset image ends the call before a sprite is requested. The callback writes through its own
// copy of the reference, not through the raw pointer taken here.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    engine::Image* target = image.Get();
    if (!target) return;
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        target);
}

// Gives null for an unset node as well as for a node without an image, so the caller has to test
// the result.
engine::Image* ImageOf(const engine::NodeRef& node) {
    engine::Node* n = node.Get();
    return n ? n->GetComponent<engine::Image>() : nullptr;
}

}  // namespace arena_team_item

using namespace arena_team_item;

// Pairs with OnDisable: the token kept here removes exactly this listener again. Without the
// removal, a card switched off and on once would handle one tap twice.
void ArenaTeamHeroCard::OnEnable() {
    if (engine::Button* button = ClickBtn.Get()) clickToken_ = button->onClick.AddListener([this] { ClickBtnClick(); });
}

void ArenaTeamHeroCard::OnDisable() {
    if (engine::Button* button = ClickBtn.Get()) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

// The members are stored before anything is drawn, since ShowKnownHero reads the hero from them.
void ArenaTeamHeroCard::SetData(std::shared_ptr<HeroInfo> heroInfo,
                                std::vector<std::shared_ptr<EquipmentData>> equipmentInfos, bool equipmentLock,
                                bool isOtherPlayer, GdsEnumArenaType arenaType) {
    _heroInfo = std::move(heroInfo);
    _equipmentInfos = std::move(equipmentInfos);
    _isLock = equipmentLock;
    _isOtherPlayer = isOtherPlayer;
    _arenaType = arenaType;
    const bool present = _heroInfo != nullptr;
    Utility::SetActive(InfoContent, present);
    Utility::SetActive(EmptyContent, !present);
    engine::Button* button = ClickBtn.Get();

    if (!present) {
        // The player's own empty slot opens the editor; an opponent's does nothing.
        if (button) button->interactable = !isOtherPlayer;
        Utility::SetActive(EquipmentPanel, false);
        // Clears the record of a hero shown earlier, so that ShownRecord and the tap do not refer
        // to a hero that has left the slot.
        _gdsHero = nullptr;
        return;
    }
    _gdsHero = OptionalRecord(GdsManager::IdHeroDictionary, _heroInfo->BaseId);
    // A hero without a record cannot be tapped on either side, unlike the player's own empty slot
    // above.
    if (button) button->interactable = _gdsHero != nullptr;
    if (_gdsHero)
        ShowKnownHero(*_gdsHero);
    else
        ShowUnknownHero();

    Utility::SetActive(EquipmentPanel, true);
    Utility::SetActive(EquipmentLock, equipmentLock);
    Utility::SetActive(EquipmentUnlock, !equipmentLock);
    if (!equipmentLock) {
        std::vector<PowerEquipment> powers;
        powers.reserve(_equipmentInfos.size());
        // Null entries are passed over because the conversion is a call on the piece itself.
        for (const auto& worn : _equipmentInfos)
            if (worn) powers.push_back(worn->ToPowerEquipment());
        Utility::SetTextContent(EquipmentPowerText, CommonUtils::GetEquipmentPower(_heroInfo->Id, powers));
    }
}

// Needs _heroInfo to be set; SetData calls this after its check for an empty slot. The ascension
// count goes to the normal and the SP row alike, and the switches at the end decide which of the
// two is seen.
void ArenaTeamHeroCard::ShowKnownHero(const GdsHero& hero) {
    const HeroInfo& info = *_heroInfo;
    Utility::ShowNodeCount(&MaxAscensions, hero.GetMaxAscend());
    Utility::ShowNodeCount(&Ascensions, info.Ascend);
    Utility::ShowNodeCount(&SpAscensions, info.Ascend);
    Utility::SetTextContent(LevelText, info.Level);
    LoadSprite(PortraitImg, hero.Avatar);
    if (BgImg) HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(hero.Element, PutOn(BgImg), BgImg.Get());
    if (BorderImg)
        HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(hero.Element, PutOn(BorderImg), BorderImg.Get());
    // Takes back the gray that ShowUnknownHero may have left on this border when the card showed
    // another hero.
    UiEffectHelper::SetImageGray(false, BorderImg.Get());

    // The last digit of the grow star is the step: 42 gives 2 and the label "+2", while 50 gives 0
    // and hides label and background.
    const int32_t step = info.GrowStar % 10;
    const bool showStep = step >= 1 && hero.HeroType != kSkillCard;
    if (engine::Text* text = GrowStarTimes.Get()) text->GetNode()->SetActive(showStep);
    Utility::SetActive(GrowStarBg, showStep);
    if (showStep) {
        Utility::SetTextContent(GrowStarTimes, base::Format("+{0}", {step}));
        // Elements run from 1; an element without a colour keeps the label's tint.
        const auto colour = static_cast<int64_t>(hero.Element) - 1;
        // The index is signed so that an element of 0 becomes -1 and fails the range test before
        // the cast to an unsigned type. Element 3 reads entry 2 and so needs at least three
        // colours.
        engine::Image* badge = ImageOf(GrowStarBg);
        if (badge && colour >= 0 && static_cast<size_t>(colour) < ShowGrowStarTimesColors.size())
            badge->color = ShowGrowStarTimesColors[static_cast<size_t>(colour)];
    }

    HeroCard::ShowTeamCardStars(hero, info.GrowStar, Stars, SpStars, "ArenaTeamHeroCard");
    if (::HeroTalentLevelView* talent = HeroTalentLevelView.Get()) talent->SetData(info.TalentLevel());

    // The two pairs exclude each other: an SP hero shows the SP stars and ascensions, any other
    // hero the normal ones.
    Utility::SetActive(SpStarsContent, hero.IsSpHero);
    Utility::SetActive(SpAscensionsContent, hero.IsSpHero);
    Utility::SetActive(StarsContent, !hero.IsSpHero);
    Utility::SetActive(AscensionsContent, !hero.IsSpHero);
}

void ArenaTeamHeroCard::ShowUnknownHero() {
    LoadSprite(PortraitImg, UnknownPortrait);
    LoadSprite(BorderImg, UnknownBorder);
    UiEffectHelper::SetImageGray(true, BorderImg.Get());
    Utility::SetTextContent(LevelText, std::string_view("??"));
    Utility::ShowNodeCount(&Ascensions, 0);
    // Hides the lit stars and leaves their frames as they are.
    for (const Common::Stars& slot : Stars) Utility::SetActive(slot.Star, false);
}

void ArenaTeamHeroCard::ClickBtnClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("ArenaTeamHeroCard: no UI manager; the tap opens nothing");
        return;
    }
    if (_isOtherPlayer) {
        // The button stays on for a skill card, whose record exists, so that case has to end here.
        // The other two tests cover a direct call, which does not pass through the button.
        if (!_heroInfo || !_gdsHero || _gdsHero->HeroType == kSkillCard) return;
        const HeroInfo& info = *_heroInfo;
        // The detail page takes a HeroData, which an opponent's card does not have, so a new one
        // is filled from the received record and the player's own heroes stay untouched.
        auto hero = std::make_shared<HeroData>();
        hero->Id = info.Id;
        hero->AscensionLevel = info.Ascend;
        hero->Level = info.Level;
        hero->SkillLevel = info.SkillLevel;
        hero->BaseId = info.BaseId;
        hero->GrowStar = info.GrowStar;
        auto param = std::make_shared<HeroDetailPageViewIps>(HeroDetailShowType::ObserveMode, std::string(), false);
        param->ShowObserveMode(hero, _equipmentInfos, _isLock);
        manager->ShowUi("HeroDetailPage", std::shared_ptr<UiViewParam>(std::move(param)));
        return;
    }
    // The team comes from the screen's shared selection and not from the row this card sits in;
    // with nothing selected the editor gets team "0".
    auto param = std::make_shared<EditTeamPageParam>(
        EditTeamPageModelView::GetEditTeamPageModeEnumByArenaType(_arenaType), std::nullopt, std::nullopt,
        ArenaChallengeView::SelectTeamId.value_or("0"), GdsEnumArenaType::None, 0, std::nullopt, false);
    manager->ShowUi("EditTeamPage", std::shared_ptr<UiViewParam>(std::move(param)));
}

// Stops at the shorter of the two lists. With one slot and five cards, the last four cards keep
// what they showed before, so a caller that wants them empty has to pass null slots.
void ArenaTeamItem::SetData(const std::vector<std::shared_ptr<HeroInfo>>& heroInfos,
                            const std::vector<std::shared_ptr<EquipmentData>>& equipmentInfos, bool equipmentLock,
                            bool isEnemy, GdsEnumArenaType arenaType) {
    for (size_t i = 0; i < heroInfos.size() && i < HeroCardList.size(); ++i)
        if (ArenaTeamHeroCard* card = HeroCardList[i].Get())
            card->SetData(heroInfos[i], equipmentInfos, equipmentLock, isEnemy, arenaType);
}

void ArenaTeamItem::MyselfSetData(const std::string& teamId, GdsEnumArenaType arenaType) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const Dict<TeamData>* teams = nullptr;
    // Without a player the set stays null and the row ends up with empty slots. The kind is
    // checked all the same, so an unsupported one throws even then.
    switch (arenaType) {
        case GdsEnumArenaType::Tournament:
            if (user) teams = &user->TournamentTeams();
            break;
        case GdsEnumArenaType::Senior:
            if (user) teams = &user->RankArenaTeams();
            break;
        case GdsEnumArenaType::Junior:
            // The junior set can be absent although there is a player, so it is tested before it
            // is dereferenced.
            if (user && user->Teams) teams = &*user->Teams;
            break;
        default:
            throw ArgumentOutOfRangeException("arenaType");
    }
    const TeamData* team = teams ? teams->get(teamId) : nullptr;
    std::vector<std::shared_ptr<HeroInfo>> slots;
    std::vector<std::shared_ptr<EquipmentData>> equipment;
    // Walking the fixed positions instead of the team's own entries gives five slots in a steady
    // order, however many heroes the team has.
    for (const std::string_view position : ArenaChallengeView::HeroKeyList) {
        const std::string* heroId = team ? team->Heroes.get(std::string(position)) : nullptr;
        HeroData* hero = heroId && user ? user->GetHeroDataByGuid(*heroId) : nullptr;
        if (!hero) {
            // The null keeps the place. Leaving it out would move the later heroes one card to the
            // left.
            slots.push_back(nullptr);
            continue;
        }
        auto info = std::make_shared<HeroInfo>(hero->BaseId, hero->AscensionLevel, hero->Level, hero->SkillLevel,
                                               hero->GrowStar, std::nullopt, -1, hero->Talent());
        // The id is not among the constructor's arguments, yet the card needs it to compute the
        // equipment power of this hero.
        info->Id = hero->Id;
        slots.push_back(std::move(info));
        // The pieces of all heroes go into one list without a mark of the slot they came from; the
        // hero's id sorts them out later.
        if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(hero->Id))
            for (const auto& [slot, item] : *worn) equipment.push_back(item);
    }
    // Locked is the answer when the player or the setting is missing. With an unlock condition, a
    // check result of 0 opens the system; a setting without a condition leaves it open.
    bool locked = true;
    const GdsEquipmentSetting* setting = OptionalRecord(GdsManager::IdEquipmentSettingDictionary, "0");
    if (user && setting && setting->UnlockEquipmentSystem)
        locked = setting->UnlockEquipmentSystem->Check(user.get(), nullptr) != 0;
    else if (user && setting)
        locked = false;
    SetData(slots, equipment, locked, false, arenaType);
}

void ArenaTeamHeroCard::RegisterType() {
    using engine::AddField;
    using C = ArenaTeamHeroCard;
    // The names are plain strings that the compiler does not tie to the members, so a misspelt or
    // outdated one still builds.
    auto& type = engine::ComponentRegistry::Instance().Register<C>("ArenaTeamHeroCard", engine::PhaseNone);
    AddField(type, "EmptyContent", &C::EmptyContent);
    AddField(type, "InfoContent", &C::InfoContent);
    AddField(type, "ClickBtn", &C::ClickBtn);
    AddField(type, "Stars", &C::Stars);
    AddField(type, "SpStars", &C::SpStars);
    AddField(type, "Ascensions", &C::Ascensions);
    AddField(type, "MaxAscensions", &C::MaxAscensions);
    AddField(type, "SpAscensions", &C::SpAscensions);
    AddField(type, "StarsContent", &C::StarsContent);
    AddField(type, "AscensionsContent", &C::AscensionsContent);
    AddField(type, "SpStarsContent", &C::SpStarsContent);
    AddField(type, "SpAscensionsContent", &C::SpAscensionsContent);
    AddField(type, "LevelText", &C::LevelText);
    AddField(type, "GrowStarTimes", &C::GrowStarTimes);
    AddField(type, "EquipmentPowerText", &C::EquipmentPowerText);
    AddField(type, "PortraitImg", &C::PortraitImg);
    AddField(type, "BgImg", &C::BgImg);
    AddField(type, "BorderImg", &C::BorderImg);
    AddField(type, "GrowStarBg", &C::GrowStarBg);
    AddField(type, "EquipmentPanel", &C::EquipmentPanel);
    AddField(type, "EquipmentLock", &C::EquipmentLock);
    AddField(type, "EquipmentUnlock", &C::EquipmentUnlock);
    AddField(type, "HeroTalentLevelView", &C::HeroTalentLevelView);
    AddField(type, "ShowGrowStarTimesColors", &C::ShowGrowStarTimesColors);
}

void ArenaTeamItem::RegisterType() {
    engine::AddField(engine::ComponentRegistry::Instance().Register<ArenaTeamItem>("ArenaTeamItem", engine::PhaseNone),
                     "HeroCardList", &ArenaTeamItem::HeroCardList);
}
