/*
 * Runs the screen shown before an arena fight, for the Junior, Senior and Tournament kinds.
 * SetData fills the model, and Refresh then draws both sides and settles SelectTeamId, which the
 * power text, the paging and the team editor share. Scrolling comes back through a shared index
 * event to ScrollTeam, which moves SelectTeamId to the row now in view. The fight button goes
 * through the checks of its kind to ConfirmFight, whose routine loads the battle resources, sends
 * the begin command, waits for the response and only then switches to the battle. Event handlers
 * are attached on enable and must be detached on disable, because some of them hold a plain
 * pointer to the screen.
 */
#include "features/arena/challenge/ArenaChallengeView.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/arena/challenge/ArenaTeamItem.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/RoutineUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsDefenderFormationSetting.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandChangeInfo.h"
#include "net/CommonData.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/RecordJson.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/NewArpManager.h"
#include "ui/cards/CommonTeamPage.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

namespace arena_challenge_view {

constexpr const char* kEmptyTeamTip = "ui_defense_team_empty_title";
constexpr const char* kNoAlliance = "not_join_alliance";
constexpr const char* kUnranked = "ui_unranked";
constexpr const char* kTournamentCup = "Arena/Sprites/TournamentScore";
constexpr const char* kArenaCup = "Common/Sprites/ArenaCup";
// Used both to open the page and to look for it on the UI stack, so the two uses in
// StartFightRoutine must keep the same name.
constexpr const char* kBattlePage = "BattleUiPage";

void Tip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// Heroes maps a slot to a hero id, and a slot with an empty id counts as free. A team with slots
// {"1": "", "2": "h7"} has a hero; one with no slots, or only free ones, has none.
bool HasHero(const TeamData& team) {
    return std::ranges::any_of(team.Heroes, [](const auto& slot) { return !slot.second.empty(); });
}

// Switches the node that holds the text, so that whatever else sits in the same row disappears
// with the value. An unset text or one without a parent is skipped.
void SetParentActive(const engine::Ref<engine::Text>& text, bool active) {
    engine::Text* widget = text.Get();
    if (engine::Node* parent = widget ? widget->GetNode()->Parent() : nullptr) parent->SetActive(active);
}

// The sprite arrives later, so the callback keeps the Ref and not the plain pointer, which could
// outlive the image.
void SetSprite(const engine::Ref<engine::Image>& image, const char* path) {
    engine::Image* target = image.Get();
    if (!target) return;
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        target);
}

// Ranks count from zero and -1 stands for no rank: 0 gives "1", 41 gives "42", -1 gives the
// unranked text. The value is widened before 1 is added, so the largest int32_t does not overflow.
std::string RankText(int32_t rank) {
    return rank == -1 ? I18N::GetString(kUnranked) : std::to_string(static_cast<int64_t>(rank) + 1);
}

// An id without a record gives an empty text, so the tier label goes blank instead of failing the
// refresh.
std::string TierName(const std::string& rankId) {
    const GdsArenaRank* rank = OptionalRecord(GdsManager::IdArenaRankDictionary, rankId);
    return rank ? I18N::GetString(rank->DisplayName) : std::string();
}

}  // namespace arena_challenge_view

using namespace arena_challenge_view;

// ---- Parameter and refresh.

void ArenaChallengeView::SetData(const std::any& param) {
    const std::shared_ptr<ArenaChallengeViewParam> p = UiViewParam::ParamAs<ArenaChallengeViewParam>(param);
    // A parameter of another type leaves the fields and the model as they were.
    if (!p) return;
    _isRevenge = p->IsRevenge;
    _recordId = p->RecordId;
    _winChange = p->WinChange;
    _loseChange = p->LoseChange;
    ModelView().SetData({p->ArenaPlayerDetailInfo, p->ArenaType, p->WinLaurel, p->LoseLaurel, p->ClientVersion});
}

// The position of a key in this list is also its page number, for ScrollTeam as well as
// ShowOwnRows. The result is a reference; for Junior it is KeyList itself, whose content changes
// whenever ShowOwnRows runs.
const std::vector<std::string>& ArenaChallengeView::RowKeys() {
    return ModelView().ArenaType == GdsEnumArenaType::Junior ? KeyList : RankArenaTeamKeyList;
}

// Gives the player's own teams for the current kind. The pointer leads into the UserData object
// and owns nothing, so it must not be kept after that object is replaced. Null means no user, a
// Junior player without Teams, or a kind not listed here.
const Dict<TeamData>* ArenaChallengeView::KindTeams() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return nullptr;
    switch (ModelView().ArenaType) {
        case GdsEnumArenaType::Junior:
            return user->Teams ? &*user->Teams : nullptr;
        case GdsEnumArenaType::Senior:
            return &user->RankArenaTeams();
        case GdsEnumArenaType::Tournament:
            return &user->TournamentTeams();
        default:
            return nullptr;
    }
}

// Null stands for a missing dictionary as well as a missing team, so callers need a single test.
const TeamData* ArenaChallengeView::KindTeam(const std::string& teamId) {
    const Dict<TeamData>* teams = KindTeams();
    return teams ? teams->get(teamId) : nullptr;
}

void ArenaChallengeView::ShowPower() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const Dict<TeamData>* teams = KindTeams();
    int32_t power = 0;
    // With nothing selected, or an id that is not among the teams of this kind, the lookup is
    // skipped and the text shows 0.
    if (user && teams && SelectTeamId && teams->contains(*SelectTeamId)) {
        try {
            power = user->GetTeamPower(*teams, *SelectTeamId);
        } catch (const std::exception& e) {
            // A team naming a hero or troop the player's state lacks shows no power rather than failing the screen.
            engine::Log::Error("ArenaChallengeView: team " + *SelectTeamId + " has no power: " + e.what());
        }
    }
    Utility::SetTextContent(MyPower, power);
}

// Redraws the whole screen from the model and the user data. The order counts: the switch in step
// 4 settles SelectTeamId, which ShowPower and ShowOwnRows read afterwards. Without a user or an
// opponent nothing is touched, and later helpers rely on this check when they dereference
// PlayerDetailInfo.
void ArenaChallengeView::Refresh() {
    ArenaChallengeModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const ArenaPlayerDetailInfo* opponent = model.PlayerDetailInfo.get();
    if (!user || !opponent) return;
    // Stands in when the opponent has no brief info, so the steps below can read its fields
    // without null tests and show default values. It is static because brief is a reference to it.
    static const ArenaPlayerBriefInfo noBrief;
    const ArenaPlayerBriefInfo& brief = opponent->PlayerBriefInfo ? *opponent->PlayerBriefInfo : noBrief;
    const GdsEnumArenaType kind = model.ArenaType;

    // 1. Own name and alliance.
    Utility::SetTextContent(MyName, user->Nickname);
    Utility::SetTextContent(MyAllianceName,
                            model.MyAllianceName ? *model.MyAllianceName : I18N::GetString(kNoAlliance));
    // 2. The kind's panels and buttons.
    Utility::SetActive(LootInfo, kind == GdsEnumArenaType::Junior);
    Utility::SetActive(TournamentFightInfo, kind == GdsEnumArenaType::Tournament);
    Utility::SetActive(RankingFightInfo, kind == GdsEnumArenaType::Senior);
    if (engine::Button* rematch = RematchButton.Get()) rematch->GetNode()->SetActive(kind == GdsEnumArenaType::Senior);
    if (engine::Button* info = InfoButton.Get()) info->GetNode()->SetActive(kind == GdsEnumArenaType::Senior);
    // 3. Opponent.
    Utility::SetTextContent(EnemyName, brief.Name);
    Utility::SetTextContent(EnemyAllianceName,
                            opponent->AllianceName.empty() ? I18N::GetString(kNoAlliance) : opponent->AllianceName);
    Utility::SetTextContent(EnemyPower, brief.Power);
    if (PlayerAvatarUi* avatar = EnemyAvatar.Get()) avatar->SetPlayerAvatarData(brief.Avatar, brief.Level);
    // 4. By kind.
    switch (kind) {
        case GdsEnumArenaType::Tournament:
            // Tournament and Senior return to team "0" at each refresh, whereas Junior keeps its
            // selection.
            SelectTeamId = "0";
            Utility::SetTextContent(MyLaurel, CommonData::TournamentScore);
            Utility::SetTextContent(MyRank, RankText(CommonData::TournamentRankNumber));
            Utility::SetTextContent(TournamentWinScoreText, std::to_string(model.WinLaurel));
            Utility::SetTextContent(EnemyLaurel, brief.TournamentScore);
            Utility::SetTextContent(EnemyRank, RankText(brief.TournamentRank));
            SetSprite(CupImg, kTournamentCup);
            SetSprite(EnemyCupImg, kTournamentCup);
            Utility::SetTextContent(TitleText, I18N::GetString("ui_tournament"));
            break;
        case GdsEnumArenaType::Senior:
            SelectTeamId = "0";
            // Senior shows the name of the tier in place of a rank number; the rows for the two
            // are switched further down.
            Utility::SetTextContent(MyRankArenaRankName, TierName(CommonData::RankingArenaRank));
            Utility::SetTextContent(EnemyRankArenaRankName, TierName(brief.ArenaRank));
            Utility::SetTextContent(RankingIntegral, I18N::GetString("ui_alliance_scores"));
            // The plus sign is fixed text, while the second number brings its own sign: changes of
            // 12 and -8 read "+12/-8".
            Utility::SetTextContent(RankingScore, "+" + std::to_string(_winChange) + "/" + std::to_string(_loseChange));
            Utility::SetTextContent(EnemyRank, static_cast<int64_t>(brief.Rank) + 1);
            SetSprite(CupImg, kArenaCup);
            SetSprite(EnemyCupImg, kArenaCup);
            Utility::SetTextContent(TitleText, I18N::GetString("ui_rank_arena"));
            // Greyed out once no further search is left; RematchButtonClick tests the same counter
            // again.
            if (engine::Button* rematch = RematchButton.Get())
                rematch->interactable = user->RankArenaSearchAgainTimes > 0;
            break;
        case GdsEnumArenaType::Junior: {
            // A later refresh follows the team editor's choice; the first takes the team of the last junior
            // fight, or "0".
            if (SelectTeamId) {
                // An absent or empty choice from the editor keeps the current selection.
                // SelectTeamId is empty again after CloseMethod, so the next opening counts as a
                // first refresh.
                const std::optional<std::string>& edited = EditTeamPageModelView::CurrentSelectTeam();
                if (edited && !edited->empty()) SelectTeamId = *edited;
            } else {
                const std::string* last =
                    user->TeamTypeDictionary ? user->TeamTypeDictionary->get(GdsEnumTeamType::ArenaTeam) : nullptr;
                SelectTeamId = last ? *last : std::string("0");
            }
            SetSprite(CupImg, kArenaCup);
            SetSprite(EnemyCupImg, kArenaCup);
            Utility::SetTextContent(MyLaurel, user->Laurel);
            Utility::SetTextContent(MyRank, static_cast<int64_t>(CommonData::ArenaRank) + 1);
            // Only the gain gets a plus sign here: 15 reads "+15", while LoseLaurel is written as
            // the model holds it.
            Utility::SetTextContent(WinLaurel, base::Format("+{0}", {model.WinLaurel}));
            Utility::SetTextContent(LoseLaurel, model.LoseLaurel);
            Utility::SetTextContent(EnemyLaurel, brief.Laurel);
            Utility::SetTextContent(EnemyRank, static_cast<int64_t>(brief.Rank) + 1);
            Utility::SetTextContent(TitleText, I18N::GetString("ui_arena"));
            break;
        }
        default:
            // Any other kind ends the refresh here, with names and panels already set but the
            // power and the team rows not yet drawn.
            throw ArgumentOutOfRangeException("ArenaType");
    }
    // Must come after the switch, which may have just changed SelectTeamId.
    ShowPower();
    // 5. Rank and laurel rows, tier rows.
    const bool ranked = kind == GdsEnumArenaType::Senior;
    // The rank and laurel rows and the tier rows exclude each other: Senior shows the tiers, the
    // other kinds show the numbers. The loops go over addresses so that the Ref fields are not
    // copied.
    for (const auto* row : {&MyRank, &MyLaurel, &EnemyRank, &EnemyLaurel}) SetParentActive(*row, !ranked);
    for (const auto* row : {&MyRankArenaRankName, &EnemyRankArenaRankName}) SetParentActive(*row, ranked);
    // 6. Own avatar.
    if (PlayerAvatarUi* avatar = MyAvatar.Get()) avatar->SetPlayerAvatarData(user->Avatar, user->Level);
    // 7 and 8. Both sides' teams.
    ShowOwnRows();
    ShowEnemyTeam();
    // 9. Cost boxes.
    Utility::SetActive(EnergyBox, kind == GdsEnumArenaType::Junior);
    Utility::SetActive(TournamentEnergyBox, kind == GdsEnumArenaType::Tournament);
    // 10. The opponent's formation.
    ShowFormationName();
}

// Rebuilds the player's rows and scrolls to the selected one. Refresh calls it after SelectTeamId
// is settled, since the scroll position is worked out from that id.
void ArenaChallengeView::ShowOwnRows() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    ViewHelper::DespawnAll(&_arenaTeamItems);
    // For Junior, RowKeys hands out this very vector, so it has to be rebuilt before the rows are
    // read. Without a user or Teams it becomes empty, and so does the Junior list.
    KeyList = user && user->Teams ? CommonTeamPage::SortedKeys(*user->Teams) : std::vector<std::string>{};
    const std::vector<std::string>& rows = RowKeys();
    const GdsEnumArenaType kind = ModelView().ArenaType;
    engine::Node* parent = MyTeamItemContent.Get();
    const engine::Template* source =
        _arenaTeamItemResource && _arenaTeamItemResource->Resource ? _arenaTeamItemResource->Resource : nullptr;
    // The template comes from PreparePreLoadResources. If it is not there, the error is logged and
    // no rows are made, but the scroll below is still set up.
    if (!source) {
        engine::Log::Error(std::string("ArenaChallengeView: the team row ") + ArenaTeamItem::Path + " is not loaded");
    } else {
        // The first callback fills a row for its key, the second creates a row under parent. Rows
        // follow the order of the keys, which is what lets a page index stand for a key.
        RefreshItemList<ArenaTeamItem, std::string>(
            _arenaTeamItems, &rows, nullptr,
            [kind](ArenaTeamItem* item, const std::string& key) {
                item->GetNode()->SetName("Team" + key);
                item->MyselfSetData(key, kind);
            },
            parent,
            [source, parent]() -> ArenaTeamItem* {
                engine::Node* node = ViewHelper::InstantiateTemplate(*source, parent);
                // Gives null when the node could not be made or carries no ArenaTeamItem.
                return node ? node->GetComponent<ArenaTeamItem>() : nullptr;
            });
    }
    if (SpecialScrollRect* scroll = ScrollRect.Get()) {
        scroll->ChildCount = static_cast<int32_t>(rows.size());
        // The page is the place of the id in the list, not its number: with rows "0", "2", "5" and
        // "5" selected, the position is 2. No selection, or an id that is not listed, gives -1.
        const auto found = SelectTeamId ? std::ranges::find(rows, *SelectTeamId) : rows.end();
        const int32_t position = found == rows.end() ? -1 : static_cast<int32_t>(found - rows.begin());
        // The move reports the page through the shared index event, which a scroll that cannot move at all
        // would not raise; dragging stays possible only with more than one row.
        scroll->horizontal = true;
        // The event raised here leads to ScrollTeam, which sets the page marks, the index text and
        // the power. This is why horizontal is switched on before the move and gets its final
        // value only after it.
        scroll->MoveToIndex(position, 0, true, 0);
        scroll->horizontal = rows.size() > 1;
    }
}

// Needs a non-null PlayerDetailInfo, which Refresh has checked. An opponent without a team under
// EnemyTeamKey is drawn with empty slots and no equipment.
void ArenaChallengeView::ShowEnemyTeam() {
    ArenaChallengeModelView& model = ModelView();
    const ArenaPlayerTeam* team = model.PlayerDetailInfo->Teams.get(model.EnemyTeamKey);
    std::vector<std::shared_ptr<HeroInfo>> slots;
    std::vector<std::shared_ptr<EquipmentData>> equipment;
    for (const std::string_view position : HeroKeyList) {
        const std::shared_ptr<HeroInfo>* hero = team ? team->Heroes.get(std::string(position)) : nullptr;
        // Free positions are kept as null so that the others stay in their places. With three
        // positions and a hero in the second, the list is null, hero, null.
        slots.push_back(hero ? *hero : nullptr);
    }
    if (team)
        for (const auto& [id, worn] : team->Equipments) equipment.push_back(worn);
    const auto& brief = model.PlayerDetailInfo->PlayerBriefInfo;
    if (ArenaTeamItem* item = EnemyTeamItem.Get())
        item->SetData(slots, equipment, brief && brief->EquipSlotLock, true, model.ArenaType);
}

void ArenaChallengeView::ShowFormationName() {
    // Cleared first, so that each early return below leaves the label blank instead of showing the
    // formation of an earlier opponent.
    Utility::SetTextContent(DefentTeamName, std::string_view());
    ArenaChallengeModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (model.ArenaType != GdsEnumArenaType::Senior || !user || !user->RankArenaId) return;
    const GdsRankingArena* arena = OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId);
    // A negative index turns into a huge number in this cast. The sign and size tests in the next
    // condition reject it before Schedules is indexed.
    const auto season = static_cast<size_t>(user->RankArenaSeasonIndex);
    if (!arena || user->RankArenaSeasonIndex < 0 || season >= arena->Schedules.size() || !arena->Schedules[season])
        return;
    const GdsDefenderFormationSetting* setting =
        OptionalRecord(GdsManager::IdDefenderFormationSettingDictionary, arena->Schedules[season]->FormationSetting);
    if (!setting) return;
    const ArenaPlayerTeam* team = model.PlayerDetailInfo->Teams.get(model.EnemyTeamKey);
    const std::string formation = team ? team->formation : std::string();
    for (const auto& entry : setting->FormationList) {
        if (!entry) continue;
        // The first matching entry wins. When the opponent's team is missing or has no formation,
        // the first entry that is not null gives the name.
        if (formation.empty() || entry->FormationList == formation) {
            Utility::SetTextContent(DefentTeamName, I18N::GetString(entry->DisplayName));
            return;
        }
    }
}

// ---- Paging.

void ArenaChallengeView::ScrollTeam(SpecialScrollRect* scroll, int32_t index, bool) {
    // The event is shared by all scrolls of this type, so moves of any other scroll are ignored.
    if (!scroll || scroll != ScrollRect.Get()) return;
    // The page's team is the row at that index, so keys with gaps page to their own teams.
    const std::vector<std::string>& rows = RowKeys();
    // An index outside the list, such as the -1 that ShowOwnRows passes for an unlisted team,
    // leaves the selection alone. With rows "0", "2", "5", index 1 selects "2".
    if (index >= 0 && static_cast<size_t>(index) < rows.size()) SelectTeamId = rows[static_cast<size_t>(index)];
    RefreshTeamIndex(index);
    ShowPower();
}

// The text counts from one: index 2 with five teams reads "3/5". The total is the number of teams
// the player has for this kind, or 0 when there is no dictionary.
void ArenaChallengeView::RefreshTeamIndex(int32_t index) {
    Utility::ShowOneNode(&TeamMark, index);
    const Dict<TeamData>* teams = KindTeams();
    Utility::SetTextContent(
        CurrentTeamIndexText,
        base::Format("{0}/{1}", {static_cast<int64_t>(index) + 1, static_cast<int64_t>(teams ? teams->size() : 0)}));
}

// ---- The fight button and its checks.

bool ArenaChallengeView::TipWhenEmpty(const std::string& teamId) {
    // A true result means the tip has been shown and the caller must stop. A team that does not
    // exist counts as empty.
    const TeamData* team = KindTeam(teamId);
    if (team && HasHero(*team)) return false;
    Tip(kEmptyTeamTip);
    return true;
}

// Compares client versions first, then hands over to the checks of the kind. Nothing is sent from
// here; the handlers that pass their checks end in ConfirmFight.
void ArenaChallengeView::FightButtonClick() {
    ArenaChallengeModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && user->ArenaVersionCheck()) {
        // Stays false when the comparison throws, so an unreadable version is logged and the fight
        // goes on.
        bool older = false;
        try {
            older = Foundation::Utility::VersionCompare(PlatformAsync::GetAppVersionCode(), model.ClientVersion) ==
                    Foundation::VersionCompareResult::LessThan;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ArenaChallengeView: the opponent's client version is unreadable: ") +
                               e.what());
        }
        // Only a client older than the opponent's is stopped; an equal or newer one continues.
        if (older) {
            if (UiManager* manager = UiManager::Instance())
                manager->ShowUi(ClientNotMatchDialogName, model.ClientVersion);
            return;
        }
    }
    switch (model.ArenaType) {
        case GdsEnumArenaType::Tournament:
            TournamentFightButtonClick();
            break;
        case GdsEnumArenaType::Senior:
            RankArenaFightButtonClick();
            break;
        case GdsEnumArenaType::Junior:
            NormalArenaFightButtonClick();
            break;
        default:
            break;
    }
}

void ArenaChallengeView::NormalArenaFightButtonClick() {
    if (TipWhenEmpty(SelectTeamId.value_or(""))) return;
    // CloseMethod passes this flag on through NeedAutoShowSearchViewAction. Here it is cleared
    // after the team check, so a press with an empty team leaves it set.
    _needAutoShowSearchView = false;
    // A time below 1 switches this check off. Otherwise the fight is held back once the current
    // time has passed it: with 1000 set, time 1000 still goes through and 1001 gets the tip.
    if (CommonData::ArenaSeasonResultTime >= 1 && CommonData::ArenaSeasonResultTime < UserDataUpdateManager::Time) {
        Tip("ui_arena_processing_tip");
        return;
    }
    const ArenaChallengeModelView& model = ModelView();
    // An opponent without alliance has an empty name; two players without one are no allies.
    const std::string* name = model.PlayerDetailInfo ? &model.PlayerDetailInfo->AllianceName : nullptr;
    const std::optional<std::string> theirs = name && !name->empty() ? std::optional<std::string>(*name) : std::nullopt;
    // The test of theirs on its own is needed because two empty optionals compare equal, which
    // would make allies of two players without an alliance.
    if (theirs && theirs == model.MyAllianceName) {
        ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"),
                                       I18N::GetString("arena_challenge_allies_info"), I18N::GetString("ui_confirm"),
                                       I18N::GetString("ui_cancel"), true,
                                       [view = engine::Ref<ArenaChallengeView>(this)] {
                                           if (ArenaChallengeView* self = view.Get()) self->ConfirmFight();
                                       });
        return;
    }
    ConfirmFight();
}

// Tests the team on the current page. StartFightRoutine takes the attacking team from the user
// data instead and tests that one again.
void ArenaChallengeView::RankArenaFightButtonClick() {
    _needAutoShowSearchView = false;
    if (TipWhenEmpty(SelectTeamId.value_or(""))) return;
    ConfirmFight();
}

void ArenaChallengeView::TournamentFightButtonClick() {
    _needAutoShowSearchView = false;
    if (TipWhenEmpty(SelectTeamId.value_or(""))) return;
    // This command is built only to ask for its result code and is never executed;
    // SendCommandRoutine makes the one that is. Code 0 lets the fight start, and another code, say
    // 1203, shows the text under "error_1203".
    TournamentFightBeginCommand check(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                      ModelView().PlayerDetailInfo);
    if (const int32_t code = check.GetResultCode()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_" + std::to_string(code)), false);
        return;
    }
    ConfirmFight();
}

// Stops an earlier run first, so two fight routines are never active for one screen. Closing by
// Escape is switched off before the routine starts, so that an early end, which switches it on
// again through EndFightRun, has the last word.
void ArenaChallengeView::ConfirmFight() {
    _startFightCor.Stop();
    SetCanBeClosedByEscapeBtn(false);
    _startFightCor = StartRoutine(StartFightRoutine());
}

// Undoes what the start of a fight changed: the mask, the disabled button and the blocked Escape.
// Each early co_return in StartFightRoutine has to call this first, or the player is left behind
// the mask.
void ArenaChallengeView::EndFightRun() {
    ViewHelper::ShowCommonMask(false);
    if (engine::Button* button = FightButton.Get()) button->interactable = true;
    SetCanBeClosedByEscapeBtn(true);
}

// ---- The start of a fight.

engine::Routine ArenaChallengeView::StartFightRoutine() {
    ArenaChallengeModelView& model = ModelView();
    // A copy of the shared pointer, not a reference as elsewhere: the routine waits several times,
    // and attackTeam points into this object even if UserDataInstance is replaced meanwhile.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // 1.
    AssetBundleManager::UnloadNotUsedBundles();
    // SendCommandRoutine waits for this to become non-null. A response left from an earlier fight
    // would end that wait at once and start the battle with old data.
    model.ResponseData = nullptr;
    if (engine::Button* button = FightButton.Get()) button->interactable = false;
    ViewHelper::ShowCommonMask(true, I18N::GetString("ui_download_assets"));
    if (!user || !model.PlayerDetailInfo) {
        engine::Log::Error("ArenaChallengeView: the fight has no player or opponent");
        EndFightRun();
        co_return;
    }
    // 2. The attacking team; the ranked one is kept for the season.
    std::string attackTeamId;
    // Senior and Tournament attack with the team stored in the user data, Junior with the team on
    // the current page.
    switch (model.ArenaType) {
        case GdsEnumArenaType::Tournament:
            attackTeamId = user->TournamentAttackTeamId;
            break;
        case GdsEnumArenaType::Senior:
            attackTeamId = user->RankArenaAttackTeamId;
            break;
        case GdsEnumArenaType::Junior:
            attackTeamId = SelectTeamId.value_or("");
            break;
        default:
            throw ArgumentOutOfRangeException("ArenaType");
    }
    const TeamData* attackTeam = KindTeam(attackTeamId);
    // Repeats the test of the button handlers, because the id chosen above can differ from
    // SelectTeamId.
    if (!attackTeam || !HasHero(*attackTeam)) {
        Tip(kEmptyTeamTip);
        EndFightRun();
        co_return;
    }
    // The key is built from the player id and the season index, so a new season writes a new entry
    // and another player on the same device does not overwrite this one.
    if (model.ArenaType == GdsEnumArenaType::Senior)
        GetEngine()->GetSettings().SetString(
            base::Format(AttackTeamKeyFormat, {user->Id, static_cast<int64_t>(user->RankArenaSeasonIndex)}),
            nlohmann::ordered_json(*attackTeam).dump());
    // 3. The battle view of the stage; no stage (a laurel outside every range) stops before anything is sent.
    const GdsStage* stage = model.StageId ? OptionalRecord(GdsManager::IdStageDictionary, *model.StageId) : nullptr;
    const GdsBattleView* layout =
        stage ? OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView) : nullptr;
    GateView* gate = GateView::Instance();
    // A missing stage leaves layout null too, so this one test covers the stage, its battle view
    // and the board.
    if (!layout || !gate) {
        engine::Log::Error("ArenaChallengeView: the fight has no stage " + model.StageId.value_or("(none)") +
                           ", battle view or battle board; nothing is sent");
        EndFightRun();
        co_return;
    }
    // StageId has a value here, since layout could not have been found without it. The copy keeps
    // the id the same through all the waits below.
    const std::string stageId = *model.StageId;
    // 4 and 5. The opponent's heroes, then the player's followed by them.
    std::vector<std::string> enemies;
    if (const ArenaPlayerTeam* team = model.PlayerDetailInfo->Teams.get(model.EnemyTeamKey))
        for (const auto& [position, hero] : team->Heroes)
            if (hero) enemies.push_back(hero->BaseId);
    std::vector<std::string> heroes;
    for (const auto& [position, heroId] : attackTeam->Heroes) {
        const std::shared_ptr<HeroData>* hero = user->HeroDictionary ? user->HeroDictionary->get(heroId) : nullptr;
        // The slots hold the ids of the player's own heroes, so each is looked up for its BaseId.
        // Slots whose id is not in HeroDictionary are left out.
        if (hero && *hero) heroes.push_back((*hero)->BaseId);
    }
    // The player's heroes come first: own A and B against C gives A, B, C. The separate enemies
    // list stays as it was and is passed along as well.
    heroes.insert(heroes.end(), enemies.begin(), enemies.end());
    // 6 to 8. Every battle resource is in before the command goes out.
    co_await RoutineUtils::RunThrowingIterator(
        NewArpManager::LoadBattleResource(layout->BgTop, {}, enemies), [](std::exception_ptr error) {
            // A null error means that nothing failed. A failure is logged here and not thrown
            // again, so the routine carries on to the board's own loading.
            if (!error) return;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("ArenaChallengeView: battle download: ") + e.what());
            }
        });
    // Fetched again instead of using gate from above, because the board may have been replaced or
    // removed during the download.
    if (GateView* board = GateView::Instance())
        board->LoadBattleResource(std::nullopt, heroes, stageId, std::string(), enemies);
    // This wait has no time limit; the begin command is not sent before the board reports
    // everything loaded.
    co_await engine::WaitUntil([] { return GateView::AllResourceLoaded(); });
    // 9.
    ViewHelper::ShowCommonMask(true, std::string());
    // Comes back after the response has been stored in the model, which SetFightDataAction needs
    // below.
    co_await StartRoutine(SendCommandRoutine());
    // 10.
    CommonMask::HideReloadBtnEvent.Invoke();
    co_await engine::WaitForSeconds(0.5f);
    // 11 and 12.
    if (engine::Button* button = FightButton.Get()) button->interactable = true;
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        EndFightRun();
        co_return;
    }
    manager->ShowUi(kBattlePage);
    ViewHelper::ShowComboAttackEffect();
    // The manager is looked up at each poll, and its absence ends the wait, so the routine does
    // not hang when the UI is torn down.
    co_await engine::WaitUntil([] {
        UiManager* current = UiManager::Instance();
        return !current || current->CheckUiExistInStack(kBattlePage);
    });
    // 13 and 14.
    SceneController::SwitchToScene(SceneEnum::Battle);
    BattleSceneView::SetFightDataAction.Invoke(stageId, model.FightType, CommandChangeInfo(model.ResponseData),
                                               layout->Id);
    // The mask stays up until the battle reports its start, which hides the change of scene.
    co_await engine::WaitUntil([] { return BattleViewEventListener::BattleHasStart; });
    // 15. Clearing the Normal layer closes this screen, which ends the routine.
    ViewHelper::ShowCommonMask(false);
    if (StartupHooks::SoundManagerPlayBattleSceneBgm) StartupHooks::SoundManagerPlayBattleSceneBgm(std::nullopt);
    // Has to be done before AfterShowBattleUiView, since that call closes this screen and the
    // lines after it might not run.
    SetCanBeClosedByEscapeBtn(true);
    ViewHelper::AfterShowBattleUiView();
}

// Builds the begin command for the kind, executes it and waits for the answer. Nothing here writes
// ResponseData; the routine only watches it, so StartFightRoutine must have cleared it beforehand.
engine::Routine ArenaChallengeView::SendCommandRoutine() {
    ArenaChallengeModelView& model = ModelView();
    const int64_t time = UserDataUpdateManager::Time;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    std::shared_ptr<AbstractCommand> command;
    switch (model.ArenaType) {
        case GdsEnumArenaType::Tournament:
            command = std::make_shared<TournamentFightBeginCommand>(time, user, model.PlayerDetailInfo);
            break;
        case GdsEnumArenaType::Senior:
            command = std::make_shared<RankArenaFightBeginCommand>(time, user, model.PlayerDetailInfo);
            break;
        case GdsEnumArenaType::Junior:
            // Only the Junior command is given the stage, the selected team and the revenge
            // record; the other two get just the time, the user and the opponent.
            command = std::make_shared<ArenaFightBeginCommand>(time, user, model.StageId.value_or(""),
                                                               SelectTeamId.value_or(""), model.PlayerDetailInfo,
                                                               _isRevenge, _recordId);
            break;
        default:
            // Another kind sends nothing and returns without waiting.
            co_return;
    }
    command->Execute();
    // No limit of its own: a refused begin goes to the common error handling, which closes this screen.
    co_await engine::WaitUntil([&model] { return model.ResponseData != nullptr; });
}

// ---- Other buttons.

void ArenaChallengeView::RematchButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The counter is tested here as well, because the button's state dates from the last Refresh.
    if (!user || user->RankArenaSearchAgainTimes < 1) return;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(SearchViewName, std::make_shared<RankArenaSearchViewParam>(ModelView().ArenaType, true));
}

void ArenaChallengeView::InfoButtonClick() {
    engine::Node* self = GetNode();
    ViewHelper::ShowNormalFloatWindow(FloatViewType::ArenaInfo, [self](FloatView* view) {
        if (view) view->ArenaIfoSetData(self, FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

void ArenaChallengeView::InfoClick(FloatViewAlignmentType alignment, float disX, float disY) {
    // InfoTarget may be unset, in which case the window is given a null target. The lambda copies
    // its values because it may run after this method has returned.
    engine::Node* target = InfoTarget ? InfoTarget->GetNode() : nullptr;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view)
            view->NormalSetData(target, FloatViewManager::GetAttrNameByEnum(GameAttrEnum::ArenaInfo),
                                FloatViewManager::GetAttrDescByEnum(GameAttrEnum::ArenaInfo), alignment, disX, disY);
    });
}

// Opens the editor on the selected team. For Junior, the choice made there comes back through
// CurrentSelectTeam at the next Refresh.
void ArenaChallengeView::EditTeamButtonClick() {
    if (!SelectTeamId) return;
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    auto param = std::make_shared<EditTeamPageParam>(
        EditTeamPageModelView::GetEditTeamPageModeEnumByArenaType(ModelView().ArenaType), std::nullopt, std::nullopt,
        *SelectTeamId, GdsEnumArenaType::None, 0, std::nullopt, false);
    manager->ShowUi("EditTeamPage", std::shared_ptr<UiViewParam>(std::move(param)));
}

void ArenaChallengeView::PlayerDetailBtnClick() {
    const ArenaPlayerDetailInfo* opponent = ModelView().PlayerDetailInfo.get();
    if (!opponent || !opponent->PlayerBriefInfo) return;
    ViewHelper::ShowPlayerPopInfoView(opponent->PlayerBriefInfo->PlayerId, opponent->PlayerBriefInfo->Name,
                                      CommonData::CurrentArenaId, GdsEnumSpecialTeamType::None, std::string());
}

// ---- Showing, hiding and closing.

std::function<void()> ArenaChallengeView::BeClosedByEscapeBtnEvent() {
    // The returned function may be kept longer than the screen, so it holds a Ref and does nothing
    // once the screen is gone.
    return [ref = engine::Ref<ArenaChallengeView>(this)] {
        if (ArenaChallengeView* view = ref.Get()) view->ManualClose();
    };
}

void ArenaChallengeView::ManualClose() {
    // Read before CloseMethod, so the decision below does not depend on what closing does to the
    // model.
    const GdsEnumArenaType kind = ModelView().ArenaType;
    CloseMethod();
    if (kind == GdsEnumArenaType::Junior)
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(OpponentPopupName, CommonData::CurrentArenaId);
}

// Stops a running fight start and gives back the Escape key and the button it had blocked.
// SelectTeamId is static and would outlive the screen, so it is cleared here for the next opening.
void ArenaChallengeView::CloseMethod() {
    _startFightCor.Stop();
    _startFightCor = {};
    SetCanBeClosedByEscapeBtn(true);
    if (engine::Button* button = FightButton.Get()) button->interactable = true;
    SelectTeamId.reset();
    // Copied before the base class closes the view, so that listeners get the value from before
    // the close. They are told last, when the base class has done its part.
    const bool reopen = _needAutoShowSearchView;
    AbstractUiViewBase<ArenaChallengeModelView>::CloseMethod();
    NeedAutoShowSearchViewAction.Invoke(reopen);
}

void ArenaChallengeView::BeforeBaseOnEnable() {
    // Each enable starts with the flag set; the fight handlers clear it.
    _needAutoShowSearchView = true;
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // Button and token are stored together so that BeforeBaseOnDisable can remove exactly
        // these listeners. Buttons not set in the layout are skipped.
        if (button) _buttonTokens.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(FightButton, [this] { FightButtonClick(); });
    bind(RematchButton, [this] { RematchButtonClick(); });
    bind(InfoButton, [this] { InfoButtonClick(); });
    bind(EditTeamButton, [this] { EditTeamButtonClick(); });
    bind(PlayerDetailBtn, [this] { PlayerDetailBtnClick(); });
    bind(FunctionalCloseBtn, [this] { ManualClose(); });
    // The event is static and the handler holds a plain pointer to this screen, so the token must
    // be kept and the handler removed on disable.
    _scrollToken = SpecialScrollRect::MoveToNextIndexEvent.Add(
        [this](SpecialScrollRect* scroll, int32_t index, bool flag) { ScrollTeam(scroll, index, flag); });
    if (FloatTarget* target = InfoTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float x, float y) {
            InfoClick(alignment, x, y);
        };
}

// Mirrors BeforeBaseOnEnable. Without it, enabling again would add each listener a second time,
// and the shared scroll event would still call into this screen after it is hidden.
void ArenaChallengeView::BeforeBaseOnDisable() {
    for (auto& [button, token] : _buttonTokens) Utility::RemoveButtonClickListener(button, token);
    _buttonTokens.clear();
    SpecialScrollRect::MoveToNextIndexEvent.Remove(_scrollToken);
    _scrollToken = 0;
    if (FloatTarget* target = InfoTarget.Get()) target->ClickDownEvent = nullptr;
}

void ArenaChallengeView::PreparePreLoadResources() {
    AddPreloadTemplate(ArenaTeamItem::Path);
    // The last unit is the row template only directly after it was added, so no other preload may
    // come between these two lines.
    _arenaTeamItemResource = PreloadResourceUnits.back();
}

void ArenaChallengeView::ClearPreloadResources() {
    // Drops this screen's own hold on the template before the base class clears its units. After
    // that, ShowOwnRows makes no rows until the template is preloaded again.
    _arenaTeamItemResource = nullptr;
    AbstractUiViewBase<ArenaChallengeModelView>::ClearPreloadResources();
}

void ArenaChallengeView::ShowDefaultData() {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(ViewHelper::Preparing);
}

void ArenaChallengeView::TransFromDefaultDataToRealData() {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(ViewHelper::Show);
}

// Clears the state that belongs to the class and not to one screen: the selected team and the
// listeners of the search view action.
void ArenaChallengeView::ResetStaticFields() {
    SelectTeamId.reset();
    NeedAutoShowSearchViewAction.Clear();
}

void ArenaChallengeView::Register() {
    using engine::AddField;
    using V = ArenaChallengeView;
    // Each AddField call ties a name, given as text, to a member. The compiler checks the member
    // but not the text, so a renamed member keeps its old key until the string is changed too, and
    // a new field needs its own line here.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MyName", &V::MyName);
    AddField(type, "MyAllianceName", &V::MyAllianceName);
    AddField(type, "MyLaurel", &V::MyLaurel);
    AddField(type, "MyRank", &V::MyRank);
    AddField(type, "MyPower", &V::MyPower);
    AddField(type, "MyRankArenaRankName", &V::MyRankArenaRankName);
    AddField(type, "MyAvatar", &V::MyAvatar);
    AddField(type, "CupImg", &V::CupImg);
    AddField(type, "EnemyName", &V::EnemyName);
    AddField(type, "EnemyAllianceName", &V::EnemyAllianceName);
    AddField(type, "EnemyLaurel", &V::EnemyLaurel);
    AddField(type, "EnemyRank", &V::EnemyRank);
    AddField(type, "EnemyRankArenaRankName", &V::EnemyRankArenaRankName);
    AddField(type, "EnemyPower", &V::EnemyPower);
    AddField(type, "DefentTeamName", &V::DefentTeamName);
    AddField(type, "EnemyAvatar", &V::EnemyAvatar);
    AddField(type, "EnemyCupImg", &V::EnemyCupImg);
    AddField(type, "EnemyTeamItem", &V::EnemyTeamItem);
    AddField(type, "ScrollRect", &V::ScrollRect);
    AddField(type, "MyTeamItemContent", &V::MyTeamItemContent);
    AddField(type, "TeamMark", &V::TeamMark);
    AddField(type, "CurrentTeamIndexText", &V::CurrentTeamIndexText);
    AddField(type, "WinLaurel", &V::WinLaurel);
    AddField(type, "LoseLaurel", &V::LoseLaurel);
    AddField(type, "LootInfo", &V::LootInfo);
    AddField(type, "RankingFightInfo", &V::RankingFightInfo);
    AddField(type, "RankingIntegral", &V::RankingIntegral);
    AddField(type, "RankingScore", &V::RankingScore);
    AddField(type, "TournamentFightInfo", &V::TournamentFightInfo);
    AddField(type, "TournamentWinScoreText", &V::TournamentWinScoreText);
    AddField(type, "EnergyBox", &V::EnergyBox);
    AddField(type, "TournamentEnergyBox", &V::TournamentEnergyBox);
    AddField(type, "FightButton", &V::FightButton);
    AddField(type, "RematchButton", &V::RematchButton);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "EditTeamButton", &V::EditTeamButton);
    AddField(type, "PlayerDetailBtn", &V::PlayerDetailBtn);
    AddField(type, "FunctionalCloseBtn", &V::FunctionalCloseBtn);
    AddField(type, "InfoTarget", &V::InfoTarget);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "Animator", &V::Animator);
}
