/*
 * Fills a two-tab rule pop-up for either the ranked arena or the tournament. The view's SetData
 * unpacks the parameter, keeps the wanted tab and hands the arena id and use type to the model,
 * whose UpdateInternalData turns game tables and user data into plain numbers and texts. Refresh
 * copies those into the widgets and then opens a tab; the two toggles later switch tabs without
 * changing the model. The end of a tournament travels from the command event through the model's
 * TournamentEndEvent to the view, which closes itself.
 */
#include "features/arena/ranked/RankArenaRulePopupView.h"

#include "base/CompositeFormat.h"
#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/ranked/RankArenaBands.h"
#include "features/arena/ranked/RankArenaRuleItems.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

namespace {

// A shown panel is opaque and takes input; a hidden one is transparent and lets input through.
void ShowPanel(const engine::Ref<engine::CanvasGroup>& panel, bool shown) {
    engine::CanvasGroup* group = panel.Get();
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// A toggle without its Bg is left as it is, and so is an empty reference.
void Select(const engine::Ref<QelToggleButton>& toggle, bool selected) {
    if (QelToggleButton* button = toggle.Get(); button && button->Bg) button->SetSelected(selected);
}

// Days as the tournament rule writes them: single precision, an integer or one decimal.
std::string DaysText(int64_t seconds, int64_t unit) {
    // The unit can come from the tournament settings, so zero is caught before the division. For
    // example, 302400 seconds with a unit of 86400 give 3.5.
    if (unit == 0) return "0";
    return Foundation::Utility::FloatToString(static_cast<float>(seconds) / static_cast<float>(unit));
}

}  // namespace

// ---- Model view.

void RankArenaRulePopupModelView::SetData(const std::string& arenaId, UseType useType) {
    ArenaId = arenaId;
    UseTypeEnum = useType;
    // Set before the event is raised, so that a listener asking DataReady while it handles the
    // event already gets true.
    _dataReady = true;
    InvokeDataChangeEvent();
}

// The use type and the computed texts stay in place; it is DataReady turning false that marks them
// as stale.
void RankArenaRulePopupModelView::ClearData() {
    ArenaId.clear();
    _dataReady = false;
}

void RankArenaRulePopupModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // Raised for either use type; the view decides whether it matters. The handler
            // captures this, so Deactivate has to drop the subscription.
            if (command.Name() == std::string(TournamentEndAutoCommand::WireName)) TournamentEndEvent.Invoke();
        });
    ModelViewBase::Activate();
}

void RankArenaRulePopupModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// Works out the fields of one use type and leaves the other's alone: the tournament branch returns
// before the ranked part, and an unknown use type changes nothing.
void RankArenaRulePopupModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (UseTypeEnum == UseType::Tournament) {
        const GdsTournamentSetting* setting = user ? user->GdsTournamentSetting : nullptr;
        // Covers a missing user as well, because setting is then null too, so the lines below may
        // use user without a test. The texts keep their previous values in that case.
        if (!setting) return;
        // The wait before the fights is counted in units of 86400 seconds, while the length of the
        // fights below is counted in units of DefenceScorePeriod.
        const std::string applyDays = DaysText(user->TournamentFightStartTime - user->TournamentViewStartTime, 86400);
        const std::string fightDays =
            DaysText(user->TournamentFightEndTime - user->TournamentFightStartTime, setting->DefenceScorePeriod);
        auto killing = [setting](int32_t kills) {
            // A kill count without an entry in KillingScore enters the sums below as 0.
            const int32_t* score = setting->KillingScore.get(kills);
            return score ? *score : 0;
        };
        TournamentNormalRuleStr =
            I18N::GetString("ui_tournament_rules", {applyDays, fightDays, setting->DailyChance, setting->FailTimes,
                                                    killing(1), killing(5) - killing(1) - killing(4)});
        TournamentSpecialRuleStr = I18N::GetString("ui_tournament_special_rules");
        TitleTextStr = I18N::GetString("ui_rules");
        return;
    }
    if (UseTypeEnum != UseType::RankArena) return;
    // An id that is not in the table gives null, and the fields read from the arena below then
    // fall back to an empty list or 0.
    const GdsRankingArena* arena = OptionalRecord(GdsManager::IdRankingArenaDictionary, ArenaId);
    RewardList = arena ? arena->SeasonRewardConfigs : std::vector<std::shared_ptr<SeasonRewardConfig>>();
    HighestRankLimit = arena ? arena->HighestRankLimit : 0;
    // Reset first, because the lookup below writes it only if the first reward entry and its tier
    // exist. Without this the score of an earlier arena would stay.
    HighestRankScore = 0;
    // The front entry alone supplies the score, so the order of SeasonRewardConfigs matters here.
    if (!RewardList.empty() && RewardList.front())
        if (const GdsArenaRank* tier = rank_arena_bands::Band(RewardList.front()->Rank))
            HighestRankScore = tier->RankScoreMin;
    FightEndTime = user ? user->RankArenaFightEndTime : 0;
    DailyFightTimes = arena ? arena->DailyFreeFights : 0;
    TitleTextStr = I18N::GetString("ui_rank_arena_rules");
}

// ---- Screen.

void RankArenaRulePopupView::SetData(const std::any& param) {
    const auto* value = std::any_cast<ViewParam>(&param);
    if (!value) return;
    // Stored before the model raises its change event, because a Refresh that follows from it
    // reads this flag to pick the tab.
    _showRule = value->ShowRule;
    ModelView().SetData(value->RankArenaId, value->UseTypeEnum);
}

// Ends on the tab that _showRule names, even if a toggle has been clicked since, because the
// toggles do not change that flag.
void RankArenaRulePopupView::Refresh() {
    RankArenaRulePopupModelView& model = ModelView();
    using UseType = RankArenaRulePopupModelView::UseType;
    // 1.
    Utility::SetTextContent(TitleText, model.TitleTextStr);
    if (model.UseTypeEnum == UseType::RankArena) {
        // 2.
        if (engine::LoopGridView* grid = LoopGrid.Get())
            Utility::LoopGridRefresh(
                *grid,
                [this](engine::LoopGridView& g, int index, int row, int column) {
                    return GetItemByRowColumn(g, index, row, column);
                },
                static_cast<int32_t>(model.RewardList.size()), true);
        // In the ranked case RuleText is written here; in the tournament case ShowRuleTab writes
        // it.
        Utility::SetTextContent(
            RuleText, I18N::GetString("ranke_arena_rules",
                                      {model.HighestRankLimit, model.HighestRankScore,
                                       Foundation::Utility::GetTimeCurrentTime(model.FightEndTime, FightEndFormat),
                                       model.DailyFightTimes}));
        if (QelToggleButton* reward = RewardButton.Get())
            reward->SetButtonText(I18N::GetString("ui_arena_season_rewards"));
        if (QelToggleButton* rule = RuleButton.Get()) rule->SetButtonText(I18N::GetString("ce_rules_title"));
    } else if (model.UseTypeEnum == UseType::Tournament) {
        // 3.
        if (QelToggleButton* reward = RewardButton.Get())
            reward->SetButtonText(I18N::GetString("ui_title_special_rule"));
        if (QelToggleButton* rule = RuleButton.Get()) rule->SetButtonText(I18N::GetString("ce_rules_title"));
        Utility::SetTextContent(SpecialRuleText, model.TournamentSpecialRuleStr);
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        // The single rule id is wrapped in a vector because RefreshItemList builds its rows from a
        // list.
        const std::vector<std::string> rules{user ? user->TournamentSpecialRuleId : std::string()};
        if (SpecialRuleInfoItem* row = TournamentSpecialRule.Get()) {
            // The referenced row is handed to RefreshItemList as the template, so it is hidden
            // itself.
            row->GetNode()->SetActive(false);
            Utility::RefreshItemList<SpecialRuleInfoItem, std::string>(
                _specialRuleRows, &rules, row,
                [](SpecialRuleInfoItem* item, const std::string& id) { item->SetData(id); },
                TournamentSpecialRuleContent.Get());
        }
    }
    // 4.
    if (_showRule)
        ShowRuleTab();
    else
        ShowOtherTab();
}

// Builds one reward cell from the flat index; row and column are not used. An index outside the
// list or a null entry yields no cell.
engine::Node* RankArenaRulePopupView::GetItemByRowColumn(engine::LoopGridView& grid, int index, int, int) {
    const auto& list = ModelView().RewardList;
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)]) return nullptr;
    engine::Node* item = grid.NewListViewItem(RewardItemTemplate);
    if (!item) return nullptr;
    if (auto* row = item->GetComponent<RankRewardItem>())
        row->SetData(list[static_cast<size_t>(index)]->Rank, list[static_cast<size_t>(index)]->Reward);
    return item;
}

// Sets all three panels and both toggles whatever was open before, so it may be called repeatedly
// and from any state.
void RankArenaRulePopupView::ShowRuleTab() {
    Select(RuleButton, true);
    Select(RewardButton, false);
    ShowPanel(RulePanel, true);
    ShowPanel(RewardPanel, false);
    ShowPanel(TournamentSpecialRulePanel, false);
    if (ModelView().UseTypeEnum == RankArenaRulePopupModelView::UseType::Tournament)
        Utility::SetTextContent(RuleText, ModelView().TournamentNormalRuleStr);
}

// RewardButton stands for the second tab in both use types. With a tournament, RewardPanel is
// hidden and TournamentSpecialRulePanel shown; with the ranked arena it is the other way round.
void RankArenaRulePopupView::ShowOtherTab() {
    Select(RuleButton, false);
    Select(RewardButton, true);
    const bool tournament = ModelView().UseTypeEnum == RankArenaRulePopupModelView::UseType::Tournament;
    ShowPanel(RulePanel, false);
    ShowPanel(RewardPanel, !tournament);
    ShowPanel(TournamentSpecialRulePanel, tournament);
}

// Hides every panel and clears both selections, so that nothing from an earlier opening shows
// until Refresh picks a tab.
void RankArenaRulePopupView::BeforeBaseOnEnable() {
    for (const engine::Ref<engine::CanvasGroup>* panel : {&RulePanel, &RewardPanel, &TournamentSpecialRulePanel})
        ShowPanel(*panel, false);
    Select(RuleButton, false);
    Select(RewardButton, false);
    if (QelToggleButton* rule = RuleButton.Get()) rule->ToggleClickEvent = [this] { ShowRuleTab(); };
    if (QelToggleButton* reward = RewardButton.Get()) reward->ToggleClickEvent = [this] { ShowOtherTab(); };
    _tournamentEndSubscription = ModelView().TournamentEndEvent.Subscribe([this] {
        // The use type is tested when the event arrives, not when subscribing, so the latest
        // SetData decides.
        if (ModelView().UseTypeEnum == RankArenaRulePopupModelView::UseType::Tournament) CloseMethod();
    });
}

// The handlers set on enable capture this, so they are removed here to keep the toggles and the
// model from calling a disabled view.
void RankArenaRulePopupView::BeforeBaseOnDisable() {
    if (QelToggleButton* rule = RuleButton.Get()) rule->ToggleClickEvent = nullptr;
    if (QelToggleButton* reward = RewardButton.Get()) reward->ToggleClickEvent = nullptr;
    _tournamentEndSubscription.Reset();
}

// Registers the two row types before the screen, whose TournamentSpecialRule field refers to one
// of them. Each string is the name a member is registered under and has to be kept in step by
// hand.
void RankArenaRulePopupView::Register() {
    using engine::AddField;
    using V = RankArenaRulePopupView;
    RankRewardItem::RegisterType();
    SpecialRuleInfoItem::RegisterType();
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "RuleButton", &V::RuleButton);
    AddField(type, "RewardButton", &V::RewardButton);
    AddField(type, "RulePanel", &V::RulePanel);
    AddField(type, "RewardPanel", &V::RewardPanel);
    AddField(type, "TournamentSpecialRulePanel", &V::TournamentSpecialRulePanel);
    AddField(type, "LoopGrid", &V::LoopGrid);
    AddField(type, "RuleText", &V::RuleText);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "SpecialRuleText", &V::SpecialRuleText);
    AddField(type, "TournamentSpecialRuleContent", &V::TournamentSpecialRuleContent);
    AddField(type, "TournamentSpecialRule", &V::TournamentSpecialRule);
}
