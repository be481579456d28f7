/*
 * Shows one team slot as a hero, an enemy or an empty place and decides what a tap on it opens.
 * Both SetData overloads store what they were given before drawing, because the star and equipment
 * helpers and the later tap read those members instead of arguments. An enemy that has a hero is
 * passed on to the hero overload; a monster is drawn by the enemy overload itself. Portrait,
 * background and frame arrive through callbacks after SetData has returned.
 */
#include "ui/cards/CommonTeamHeroCard.h"

#include <string>
#include <utility>

#include "foundation/PlinthUtils.h"
#include "foundation/game/CommonUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamPageModelView.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

constexpr const char* kSkillJade = "2";

// The callback holds its own copy of the image reference, so it does not depend on the argument
// still existing when the sprite arrives.
HeroResourceConfig::SpriteAction PutTeamCardSprite(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
}

// Converts the pieces to the form the power calculation takes. Null entries are dropped, so the
// result can be shorter than the input and its positions need not match.
std::vector<PowerEquipment> PowerPieces(const std::vector<std::shared_ptr<EquipmentData>>& equipment) {
    std::vector<PowerEquipment> pieces;
    pieces.reserve(equipment.size());
    for (const auto& piece : equipment)
        if (piece) pieces.push_back(piece->ToPowerEquipment());
    return pieces;
}

}  // namespace

void CommonTeamHeroCard::OnEnable() {
    // The token is needed in OnDisable to remove this listener; without that, repeated activation
    // would stack listeners and run the click several times.
    if (engine::Button* button = ClickBtn.Get()) clickToken_ = button->onClick.AddListener([this] { ClickBtnClick(); });
}

void CommonTeamHeroCard::OnDisable() {
    if (engine::Button* button = ClickBtn.Get()) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

// Two flags are needed because an empty slot may still be clickable. The equipment panel follows
// the content; whether it shows the lock or the power is settled later by ShowEquipment.
void CommonTeamHeroCard::ShowContent(bool present, bool clickable) {
    Utility::SetActive(InfoContent, present);
    Utility::SetActive(EmptyContent, !present);
    if (engine::Button* button = ClickBtn.Get()) button->interactable = clickable;
    Utility::SetActive(EquipmentPanel, present);
}

// Takes the base record so that heroes and monsters share one path. Each image is optional, and
// only an assigned one has its sprite requested.
void CommonTeamHeroCard::ShowArt(const GdsAbstractFighter& record) {
    if (engine::Image* portrait = PortraitImg.Get()) {
        engine::Ref<engine::Image> target = PortraitImg;
        GetSpriteUtil::GetSpriteAsync(
            record.Avatar,
            [target](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(target, sprite); },
            portrait);
    }
    if (BgImg)
        HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(record.Element, PutTeamCardSprite(BgImg), BgImg.Get());
    if (BorderImg)
        HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(record.Element, PutTeamCardSprite(BorderImg),
                                                             BorderImg.Get());
}

// Only a value of exactly 0 turns the portrait and frame grey; 1 keeps them coloured. The call is
// made in both cases so that a card reused for a living fighter loses its grey.
void CommonTeamHeroCard::ShowGray(int32_t leftHp) {
    UiEffectHelper::SetImageGray(leftHp == 0, PortraitImg.Get());
    UiEffectHelper::SetImageGray(leftHp == 0, BorderImg.Get());
}

// The power is computed from _equipmentDatas, so that member must be set before this call. While
// locked, no power is computed and the text keeps its last value.
void CommonTeamHeroCard::ShowEquipment(bool equipmentLock, const std::string& wearerId) {
    Utility::SetActive(EquipmentLock, equipmentLock);
    Utility::SetActive(EquipmentUnlock, !equipmentLock);
    if (!equipmentLock)
        Utility::SetTextContent(EquipmentPowerText,
                                CommonUtils::GetEquipmentPower(wearerId, PowerPieces(_equipmentDatas)));
}

void CommonTeamHeroCard::SetData(std::shared_ptr<HeroInfo> heroInfo,
                                 std::vector<std::shared_ptr<EquipmentData>> equipmentDatas, bool equipmentLock,
                                 bool isOtherPlayer) {
    // ClickBtnClick tests this flag first, so a card that last showed a monster would ignore taps
    // on its new hero if the flag stayed set.
    _isMonster = false;
    _isOtherPlayer = isOtherPlayer;
    _heroInfo = std::move(heroInfo);
    _equipmentDatas = std::move(equipmentDatas);
    const bool present = _heroInfo != nullptr;
    // The player's own empty slot stays clickable (it opens the editor); another player's does not.
    ShowContent(present, present || !isOtherPlayer);
    if (!present) {
        // Drops the previous hero's design so that a click on the empty slot cannot read it.
        _gdsHero = nullptr;
        return;
    }
    const HeroInfo& info = *_heroInfo;
    const GdsHero& hero = RequiredRecord(GdsManager::IdHeroDictionary, info.BaseId);
    // The card keeps a plain pointer into the hero table and does not own the record, so the table
    // entry has to outlive its use here.
    _gdsHero = &hero;

    Utility::ShowNodeCount(&MaxAscensions, hero.GetMaxAscend());
    // The count goes to both the ordinary and the special row; the IsSpHero switches at the end of
    // the method pick the visible one.
    Utility::ShowNodeCount(&Ascensions, info.Ascend);
    Utility::ShowNodeCount(&SpAscensions, info.Ascend);
    Utility::SetTextContent(LevelText, info.Level);
    ShowArt(hero);
    ShowGray(info.LeftHp);

    HeroCard::ShowGrowStarStep(hero, info.GrowStar, GrowStarTimes, GrowStarBg, ShowGrowStarTimesColors);

    // ShowHeroStars dereferences _gdsHero and _heroInfo unchecked, so it may only run after both
    // have been set and the empty slot has returned.
    ShowHeroStars();

    if (::HeroTalentLevelView* talent = HeroTalentLevelView.Get()) talent->SetData(info.TalentLevel());
    ShowEquipment(equipmentLock, info.Id);

    Utility::SetActive(SpStarsContent, hero.IsSpHero);
    Utility::SetActive(SpAscensionsContent, hero.IsSpHero);
    Utility::SetActive(StarsContent, !hero.IsSpHero);
    Utility::SetActive(AscensionsContent, !hero.IsSpHero);
}

void CommonTeamHeroCard::ShowHeroStars() {
    HeroCard::ShowTeamCardStars(*_gdsHero, _heroInfo->GrowStar, Stars, SpStars, "CommonTeamHeroCard");
}

void CommonTeamHeroCard::SetData(std::shared_ptr<EnemyInfo> enemyInfo,
                                 std::vector<std::shared_ptr<EquipmentData>> equipmentDatas, bool equipmentLock) {
    _isMonster = false;
    _enemyInfo = std::move(enemyInfo);
    _equipmentDatas = std::move(equipmentDatas);
    _isOtherPlayer = true;
    const bool present = _enemyInfo != nullptr;
    ShowContent(present, present);
    if (!present) return;
    const EnemyInfo& enemy = *_enemyInfo;
    if (const std::shared_ptr<HeroInfo>& hero = enemy.HeroInfo()) {
        // The hero overload greys the card by the hero's own LeftHp, so the enemy's health is
        // copied over first. This writes to the shared HeroInfo, and other holders of that object
        // see the new values too.
        hero->LeftHp = enemy.LeftHp;
        hero->MaxHp = enemy.MaxHp;
        // The list is moved out of the member into the by-value parameter, and the hero overload
        // moves it back into _equipmentDatas, so nothing is lost or copied. The overload also sets
        // _isOtherPlayer again, from the true passed here.
        SetData(hero, std::move(_equipmentDatas), equipmentLock, true);
        return;
    }
    const std::shared_ptr<MonsterInfo>& monster = enemy.MonsterInfo();
    if (!monster) {
        engine::Log::Error("CommonTeamHeroCard: an enemy with neither a hero nor a monster shows nothing");
        return;
    }
    _isMonster = true;
    // Clears what an earlier hero left behind, so that the members describe the monster alone.
    _heroInfo = nullptr;
    _gdsHero = nullptr;
    const GdsMonster& record = RequiredRecord(GdsManager::IdMonsterDictionary, monster->Id());
    _gdsMonster = &record;
    Utility::ShowNodeCount(&MaxAscensions, 0);
    Utility::ShowNodeCount(&Ascensions, 0);
    Utility::SetTextContent(LevelText, monster->Level());
    ShowArt(record);
    // Health is read from the enemy, which carries it for monsters as well as heroes.
    ShowGray(enemy.LeftHp);
    HeroCard::HideGrowStarStep(GrowStarTimes, GrowStarBg);
    // Only the empty stars go: the filled stars and the special row stay as they were.
    for (const Common::Stars& slot : Stars) Utility::SetActive(slot.Star, false);
    if (::HeroTalentLevelView* talent = HeroTalentLevelView.Get()) talent->SetData(monster->TalentLevel());
    ShowEquipment(equipmentLock, monster->OnlyId());
}

// A tap has one of four results: nothing for a monster, the observe page for another player's
// hero, the hero page for a closed defence team, or the team editor. The team page's static fields
// are read at the moment of the tap, so the editor opens for the mode, arena and team selected
// then, not those at SetData.
void CommonTeamHeroCard::ClickBtnClick() {
    if (_isMonster) return;
    UiManager* manager = UiManager::Instance();
    if (_isOtherPlayer) {
        if (!_heroInfo || !_gdsHero || _gdsHero->HeroType == kSkillJade) return;
        const HeroInfo& info = *_heroInfo;
        // The detail page takes a HeroData, while the card holds the network record, so a
        // temporary HeroData is filled with the fields that describe the hero's growth.
        auto record = std::make_shared<HeroData>();
        record->Id = info.Id;
        record->BaseId = info.BaseId;
        record->AscensionLevel = info.Ascend;
        record->Level = info.Level;
        record->SkillLevel = info.SkillLevel;
        record->GrowStar = info.GrowStar;
        record->SetTalent(info.Talent);
        auto param = std::make_shared<HeroDetailPageViewIps>(HeroDetailShowType::ObserveMode, std::string(), false);
        param->ShowObserveMode(record, _equipmentDatas, false);
        if (!manager) {
            engine::Log::Error("CommonTeamHeroCard: no UI manager; HeroDetailPage is not opened");
            return;
        }
        manager->ShowUi("HeroDetailPage", std::shared_ptr<UiViewParam>(std::move(param)));
        return;
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // All conditions must hold, and the time test is strict: with a start of 1000 the team can
    // still be edited at 1000 and is closed from 1001. Without user data the check fails and the
    // editor opens.
    const bool defenceClosed = CommonTeamPageModelView::ArenaType == GdsEnumArenaType::Tournament &&
                               CommonTeamPageModelView::TeamPageModeEnum == EditTeamPageModeEnum::ArenaDefenceTeam &&
                               user && user->TournamentFightStartTime < UserDataUpdateManager::Time;
    if (defenceClosed) {
        // Once the tournament's fights have started the defence team is not edited from its cards; an empty
        // slot has no hero to show.
        if (_heroInfo) ViewHelper::OpenHeroDetailPage(std::nullopt, _heroInfo->Id, std::string());
        return;
    }
    // Checked only here because the closed-defence branch above does not use the manager.
    if (!manager) {
        engine::Log::Error("CommonTeamHeroCard: no UI manager; EditTeamPage is not opened");
        return;
    }
    const std::optional<std::string>& teamId = CommonTeamPageModelView::SelectTeamId;
    // With no team selected the editor is given the id "0".
    auto param = std::make_shared<EditTeamPageParam>(CommonTeamPageModelView::TeamPageModeEnum, std::nullopt,
                                                     std::nullopt, teamId.value_or("0"),
                                                     CommonTeamPageModelView::ArenaType, 0, std::nullopt, false);
    manager->ShowUi("EditTeamPage", std::shared_ptr<UiViewParam>(std::move(param)));
}
