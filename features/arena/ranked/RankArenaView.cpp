/*
 * Drives the ranked arena's main screen. On enabling, the view shows a waiting panel and sends
 * GetRankArenaDataCommand; the model catches the answer, may restore last season's attack team,
 * and derives rank, score and phase from the answer, the user data and the game tables. Refresh
 * then draws everything and starts a routine that lets the inheritance pop-up, the score change
 * pop-up and the team power notice follow one another. Phases depend on the server clock, and the
 * countdown refreshes the model when a phase runs out. One-shot flags reset in SetData keep
 * repeated refreshes from opening the same pop-up again.
 */
#include "features/arena/ranked/RankArenaView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/CompositeFormat.h"
#include "features/arena/ArenaMatchCommands.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/arena/ranked/RankArenaBands.h"
#include "features/arena/ranked/RankArenaNoticeViews.h"
#include "features/arena/ranked/RankArenaRecordsPopupView.h"
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"
#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "features/hero_growth/commands/SetModeTeamsCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/cards/HeroUtil.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

// The ranked arena's phases and its commands run on the server clock.
int64_t RankArenaNow() { return Foundation::Utility::GetServerTimeStamp(); }

// Null both when the user has no arena id and when the id is not in the table, so callers test
// just the one pointer.
const GdsRankingArena* PlayerRankingArena(const UserData& user) {
    return user.RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user.RankArenaId) : nullptr;
}

// A team may hold slots whose hero id is empty, so a team counts as filled only if at least one id
// is not. A null team counts as empty.
bool TeamHasHero(const TeamData* team) {
    if (!team) return false;
    for (const auto& [slot, hero] : team->Heroes)
        if (!hero.empty()) return true;
    return false;
}

// Decides whether the player takes part at all: both NotParticipateYet and the fight button ask
// this team for a hero.
const TeamData* DefenceTeam(const UserData& user) {
    return user.ArenaTeams ? user.ArenaTeams->get(user.RankArenaDefenceTeamId) : nullptr;
}

void OpenScreen(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

bool ScreenOpen(const char* name) {
    UiManager* manager = UiManager::Instance();
    return manager && manager->CheckUiExistInStack(name);
}

engine::Settings* Settings() { return engine::Engine::CurrentSettings(); }

// The power of a team of the map; 0 for a team the player does not hold yet (no ranked fight set one up).
int32_t TeamPower(const UserData& user, const Dict<TeamData>* teams, const std::string& id) {
    // The lookup comes first, so GetTeamPower is reached only with a team that exists in the map.
    return teams && teams->get(id) ? user.GetTeamPower(*teams, id) : 0;
}

// The slot keys of a team.
constexpr const char* kSlotKeys[] = {"0", "1", "2", "3", "4"};

}  // namespace

// ---- Model view.

bool RankArenaModelView::InFightTime() const {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = RankArenaNow();
    // The start belongs to the window and the end does not. With a start of 1000 and an end of
    // 2000, 1999 is still fight time and 2000 is not, which matches the switch to InResult in
    // UpdateStatus.
    return user && user->RankArenaFightStartTime <= now && now < user->RankArenaFightEndTime;
}

// Has no upper limit, so the buttons that depend on it stay available after the fights have ended.
bool RankArenaModelView::InShowButtonTime() const {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && RankArenaNow() >= user->RankArenaFightStartTime;
}

void RankArenaModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            CommandExecuteSuccess(command, kind, info);
        });
    _dataChangeSubscription = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            // Resource and red point changes affect values worked out in UpdateInternalData, such
            // as the reward mark, so they trigger an update without asking the server again.
            if (kind == UserDataChangeTypeEnum::ResourceChange || kind == UserDataChangeTypeEnum::RedPointChange)
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

// Both handlers capture this, so they are dropped before the base class deactivates.
void RankArenaModelView::Deactivate() {
    _successSubscription.Reset();
    _dataChangeSubscription.Reset();
    ModelViewBase::Deactivate();
}

void RankArenaModelView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                               const CommandChangeInfo& info) {
    // Other kinds of success events are passed over; the data is taken from the Response kind
    // alone.
    if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
    if (command.Name() != std::string(GetRankArenaDataCommand::WireName)) return;
    const auto data = info.As<GetRankArenaDataCommand::ResponseData>();
    if (!data) return;
    ResponseData = *data;
    // Comes after the answer is stored and before the change event, so the restore is attempted
    // before the screen is told to redraw.
    RestorePreviousAttackTeam();
    InvokeDataChangeEvent();
}

// Carries the attack team of the previous season into this one when the current one has no hero.
// The stored team is read from the settings, cleaned slot by slot against what the player still
// has, and sent as a SetSpecialTeamCommand. An existing team is never overwritten.
void RankArenaModelView::RestorePreviousAttackTeam() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    engine::Settings* settings = Settings();
    if (!user || !settings) return;
    if (TeamHasHero(user->RankArenaTeams().get(user->RankArenaAttackTeamId))) return;
    // The key holds the user id and the season before the current one: with a season index of 4 it
    // looks for the team stored under 3.
    const std::string key = base::Format(ArenaChallengeView::AttackTeamKeyFormat,
                                         {user->Id, static_cast<int64_t>(user->RankArenaSeasonIndex) - 1});
    if (!settings->HasKey(key)) return;
    TeamData team;
    try {
        team = nlohmann::ordered_json::parse(settings->GetString(key)).get<TeamData>();
    } catch (const std::exception& e) {
        // A stored team that does not read is dropped, not restored.
        engine::Log::Error("RankArenaModelView: the stored attack team " + key + " does not read: " + e.what());
        return;
    }
    // Walks the fixed slot keys rather than the map, because entries are erased from the map
    // inside the loop.
    for (const char* slot : kSlotKeys) {
        const std::string* heroId = team.Heroes.get(slot);
        // A slot without a usable hero loses its troop too, so that no troop is left standing
        // without a hero.
        if (!heroId || heroId->empty() || !HeroCommonConditionChecker::HeroAvailable(*user, *heroId)) {
            team.Heroes.erase(slot);
            team.Troops.erase(slot);
            continue;
        }
        const std::string* troopId = team.Troops.get(slot);
        // A troop that is still available is kept as it is; only a missing or unavailable one is
        // replaced below.
        if (troopId && HeroCommonConditionChecker::TroopAvailable(*user, *troopId)) continue;
        // The strongest free troop of the hero's element; the element's basic troop without one.
        const std::shared_ptr<HeroData>* hero = user->HeroDictionary ? user->HeroDictionary->get(*heroId) : nullptr;
        const GdsHero* design = hero && *hero ? OptionalRecord(GdsManager::IdHeroDictionary, (*hero)->BaseId) : nullptr;
        const ElementEnum element = design ? design->Element : ElementEnum::None;
        const TroopData* chosen = nullptr;
        // The team itself is passed in, with the replacements made for earlier slots already in
        // it, so the slots are handled in order and affect one another.
        for (const std::string& id : HeroUtil::GetTroopListByElement(element, user->GetVisibleTroops(), &team)) {
            const TroopData* troop = user->GetTroopDataById(id);
            // Only a strictly higher power replaces the choice, so among equal troops the first in
            // the list stays.
            if (troop && (!chosen || troop->Power > chosen->Power)) chosen = troop;
        }
        team.Troops[slot] =
            chosen ? chosen->Id : user->GetFirstTroopIdByBaseId(std::to_string(static_cast<int32_t>(element)));
    }
    // If every hero has dropped out there is nothing worth sending, and the current team stays
    // empty.
    if (!TeamHasHero(&team)) return;
    Dict<TeamData> teams;
    teams[user->RankArenaAttackTeamId] = team;
    auto command = std::make_shared<SetSpecialTeamCommand>(RankArenaNow(), user, GdsEnumSpecialTeamType::RankArena,
                                                           teams, std::nullopt, 0, false, std::nullopt, std::nullopt);
    // The command runs only if its own check returns 0; otherwise the restored team is dropped
    // without a message.
    if (command->GetResultCode() == 0) command->Execute();
}

// Derives every value the screen shows from the stored answer, the user data and the tables.
// Without an answer it does nothing, and a missing user, arena or band leads to empty or zero
// values instead of a failure.
void RankArenaModelView::UpdateInternalData() {
    if (!ResponseData) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GetRankArenaDataCommand::ResponseData& data = *ResponseData;
    CurrentArenaRank = data.CurrentArenaRank;
    const GdsArenaRank* band = rank_arena_bands::Band(data.CurrentArenaRank);
    CurrentArenaRanking = rank_arena_bands::DisplayName(band);
    CurrentArenaRankingIconPath = rank_arena_bands::IconPath(band);
    CurrentArenaScore = data.CurrentScore;
    CurrentArenaScoreRangeMin = band ? band->RankScoreMin : 0;
    CurrentArenaScoreRangeMax = band ? band->RankScoreMax : 0;
    CurrentSeasonHighestArenaRanking = rank_arena_bands::DisplayName(rank_arena_bands::Band(data.HighestArenaRank));
    TriggerSeasonInherit = data.TriggerRankInherit;
    LastSeasonRank = data.LastSeasonRank.value_or("");
    LastSeasonScore = data.LastSeasonScore;
    const GdsRankingArena* arena = user ? PlayerRankingArena(*user) : nullptr;
    CurrentSeasonIndex = user ? user->RankArenaSeasonIndex : 0;
    MaxFightTime = arena ? arena->DailyFreeFights : 0;
    BuyFightTimesEnable = arena && !arena->DailyFightPrices.empty();
    // BuyFightTimesEnable is true only with an arena, which is why MaxBuyTimes can be called here
    // without another test. The two flags differ once the purchases are used up: buying then
    // exists but is no longer possible.
    CanBuyFightTimes = BuyFightTimesEnable && user && user->RankArenaBuyTimes < arena->MaxBuyTimes();
    TeamPowerNoticeRatio = arena ? arena->TeamPowerNoticeRatio : 0;
    // Emptied first, because the chain from special rule to stage to battle view can break at any
    // link and must not leave the previous map behind.
    BattleMapPath.clear();
    if (user)
        if (const GdsSpecialRule* rule =
                OptionalRecord(GdsManager::IdSpecialRuleDictionary, user->RankArenaSpecialRuleId))
            if (const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, rule->Stage))
                if (const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView))
                    BattleMapPath = view->BattleTopImg;
    // Has to run before the lines below, which read the Status it sets.
    UpdateStatus();
    const bool settledOrRunning = Status == ArenaStatus::InProgress || Status == ArenaStatus::InResult;
    // The tests for user and arena stand before the mission lookup, which uses both. One
    // collectable mission is enough.
    CanCollectReward =
        settledOrRunning && user && arena && user->GetCanCollectActiveTaskMissionNum(arena->ArenaMissionId) >= 1;
    NotParticipateYet = !user || !TeamHasHero(DefenceTeam(*user));
    CanClickParticipateButton = Status == ArenaStatus::NotBegin || Status == ArenaStatus::InProgress;
}

// Places the server time in one of four phases and sets the seconds left until the next one. With
// a view from 100 to 900 and fights from 200 to 800, time 150 is NotBegin with 50 left, 700 is
// InProgress with 100 left, and 800 is InResult with 100 left.
void RankArenaModelView::UpdateStatus() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = RankArenaNow();
    // The last instant of the view still counts as open, so LeftTime can be 0 in InResult.
    // CountDownKeyInfo is not changed on this path.
    if (!user || now < user->RankArenaViewStartTime || now > user->RankArenaViewEndTime) {
        Status = ArenaStatus::FunctionNotReady;
        LeftTime = 0;
        return;
    }
    const char* key = nullptr;
    if (now < user->RankArenaFightStartTime) {
        Status = ArenaStatus::NotBegin;
        LeftTime = user->RankArenaFightStartTime - now;
        key = "ui_rankarena_battle_start_in";
    } else if (now < user->RankArenaFightEndTime) {
        Status = ArenaStatus::InProgress;
        LeftTime = user->RankArenaFightEndTime - now;
        key = "ui_last_season_cd";
    } else {
        Status = ArenaStatus::InResult;
        LeftTime = user->RankArenaViewEndTime - now;
        key = "ui_arena_processing";
    }
    CountDownKeyInfo = I18N::GetString(key);
}

// ---- Screen.

void RankArenaView::SetData(const std::any& param) {
    // Anything but a bool, including an empty parameter, means that no score change is to be
    // shown.
    const bool* show = std::any_cast<bool>(&param);
    _showScoreChange = show && *show;
    // These flags allow each automatic pop-up once per opening; without the reset a screen opened
    // again would stay silent.
    _scoreChangeRefreshed = false;
    _teamPowerNoticed = false;
    _inheritShowed = false;
}

// Draws the whole screen from the model and is run again on every change, so each step sets both
// the shown and the hidden state. Outside the view period, or without a user, it shows a notice,
// closes the screen and touches nothing else.
void RankArenaView::Refresh() {
    RankArenaModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // 1.
    if (model.Status == ArenaStatus::FunctionNotReady || !user) {
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_ce_ended_info"));
        CloseMethod();
        return;
    }
    // 2.
    if (::AsynchronousLoadSpriteComponent* map = AsynchronousLoadSpriteComponent.Get())
        if (!model.BattleMapPath.empty()) map->LoadSpriteByPath(model.BattleMapPath);
    Utility::SetActive(InfoContent, true);
    Utility::SetActive(WaitContent, false);
    // 3.
    const bool participates = !model.NotParticipateYet;
    const bool rankedButtons = model.InShowButtonTime() && participates;
    // These buttons need both a started fight period and a defence team; before the start, a
    // player with a team sees the signed-in text instead.
    if (RedPointButton* reward = RewardButton.Get()) reward->GetNode()->SetActive(rankedButtons);
    for (const engine::Ref<engine::Button>* button : {&RankButton, &RecordButton, &EditTeamButton})
        if (*button) (*button)->GetNode()->SetActive(rankedButtons);
    // 4.
    const bool inFightOrResult = model.Status == ArenaStatus::InProgress || model.Status == ArenaStatus::InResult;
    // In NotBegin this button stays visible even for a player who already has a team, next to the
    // signed-in text.
    if (ParticipateButton)
        ParticipateButton->GetNode()->SetActive(model.NotParticipateYet || model.Status == ArenaStatus::NotBegin);
    if (SignedInTipText) SignedInTipText->GetNode()->SetActive(participates && model.Status == ArenaStatus::NotBegin);
    if (GoFightButton) GoFightButton->GetNode()->SetActive(participates && inFightOrResult);
    // 5.
    Utility::SetTextContent(CurrentSeasonHighestRankText, model.CurrentSeasonHighestArenaRanking);
    Utility::SetTextContent(CurrentRankText, model.CurrentArenaRanking);
    // 6.
    if (engine::Button* fight = GoFightButton.Get()) {
        // The grey look and the interactable flag are set from the same test, so a button that
        // looks disabled also takes no clicks.
        UiEffectHelper::SetContentGray(!model.InFightTime(), fight->GetNode());
        fight->interactable = model.InFightTime();
    }
    if (engine::Button* participate = ParticipateButton.Get()) {
        UiEffectHelper::SetContentGray(!model.CanClickParticipateButton, participate->GetNode());
        participate->interactable = model.CanClickParticipateButton;
    }
    // 7.
    const int64_t now = RankArenaNow();
    if (ShowTimeText* reset = FightChancesResetTime.Get()) {
        // The whole line is hidden once the fights are at their maximum.
        if (engine::Node* line = reset->GetNode()->Parent())
            line->SetActive(user->RankArenaFightTimes < model.MaxFightTime);
        reset->SetTime(user->RankArenaFightTime - now, false, nullptr, false);
    }
    // 8.
    if (RedPointButton* reward = RewardButton.Get()) reward->ShowRedPoint(model.CanCollectReward, false);
    // 9.
    rank_arena_bands::LoadSprite(CurrentRankIcon, model.CurrentArenaRankingIconPath);
    // 10. Uncapped: a score outside its band shows as it is.
    const int32_t min = model.CurrentArenaScoreRangeMin;
    const int32_t max = model.CurrentArenaScoreRangeMax;
    // A maximum of -1 marks a band without an upper end.
    const bool top = max == -1;
    float rate = 1.0f;
    // A band from 1000 to 1199 with a score of 1100 gives 100 / 199, about 0.5, and the text
    // 1100/1200, because the text names the first score of the next band. A band without an end
    // keeps the rate 1 and shows its minimum instead. Equal bounds also keep 1, which avoids a
    // division by zero.
    if (!top && max != min) rate = static_cast<float>(model.CurrentArenaScore - min) / static_cast<float>(max - min);
    if (engine::Slider* slider = RankScoreSlider.Get()) slider->SetValue(rate);
    Utility::SetTextContent(RankScoreRangeText,
                            base::Format("{0}/{1}", {model.CurrentArenaScore, top ? min : max + 1}));
    // 11.
    Utility::SetTextContent(CurrentSeasonTitleText,
                            I18N::GetString("ui_rank_arena_season_index", {model.CurrentSeasonIndex + 1}));
    // 12. At least one second, so that the phase is worked out again once its last instant has passed.
    Utility::SetTextContent(CountDownKeyText, model.CountDownKeyInfo);
    if (ShowTimeText* countdown = CountDownText.Get())
        countdown->SetTime(
            std::max<int64_t>(model.LeftTime, 1), true,
            [ref = engine::Ref<RankArenaView>(this)] {
                // The screen may be gone when the countdown ends, so it is reached through a
                // reference that is tested first.
                if (RankArenaView* view = ref.Get()) view->ModelView().Refresh();
            },
            false);
    // 13.
    const bool fightsLine = model.Status == ArenaStatus::InProgress && participates;
    if (LeftTimeText) {
        if (engine::Node* line = LeftTimeText->GetNode()->Parent()) line->SetActive(fightsLine);
        // The text is only formatted while its line is shown; an old text stays behind on the
        // hidden line.
        if (fightsLine)
            Utility::SetTextContent(LeftTimeText,
                                    base::Format(user->RankArenaFightTimes != 0 ? FightsLeftFormat : NoFightsLeftFormat,
                                                 {user->RankArenaFightTimes, model.MaxFightTime}));
    }
    // Tied to BuyFightTimesEnable rather than CanBuyFightTimes, so the button stays visible when
    // the daily purchases are used up, and the click then explains why.
    if (BuyLeftTimeButton)
        BuyLeftTimeButton->GetNode()->SetActive(fightsLine && user->RankArenaFightTimes == 0 &&
                                                model.BuyFightTimesEnable);
    // 14.
    if (model.TriggerSeasonInherit && !_inheritShowed) {
        // The flag is set before opening, because TriggerSeasonInherit stays true in the stored
        // answer and a later Refresh would open the pop-up again.
        _inheritShowed = true;
        OpenSequencePopup(RankArenaSeasonInheritPopupView::Name,
                          RankArenaSeasonInheritPopupView::ViewParam{model.LastSeasonRank, model.LastSeasonScore,
                                                                     model.CurrentArenaRank, model.CurrentArenaScore});
    }
    // 15.
    _popupCor.Stop();
    // Stopping the old routine first keeps two of them from waiting side by side. The new one
    // starts after the inheritance pop-up has been requested, so it finds that one pending.
    _popupCor = StartRoutine(CheckPopupRoutine());
}

void RankArenaView::OpenSequencePopup(const std::string& name, const std::any& param) {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // Noted before ShowUi, since the callback that removes the name might run before that call
    // returns; in the other order the name would stay and the routine would wait forever.
    _loadingPopups.insert(name);
    manager->ShowUi(name, param, true, false, nullptr, [ref = engine::Ref<RankArenaView>(this), name](IView*) {
        if (RankArenaView* view = ref.Get()) view->_loadingPopups.erase(name);
    });
}

// A pop-up that is still loading may not be on the stack yet, so the stack alone would let the
// next one open too early.
bool RankArenaView::SequencePopupOpen(const std::string& name) const {
    return _loadingPopups.contains(name) || ScreenOpen(name.c_str());
}

// Runs the automatic pop-ups one after another: each loop waits, frame by frame, until the
// previous one has neither a pending load nor a place on the stack. If a step opens nothing, its
// loop ends at once.
engine::Routine RankArenaView::CheckPopupRoutine() {
    while (SequencePopupOpen(RankArenaSeasonInheritPopupView::Name)) co_await engine::NextFrame();
    RefreshScoreChange();
    while (SequencePopupOpen(RankArenaScoreChangePopupView::Name)) co_await engine::NextFrame();
    RefreshTeamPowerNotice();
}

// Compares the current score with the one stored at the last visit and then stores the current
// one. The key contains the user id and the season index, so a new season starts without a stored
// score and shows no change.
void RankArenaView::RefreshScoreChange() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    engine::Settings* settings = Settings();
    if (!user || !settings) return;
    const RankArenaModelView& model = ModelView();
    const std::string key = base::Format(RankingProfileRoutes::ArenaScoreKeyPattern,
                                         {user->Id, static_cast<int64_t>(model.CurrentSeasonIndex)});
    if (_showScoreChange && !_scoreChangeRefreshed) {
        // Marked as done even if there is nothing to show, so a score that changes while the
        // screen stays open does not bring the pop-up.
        _scoreChangeRefreshed = true;
        if (settings->HasKey(key)) {
            const int32_t stored = settings->GetInt(key);
            if (stored != model.CurrentArenaScore)
                OpenSequencePopup(RankArenaScoreChangePopupView::Name,
                                  RankArenaScoreChangePopupView::ViewParam{stored, model.CurrentArenaScore});
        }
    }
    // Written after the comparison, because writing it earlier would make both scores equal. It is
    // written on every pass, also when the pop-up is not wanted.
    settings->SetInt(key, model.CurrentArenaScore);
}

// Suggests a look at the defence team when the attack team is clearly stronger. It needs the same
// opening flag as the score change and gives at most one notice per opening.
void RankArenaView::RefreshTeamPowerNotice() {
    const RankArenaModelView& model = ModelView();
    // 1.
    if (!_showScoreChange || _teamPowerNoticed) return;
    if (model.Status != ArenaStatus::NotBegin && model.Status != ArenaStatus::InProgress) return;
    // Set only once the phase fits, so a refresh in another phase does not use up the check; after
    // that it is used up even if no notice follows.
    _teamPowerNoticed = true;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // 2.
    const int32_t defence =
        TeamPower(*user, user->ArenaTeams ? &*user->ArenaTeams : nullptr, user->RankArenaDefenceTeamId);
    // A power of 0 means there is nothing to compare with, and it would be the divisor below.
    if (defence == 0) return;
    // 3.
    const int32_t attack = TeamPower(*user, &user->RankArenaTeams(), user->RankArenaAttackTeamId);
    // 4.
    const double ratio = (static_cast<double>(attack) - defence) * 100.0 / defence;
    // The surplus is a percentage of the defence power: 12000 against 10000 gives 20, which passes
    // a limit of 15 but not one of 20. A weaker attack team gives a negative ratio.
    if (!(ratio > model.TeamPowerNoticeRatio)) return;
    // 5.
    engine::Settings* settings = Settings();
    // The stored number is a time up to which the notice stays quiet; without the key it is shown.
    if (settings && settings->HasKey(RankArenaNoticeKey) &&
        settings->GetInt(RankArenaNoticeKey) >= Foundation::Utility::GetTimeStamp())
        return;
    // 6.
    OpenScreen("RankArenaNoticeTeamPowerView");
}

void RankArenaView::OpenDefenceTeamEditor(bool showChangeFormation) {
    // The team is named by the number of the enum value written as text.
    const std::string defence = std::to_string(static_cast<int32_t>(GdsEnumArenaTeamId::SeniorArenaTeam));
    // std::any remembers the exact type put into it, so the pointer is converted to the base type
    // UiViewParam first; a reader asking for that type would not find the derived pointer.
    OpenScreen("EditTeamPage", std::shared_ptr<UiViewParam>(std::make_shared<EditTeamPageParam>(
                                   EditTeamPageModeEnum::ArenaDefenceTeam, std::nullopt, std::nullopt, defence,
                                   GdsEnumArenaType::Senior, std::nullopt, std::nullopt, showChangeFormation)));
}

// Goes through the reasons that can stop a fight, in order: time, defence team, fights left. With
// fights left, a locked opponent is fetched directly and otherwise the search screen opens. The
// time is tested again here because the button's state dates from the last Refresh.
void RankArenaView::GoFightButtonClick() {
    RankArenaModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // 1.
    if (!model.InFightTime() || !user) return;
    // 2.
    if (!TeamHasHero(DefenceTeam(*user))) {
        ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"),
                                       I18N::GetString("ui_defense_team_empty_content"), I18N::GetString("ui_confirm"),
                                       std::nullopt, false, [] { OpenDefenceTeamEditor(true); });
        return;
    }
    if (user->RankArenaFightTimes != 0) {
        // 3.
        if (user->RankArenaLockPlayerId.empty()) {
            OpenScreen("RankArenaSearchView", std::shared_ptr<UiViewParam>(std::make_shared<RankArenaSearchViewParam>(
                                                  GdsEnumArenaType::Senior, false)));
            return;
        }
        // 4.
        _lockedOpponentSubscription = ViewRespondListener::GetRankArenaPlayerDetailInfoEvent.Subscribe(
            [this](const std::shared_ptr<ArenaCommonResponseData>& data) { GetPlayerInfo(data); });
        // Both subscriptions are in place before the command is executed, so that neither an
        // answer nor a failure can slip past. The failure event covers all commands, hence the
        // comparison of names.
        _lockedSearchFailSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
                if (command.Name() != std::string(RankArenaSearchCommand::WireName)) return;
                StopWaitingForLockedOpponent();
                ViewHelper::ShowCommonMask(false);
            });
        // The mask has to be taken away on each way out of the wait: on failure, in GetPlayerInfo,
        // and when the screen is disabled.
        ViewHelper::ShowCommonMask(true);
        std::make_shared<RankArenaSearchCommand>(RankArenaNow(), user, 1, false)->Execute();
        return;
    }
    // 5.
    if (model.CanBuyFightTimes)
        BuyLeftTimesButtonClick();
    else
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_rank_arena_no_fight_times"));
}

// The two subscriptions belong together: whichever event comes first ends the wait for both.
void RankArenaView::StopWaitingForLockedOpponent() {
    _lockedOpponentSubscription.Reset();
    _lockedSearchFailSubscription.Reset();
}

// Ends the wait first, so a second answer cannot open another screen. With opponent details it
// opens the challenge screen; without them it falls back to the search screen, so the player is
// not left with nothing after the mask is gone.
void RankArenaView::GetPlayerInfo(const std::shared_ptr<ArenaCommonResponseData>& responseData) {
    StopWaitingForLockedOpponent();
    ViewHelper::ShowCommonMask(false);
    if (responseData && responseData->PlayerDetailInfo) {
        auto param = std::make_shared<ArenaChallengeViewParam>();
        param->ArenaPlayerDetailInfo = responseData->PlayerDetailInfo;
        param->ArenaType = GdsEnumArenaType::Senior;
        param->WinLaurel = 0;
        param->LoseLaurel = 0;
        param->ClientVersion = responseData->ClientVersion;
        param->IsRevenge = false;
        param->LoseChange = responseData->LoseChange;
        param->WinChange = responseData->WinChange;
        OpenScreen("ArenaChallengeView", std::shared_ptr<UiViewParam>(std::move(param)));
        return;
    }
    OpenScreen("RankArenaSearchView", std::shared_ptr<UiViewParam>(
                                          std::make_shared<RankArenaSearchViewParam>(GdsEnumArenaType::Senior, false)));
}

void RankArenaView::BuyLeftTimesButtonClick() {
    // Tested here because the button is also visible when the purchases are used up.
    if (ModelView().CanBuyFightTimes)
        OpenScreen("RankArenaBuyFightTimesPopupView", EnergyEnum::RankArena);
    else
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_rank_arena_buy_chances_none_today"));
}

// The flag selects the tab: true opens the rules, false the season rewards. Without an arena id
// the pop-up gets an empty one.
void RankArenaView::OpenRulePopup(bool showRule) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    OpenScreen(RankArenaRulePopupView::Name,
               RankArenaRulePopupView::ViewParam{user && user->RankArenaId ? *user->RankArenaId : std::string(),
                                                 showRule, RankArenaRulePopupModelView::UseType::RankArena});
}

void RankArenaView::BeforeBaseOnEnable() {
    // Shows the waiting panel until the first Refresh swaps the two, so that no values from an
    // earlier opening appear.
    Utility::SetActive(InfoContent, false);
    Utility::SetActive(WaitContent, true);
    _buttons.Bind(InfoButton, [this] { OpenRulePopup(true); });
    _buttons.Bind(CheckRankRewardButton, [this] { OpenRulePopup(false); });
    if (RedPointButton* reward = RewardButton.Get())
        _buttons.Bind(reward->Btn, [] { OpenScreen("RankArenaMissionPopupView"); });
    _buttons.Bind(RankButton, [] { OpenScreen("RankArenaRankPopupView", GdsEnumArenaType::Senior); });
    _buttons.Bind(RecordButton, [] {
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        // The id is read at the click, not when binding, so a change in the user data in between
        // is respected.
        const std::string id = user && user->RankArenaId ? *user->RankArenaId : std::string();
        OpenScreen("RankArenaRecordsPopupView", RankArenaRecordsPopupView::ArenaKey(id));
    });
    _buttons.Bind(EditTeamButton, [] { OpenDefenceTeamEditor(true); });
    _buttons.Bind(ParticipateButton, [] { OpenDefenceTeamEditor(true); });
    _buttons.Bind(GoFightButton, [this] { GoFightButtonClick(); });
    _buttons.Bind(BuyLeftTimeButton, [this] { BuyLeftTimesButtonClick(); });
}

// Sends the request whose answer fills the model. The answer comes back through the success event
// the model subscribes to in Activate, not through a return value here.
void RankArenaView::AfterBaseOnEnable() {
    std::make_shared<GetRankArenaDataCommand>(RankArenaNow(), UserDataUpdateManager::UserDataInstance)->Execute();
}

void RankArenaView::BeforeBaseOnDisable() {
    _buttons.Clear();
    _popupCor.Stop();
    // A later matchmaking answer must not open a challenge screen from a closed screen.
    if (_lockedOpponentSubscription.Active()) ViewHelper::ShowCommonMask(false);
    StopWaitingForLockedOpponent();
}

// Each string is the name a member is registered under; a member without a line here is not
// registered as a field of the screen.
void RankArenaView::Register() {
    using engine::AddField;
    using V = RankArenaView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "WaitContent", &V::WaitContent);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "CurrentSeasonHighestRankText", &V::CurrentSeasonHighestRankText);
    AddField(type, "CurrentRankText", &V::CurrentRankText);
    AddField(type, "CurrentRankIcon", &V::CurrentRankIcon);
    AddField(type, "RankScoreSlider", &V::RankScoreSlider);
    AddField(type, "RankScoreRangeText", &V::RankScoreRangeText);
    AddField(type, "CurrentSeasonTitleText", &V::CurrentSeasonTitleText);
    AddField(type, "CountDownKeyText", &V::CountDownKeyText);
    AddField(type, "CountDownText", &V::CountDownText);
    AddField(type, "RewardButton", &V::RewardButton);
    AddField(type, "RankButton", &V::RankButton);
    AddField(type, "RecordButton", &V::RecordButton);
    AddField(type, "EditTeamButton", &V::EditTeamButton);
    AddField(type, "GoFightButton", &V::GoFightButton);
    AddField(type, "LeftTimeText", &V::LeftTimeText);
    AddField(type, "BuyLeftTimeButton", &V::BuyLeftTimeButton);
    AddField(type, "ParticipateButton", &V::ParticipateButton);
    AddField(type, "AsynchronousLoadSpriteComponent", &V::AsynchronousLoadSpriteComponent);
    AddField(type, "CheckRankRewardButton", &V::CheckRankRewardButton);
    AddField(type, "FightChancesResetTime", &V::FightChancesResetTime);
    AddField(type, "SignedInTipText", &V::SignedInTipText);
}
