/*
 * Shows a player's profile with name, ranks, displayed team, alliance and achievements, and lets
 * the viewer kick a member of the same alliance or change that member's position. SetData sends
 * the request and shows the start panel; Received stores the answer in _record and calls Draw,
 * which relies on that record being set. A chosen change is held in _changeValue and handed to a
 * confirmation view, so this popup does not carry it out itself. The events that bring the answer
 * and the chosen position are listened to between AfterBaseOnEnable and BeforeBaseOnDisable.
 */
#include "features/alliance/screens/PlayerInfoPopupView.h"

#include <algorithm>
#include <exception>

#include "base/NumberParse.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceChangeJurisdictionConfirmPopupView.h"
#include "features/alliance/screens/AlliancePositionFloatView.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/PlayerInfoRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;
using L = ViewRespondListener;

namespace {

// The viewer's app version; empty without a running engine.
std::string AppVersion() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetApplication().Version() : std::string();
}

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// "cfg_stage_progress" of a stage's province and stage; none for a stage no season lists.
std::optional<std::string> StageProgress(const std::string& stageId) {
    // An empty id reads as province 1, stage 1. A caller that wants no row for an empty id has to
    // test for it first, as AchievementInfo does for the hard progress.
    if (stageId.empty()) return I18N::GetString("cfg_stage_progress", {1, 1});
    const SeasonProvinceStageInfo* info = UserData::GetSeasonProvinceStageInfo(stageId);
    // An id without a position yields no text, which makes AchievementInfo leave the row out; a
    // stage found at province 3, stage 12 passes {3, 12}.
    if (!info) {
        engine::Log::Error("PlayerInfoPopupView: no campaign position for stage \"" + stageId + "\"");
        return std::nullopt;
    }
    return I18N::GetString("cfg_stage_progress", {info->Province, info->Stage});
}

}  // namespace

void PlayerInfoPopupView::SetData(const std::any& param) {
    const std::shared_ptr<ViewParam> record = UiViewParam::ParamAs<ViewParam>(param);
    // A parameter of another type leaves the popup as it is and sends no request.
    if (!record) return;
    _playerId = record->PlayerId;
    // The name comes from the opener and not from the answer; it is the one passed on to the
    // confirmation view.
    _playerName = record->PlayerName;
    _arenaId = record->ArenaId;
    _shownTeamId = record->SpecialTeamId;
    _shownTeamType = record->SpecialTeamType;
    // The previous player's record is dropped before the new request. Until the answer arrives,
    // ShownPosition gives NoAlliance and Confirm just closes the popup.
    _record = nullptr;
    const bool isArena = !_arenaId.empty();
    const bool isOtherTeam = _shownTeamType != GdsEnumSpecialTeamType::None;
    // The arena goes before the special team type: with an arena id set, the type has no effect on
    // the title. An id such as "12" starts with "1" and takes the ranked arena title, while "2"
    // takes the plain defence title.
    const char* title = isArena       ? (_arenaId.starts_with("1") ? "ui_rank_arena_defense_team" : "ui_defense_team")
                        : isOtherTeam ? "ce_event_team_name"
                                      : "ui_default_display_team";
    Utility::SetTextContent(TeamTitleText, I18N::GetString(title));
    // The arena id and the special team's type and id go along with the player id, so the request
    // names the same team that the title above was chosen for.
    std::make_shared<UserShowPlayerCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, _playerId, _arenaId,
                                            _shownTeamType, _shownTeamId)
        ->Execute();
    Utility::SetActive(StartPanel, true);
    Utility::SetActive(InfoPanel, false);
    Utility::SetTextContent(VersionText, std::string_view());
}

void PlayerInfoPopupView::Received(const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& record) {
    Utility::SetActive(StartPanel, false);
    _record = record;
    // A null answer ends the wait but leaves the info panel hidden, and _record stays null for the
    // click handlers, which test for it.
    if (!record) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // When the version check is on and the viewer's app is older than the client version in the
    // record, the popup closes and the version dialog takes its place. A viewer on 1.2.0 looking
    // at a record from 1.3.0 ends here, before anything is drawn.
    if (user && user->ArenaVersionCheck() &&
        Foundation::Utility::VersionCompare(AppVersion(), record->ClientVersion) ==
            Foundation::VersionCompareResult::LessThan) {
        CloseMethod();
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(VersionDialogName, record->ClientVersion);
        return;
    }
    // Starts from the position the player already holds, which Confirm treats as no change.
    _changeValue = ShownPosition();
    Utility::SetActive(InfoPanel, true);
    Draw();
}

// The shown player's position as a number. No record, an empty id and an id that is not a number
// all come out as NoAlliance, so callers need a single test; just the last case is logged.
int32_t PlayerInfoPopupView::ShownPosition() const {
    if (!_record || _record->PlayerPosId.empty()) return NoAlliance;
    const std::optional<int32_t> position = base::TryParseInt32(_record->PlayerPosId);
    if (!position) {
        engine::Log::Error("PlayerInfoPopupView: position \"" + _record->PlayerPosId + "\" is not a number");
        return NoAlliance;
    }
    return *position;
}

// The viewer's own position, read from the alliance mirror and not from the answer. It is empty
// when the user, the alliance or the member entry is missing, or when the id is not a number, and
// callers then offer no position change.
std::optional<int32_t> PlayerInfoPopupView::ViewerPosition() const {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!user || !alliance) return std::nullopt;
    // The lookup returns a pointer to a shared pointer, so a missing entry and an entry holding
    // null are tested separately.
    const std::shared_ptr<MemberData>* member = alliance->AllianceMemberData.get(user->Id);
    if (!member || !*member) return std::nullopt;
    return base::TryParseInt32((*member)->PlayerPosId);
}

void PlayerInfoPopupView::Draw() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const ShowPlayerInfoReturnDataUserData& record = *_record;
    // Must live as long as info, which refers to it when the answer has no player part.
    const PlayerInfoUserData empty;
    const PlayerInfoUserData& info = record.PlayerInfo ? *record.PlayerInfo : empty;
    Utility::SetTextContent(NameText, info.Name);
    if (PlayerAvatarUi* avatar = Avatar.Get()) avatar->SetPlayerAvatarData(info.Avatar, info.Lv);
    Utility::SetTextContent(RankText, info.Rank);
    Utility::SetTextContent(LaurelText, info.ArenaLaurel);
    if (const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, info.KingdomId))
        Utility::SetTextContent(KingdomText, I18N::GetString(kingdom->DisplayName));

    // Whether the ranked arena block appears depends on the viewer and not on the shown player:
    // the arena must be viewable and not closed, and its unlock cost must be absent or check out
    // with 0 against the viewer's data.
    bool rankedArena = false;
    if (user && user->RankArenaCanView() && user->RankArenaOpenType() != GdsEnumOpenType::Closed && user->RankArenaId)
        if (const GdsRankingArena* arena = OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId))
            rankedArena = !arena->UnlockCost || arena->UnlockCost->Check(user.get(), nullptr) == 0;
    Utility::SetActive(RankArenaBlock, rankedArena);
    if (rankedArena) {
        Utility::SetTextContent(ScoreText, record.Score);
        const GdsArenaRank* rank = OptionalRecord(GdsManager::IdArenaRankDictionary, record.ArenaRank);
        Utility::SetTextContent(RankNameText, rank ? I18N::GetString(rank->DisplayName) : std::string());
    }

    // A login later than the last logout means the player is still online: login 200 and logout
    // 150 give -50. Equal times count as offline.
    const bool online = info.LastLogoutTime - info.LastLoginTime < 0;
    Utility::SetActive(OnlineMark, online);
    if (engine::Text* text = OnlineText.Get()) text->GetNode()->SetActive(!online);
    // The elapsed time uses the server's clock, as the logout time is subtracted from the server
    // time stamp and not from the device's time.
    if (!online) Utility::SetTextContent(OnlineText, AllianceSettingsText::SeenAgo(Foundation::Utility::GetServerTimeStamp() - info.LastLogoutTime));

    // Empty dictionaries for the parts an answer may lack. They are locals of this method because
    // the references below may point to them until it ends.
    const Dict<std::shared_ptr<HeroData>> noHeroes;
    const Dict<std::shared_ptr<TroopData>> noTroops;
    const Dict<std::shared_ptr<EquipmentData>> noEquipment;
    const auto& heroes = record.Heroes ? *record.Heroes : noHeroes;
    const auto& troops = record.Troops ? *record.Troops : noTroops;
    const auto& equipment = record.Equipments ? *record.Equipments : noEquipment;
    // One hero without a design record is enough to give up on the total, even if that hero is in
    // no slot, because the whole dictionary is checked.
    bool known = true;
    for (const auto& [id, hero] : heroes)
        if (!hero || !OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId)) known = false;
    std::string power = "????";
    if (known && record.Team) {
        try {
            power = std::to_string(UserData::GetTeamPower(*record.Team, heroes, troops, equipment));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("PlayerInfoPopupView: the team's power cannot be read: ") + e.what());
        }
    }
    Utility::SetTextContent(TeamPowerText, power);

    // The cards take a list, so the dictionary is flattened once. Each card receives the full list
    // and passes it on with its own hero's id when it asks for the equipment power.
    std::vector<std::shared_ptr<EquipmentData>> equipmentList;
    for (const auto& [id, item] : equipment) equipmentList.push_back(item);
    for (size_t i = 0; i < SlotCards.size(); ++i) {
        PlayerInfoHeroAndTroopItemCard* card = SlotCards[i].Get();
        if (!card) continue;
        // Slots are keyed by their index as text: card 2 looks up "2" in the team's heroes, then
        // uses the id found there to get the hero from the record.
        const std::string slot = std::to_string(i);
        const std::string* heroId = record.Team ? record.Team->Heroes.get(slot) : nullptr;
        const std::shared_ptr<HeroData>* hero = heroId && !heroId->empty() ? heroes.get(*heroId) : nullptr;
        card->GetNode()->SetActive(hero != nullptr);
        // Past this point record.Team is known to be set, since a hero can be found just through
        // it; the troop lookup below relies on that.
        if (!hero) continue;
        const std::string* troopId = record.Team->Troops.get(slot);
        const std::shared_ptr<TroopData>* troop = troopId ? troops.get(*troopId) : nullptr;
        // This overload takes no click action, so clicks on the card open the hero's or troop's
        // details, with this popup's name as the view they came from. A slot without a troop
        // passes null.
        card->SetData(Name, *hero, troop ? *troop : nullptr, &equipmentList, info.EquipSlotsLock);
    }

    DrawAlliance();
    DrawPositionButtons();
    DrawAchievements();
}

void PlayerInfoPopupView::DrawAlliance() {
    const ShowPlayerInfoReturnDataUserData& record = *_record;
    // Both the alliance part and a readable position are required, so a player whose position id
    // is empty is shown as having no alliance.
    const bool shown = record.AllianceInfo && ShownPosition() != NoAlliance;
    Utility::SetActive(AllianceBlock, shown);
    Utility::SetActive(NoAllianceText, !shown);
    if (!shown) return;
    Utility::SetTextContent(AllianceNameText, record.AllianceInfo->AllianceName);
    Utility::SetTextContent(PositionText, AllianceSettingsText::PositionName(record.PlayerPosId));
    const int64_t joined = Foundation::Utility::GetServerTimeStamp() - (record.PlayerInfo ? record.PlayerInfo->JoinAllianceTime : 0);
    Utility::SetTextContent(JoinedText, AllianceSettingsText::SeenAgo(joined, false));
    AllianceSettingsText::SetSprite(FlagImage, AllianceSettingsText::FlagSprite(record.AllianceInfo->Flag), this);
    AllianceSettingsText::SetSprite(IconImage, AllianceSettingsText::IconSprite(record.AllianceInfo->Icon), this);
}

// Whether a viewer at position a may act on a player at position v. Lower numbers rank higher: 0
// and 1 may act on any larger number, so (1, 2) passes and (1, 1) does not. Position 2 is limited
// to 6 and 7, so (2, 5) is refused, and from 3 on nothing is allowed.
bool PlayerInfoPopupView::Permit(int32_t a, int32_t v) {
    if (a == 0 || a == 1) return a < v;
    if (a == 2) return v == 6 || v == 7;
    return false;
}

// The positions a viewer at position a may hand out. Only 0 can offer 0 itself, and 1 offers just
// those below its own. An empty list makes AppointClick do nothing.
std::vector<int32_t> PlayerInfoPopupView::OfferedPositions(int32_t a) {
    switch (a) {
        case 0:
            return {0, 1, 2, 3, 4, 5, 6};
        case 1:
            return {2, 3, 4, 5, 6};
        case 2:
            return {6};
        default:
            return {};
    }
}

// How many members may hold a position at once. PositionChosen asks this for 1 to 6 alone, after
// it has dealt with 0, MemberPosition and values outside that range.
int32_t PlayerInfoPopupView::Capacity(int32_t position) {
    if (position == 1) return 2;
    if (position >= 2 && position <= 5) return 1;
    if (position == 6) return 30;
    return 0;
}

void PlayerInfoPopupView::DrawPositionButtons() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::optional<int32_t> a = ViewerPosition();
    bool shown = false;
    // The buttons need a viewer in the same alliance as the shown player, who must be someone
    // else. The test for an empty id matters, because two empty ids would otherwise compare as the
    // same alliance.
    if (user && !user->AllianceId.empty() && _record->AllianceInfo &&
        _record->AllianceInfo->AllianceId == user->AllianceId && _playerId != user->Id && a) {
        const int32_t v = ShownPosition();
        shown = Permit(*a, v) && *a < 3;
        // The same button appoints a plain member and dismisses a holder of another position;
        // AppointClick makes the same distinction.
        Utility::SetTextContent(AppointText, I18N::GetString(v == MemberPosition ? "ui_appointment" : "ui_dismiss"));
    }
    if (engine::Button* kick = KickButton.Get()) kick->GetNode()->SetActive(shown);
    if (engine::Button* appoint = AppointButton.Get()) appoint->GetNode()->SetActive(shown);
}

// Builds the title and value of one achievement row from its key. An unknown key, a value that is
// not available and an empty text all give no row, while a missing label just leaves the title
// empty.
std::optional<std::pair<std::string, std::string>> PlayerInfoPopupView::AchievementInfo(const std::string& key) const {
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Achievement* achievements = setting && setting->Player ? setting->Player->Achievement.get() : nullptr;
    const std::string* label = achievements ? achievements->AchievementDictionary.get(key) : nullptr;
    const std::string title = label ? I18N::GetString(*label) : std::string();
    const PlayerInfoUserData empty;
    const PlayerInfoUserData& info = _record && _record->PlayerInfo ? *_record->PlayerInfo : empty;
    std::optional<std::string> value;
    if (key == "trial_tower_floor") {
        // Level 0 gives no row here, unlike the stronghold, challenge and combo values, which are
        // shown even at 0.
        if (info.TrainTowerLevel > 0) value = std::to_string(info.TrainTowerLevel);
    } else if (key == "season_one_progress") {
        value = StageProgress(info.SeasonOneProgress);
    } else if (key == "season_one_hard_progress") {
        // This key takes its stage from SeasonTwoProgress. The empty test keeps StageProgress from
        // turning a missing id into province 1, stage 1.
        if (!info.SeasonTwoProgress.empty()) value = StageProgress(info.SeasonTwoProgress);
    } else if (key == "stronghold_level") {
        value = std::to_string(info.StrongHoldLevel);
    } else if (key == "challenge_battle_level") {
        value = std::to_string(info.ChallengeBattleLevel);
    } else if (key == "highest_combo") {
        value = std::to_string(info.ComboHighest);
    } else if (key == "strongest_hero") {
        if (const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, info.HighestPowerHeroId))
            value = I18N::GetString(hero->DisplayName);
    }
    if (!value || value->empty()) return std::nullopt;
    return std::pair{title, *value};
}

void PlayerInfoPopupView::DrawAchievements() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Achievement* achievements = setting && setting->Player ? setting->Player->Achievement.get() : nullptr;
    std::vector<std::pair<std::string, std::string>> rows;
    // The settings decide which achievements are tried, and the rows come in the order the
    // dictionary is walked.
    if (achievements)
        for (const auto& [key, label] : achievements->AchievementDictionary)
            if (auto row = AchievementInfo(key)) rows.push_back(std::move(*row));
    // Runs with an empty list as well, so a redraw also covers a player with nothing to show.
    RefreshItemList<PlayerAchievementItemCard, std::pair<std::string, std::string>>(
        _achievements, &rows, AchievementTemplate.Get(),
        [](PlayerAchievementItemCard* card, const std::pair<std::string, std::string>& row) { card->SetData(row); },
        AchievementParent.Get());
}

void PlayerInfoPopupView::KickClick() {
    // KickValue travels the same way as a position, so kicking goes through the checks in Confirm
    // and the same confirmation view.
    _changeValue = KickValue;
    Confirm();
}

void PlayerInfoPopupView::AppointClick() {
    const std::optional<int32_t> a = ViewerPosition();
    // Goes back to the current position, so that a value left by an earlier kick click does not
    // linger while the viewer is choosing.
    _changeValue = ShownPosition();
    if (!a) return;
    const std::vector<int32_t> offered = OfferedPositions(*a);
    if (offered.empty()) return;
    if (ShownPosition() == MemberPosition) {
        // The callback gets copies of the button reference and the list and does not capture this,
        // so it does not depend on the popup when the float window opens. The choice comes back
        // through AlliancePositionChange to PositionChosen.
        engine::Ref<engine::Button> anchor = KickButton;
        ViewHelper::ShowNormalFloatWindow(FloatViewType::AlliancePositionChange, [anchor, offered](FloatView* view) {
            if (!view) return;
            view->NotSetData(anchor.Get() ? anchor.Get()->GetNode() : nullptr, FloatViewAlignmentType::BottomMiddle, 0,
                             0);
            if (auto* positions = view->GetNode()->GetComponent<AlliancePositionFloatView>())
                positions->SetData(offered);
        });
        return;
    }
    // A player above plain member is not offered a list: the confirmation opens at once with
    // MemberPosition as the new position.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(ConfirmViewName,
                        AllianceChangeJurisdictionConfirmPopupView::Param{_playerId, _playerName, MemberPosition});
}

void PlayerInfoPopupView::PositionChosen(int32_t p) {
    // Choosing the position already held changes nothing and closes the popup, as does a choice
    // made while there is no record or no position.
    if (!_record || _record->PlayerPosId.empty() || p == ShownPosition()) {
        CloseMethod();
        return;
    }
    const std::optional<int32_t> a = ViewerPosition();
    if (p == 0) {
        // Position 0 can be given away just by its holder; other viewers get the notice and the
        // popup stays open.
        if (a && *a == 0) {
            _changeValue = 0;
            Confirm();
        } else {
            Tip("ui_beyond_your_authority");
        }
        return;
    }
    // Handled before the range and capacity checks, so going back to plain member does not need a
    // free place.
    if (p == MemberPosition) {
        _changeValue = MemberPosition;
        Confirm();
        return;
    }
    if (p < 1 || p > 6) {
        Tip("ui_beyond_your_authority");
        return;
    }
    int32_t holders = 0;
    if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
        for (const auto& [id, member] : alliance->AllianceMemberData)
            if (member && member->PlayerPosId == std::to_string(p)) ++holders;
    // With one holder of position 1 the test is 1 < 2 and the change goes on; with two it is 2 < 2
    // and the viewer is told that the position is full.
    if (holders < Capacity(p)) {
        _changeValue = p;
        Confirm();
    } else {
        Tip("ui_position_is_full");
    }
}

void PlayerInfoPopupView::Confirm() {
    // The last stop before the confirmation view: without a record or position, or with
    // _changeValue still at the current position, the popup closes instead.
    if (!_record || _record->PlayerPosId.empty() || _changeValue == ShownPosition()) {
        CloseMethod();
        return;
    }
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(ConfirmViewName,
                        AllianceChangeJurisdictionConfirmPopupView::Param{_playerId, _playerName, _changeValue});
}

void PlayerInfoPopupView::AllianceDetailsClick() {
    if (_record && _record->AllianceInfo)
        ViewHelper::ShowAllianceInfoPopupView(_record->AllianceInfo->AllianceId, true, false, 0);
}

void PlayerInfoPopupView::AfterBaseOnEnable() {
    // Cleared before adding, so that this view's handler is the one listener and repeated enabling
    // does not make Received run twice for one answer. Handlers other code had added to this event
    // are dropped too.
    L::AllianceShowPlayerInfoEvent.Clear();
    L::AllianceShowPlayerInfoEvent.Add(
        [this](const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& record) { Received(record); });
    _tokens.emplace_back(AllianceDetailsButton,
                         Utility::AddButtonClickListener(AllianceDetailsButton, [this] { AllianceDetailsClick(); }));
    _tokens.emplace_back(KickButton, Utility::AddButtonClickListener(KickButton, [this] { KickClick(); }));
    _tokens.emplace_back(AppointButton, Utility::AddButtonClickListener(AppointButton, [this] { AppointClick(); }));
    // Kept in a member so the subscription lasts while the view is enabled and can be released in
    // BeforeBaseOnDisable.
    _positionSubscription = std::make_shared<Event<int32_t>::Subscription>(
        AlliancePositionFloatView::AlliancePositionChange.Subscribe([this](int32_t p) { PositionChosen(p); }));
}

void PlayerInfoPopupView::BeforeBaseOnDisable() {
    // The handlers capture this, so both events and the buttons are let go before the view is
    // disabled; an answer that arrives later then no longer reaches Received.
    L::AllianceShowPlayerInfoEvent.Clear();
    for (auto& [button, token] : _tokens) Utility::RemoveButtonClickListener(button, token);
    _tokens.clear();
    _positionSubscription.reset();
}

void PlayerInfoPopupView::RegisterType() {
    using engine::AddField;
    using V = PlayerInfoPopupView;
    // Registers the screen under Name and its widgets under the strings below, which have to be
    // kept in step with the members by hand.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "StartPanel", &V::StartPanel);
    AddField(type, "InfoPanel", &V::InfoPanel);
    AddField(type, "VersionText", &V::VersionText);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "Avatar", &V::Avatar);
    AddField(type, "RankText", &V::RankText);
    AddField(type, "LaurelText", &V::LaurelText);
    AddField(type, "KingdomText", &V::KingdomText);
    AddField(type, "RankArenaBlock", &V::RankArenaBlock);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "RankNameText", &V::RankNameText);
    AddField(type, "OnlineMark", &V::OnlineMark);
    AddField(type, "OnlineText", &V::OnlineText);
    AddField(type, "TeamTitleText", &V::TeamTitleText);
    AddField(type, "TeamPowerText", &V::TeamPowerText);
    AddField(type, "SlotCards", &V::SlotCards);
    AddField(type, "AllianceBlock", &V::AllianceBlock);
    AddField(type, "NoAllianceText", &V::NoAllianceText);
    AddField(type, "AllianceNameText", &V::AllianceNameText);
    AddField(type, "PositionText", &V::PositionText);
    AddField(type, "JoinedText", &V::JoinedText);
    AddField(type, "FlagImage", &V::FlagImage);
    AddField(type, "IconImage", &V::IconImage);
    AddField(type, "KickButton", &V::KickButton);
    AddField(type, "AppointButton", &V::AppointButton);
    AddField(type, "AppointText", &V::AppointText);
    AddField(type, "AllianceDetailsButton", &V::AllianceDetailsButton);
    AddField(type, "AchievementParent", &V::AchievementParent);
    AddField(type, "AchievementTemplate", &V::AchievementTemplate);
}
