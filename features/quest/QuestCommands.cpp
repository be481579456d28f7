#include "features/quest/QuestCommands.h"

#include "features/challengeevent/ChallengeEventEntryView.h"
#include "features/hud/HudView.h"
#include "features/quest/ChangePlayerQuestFlagCommand.h"
#include "features/quest/DailyQuestRefreshCommand.h"
#include "features/quest/QuestAutoCommands.h"
#include "features/quest/QuestClickableButton.h"
#include "features/quest/QuestModesPanel.h"
#include "features/quest/QuestSceneView.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemView.h"
#include "features/quest/QuestStageItemView.h"
#include "features/quest/QuestStageListView.h"
#include "features/quest/SpQuestStageItemView.h"
#include "features/quest/daily/DailyQuestRegistration.h"
#include "features/quest/hub/PveChallengeBattleItemView.h"
#include "features/quest/hub/PveChallengeEventItemView.h"
#include "features/quest/hub/PveDailyQuestView.h"
#include "features/quest/hub/PveDynamicEntry.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListModelViews.h"
#include "features/quest/hub/PveListRedPointListener.h"
#include "features/quest/hub/PveListView.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/facade/JumpTargets.h"
#include "ui/respond/RespondFeatureHooks.h"

void RegisterQuestCommands() {
    // The daily quest screens: the weekday screen with its cards and the stage list with its rows.
    RegisterDailyQuestViews();
    // Built by the player state: the automatic ones by its producers, the daily refresh by its tick check.
    CommandCatalogue::AddIssued<QuestCompleteCommand, std::string>(QuestCompleteCommand::Command, true);
    CommandCatalogue::AddIssued<ToLFinishAutoCommand>(ToLFinishAutoCommand::Command, true);
    CommandCatalogue::AddIssued<DailyQuestRefreshCommand>(DailyQuestRefreshCommand::Command, false);
    // Stashed until answered, so a replay after a new login rebuilds it from its request; null for a request
    // without a list of texts.
    CommandCatalogue::Add(
        {std::string(ChangePlayerQuestFlagCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data,
            const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::vector<std::string>> ids = ReadStringArray(parameters, "player_quest_ids");
             if (!ids) return nullptr;
             return std::make_shared<ChangePlayerQuestFlagCommand>(time, std::move(data), std::move(*ids));
         }});
    // The quest hub's selections, which the team editor's fight start reads and writes; the soft reload keeps
    // where the quest list stands.
    StaticResetRegistry::Add("QuestStageItemModelView", &QuestStageItemModelView::ResetStaticFields);
    // The stage items of the quest stage list and of the special quest board.
    if (!engine::ComponentRegistry::Instance().Find("QuestStageItemView")) {
        QuestStageItemView::Register();
        SpQuestStageItemView::Register();
    }
    StaticResetRegistry::Add("QuestSetItemModelView", &QuestSetItemModelView::ResetStaticFields);
    RespondFeatureHooks::FocusedQuestSetId = [] { return QuestSetItemModelView::FocusedQuestSetId; };
    RespondFeatureHooks::CurQuestState = [] { return QuestListView::CurQuestState; };
    RespondFeatureHooks::SetCurQuestState = [](QuestState state) { QuestListView::CurQuestState = state; };
    // The PVE hub's combined red point: recomputed in full after a soft reload, raised by the response reactions.
    StaticResetRegistry::Add("PveListRedPointListener", &PveListRedPointListener::ResetStaticFields);
    RespondFeatureHooks::UpdateHistoryRedPointStatus = &PveListRedPointListener::UpdateHistoryRedPointStatus;
    RespondFeatureHooks::UpdateQuestRedPointStatus = &PveListRedPointListener::UpdateQuestRedPointStatus;
    RespondFeatureHooks::UpdateWorldBossRedPointStatus = &PveListRedPointListener::UpdateWorldBossRedPointStatus;
    // The deep links open the challenge battle by its phase.
    JumpTargets::GetChallengeBattleStatus = &PveChallengeBattleItemModelView::GetChallengeBattleStatus;
    // The quest scene's and the quest list's components, and the statics the soft reload clears.
    StaticResetRegistry::Add("QuestClickableButton", &QuestClickableButton::ResetStaticFields);
    StaticResetRegistry::Add("QuestSceneView", &QuestSceneView::ResetStaticFields);
    if (!engine::ComponentRegistry::Instance().Find("QuestSceneView")) {
        QuestClickableButton::Register();
        QuestModesPanel::Register();
        QuestSetItemView::Register();
        QuestStageListView::Register();
        QuestSceneView::Register();
        QuestListView::Register();
    }
    ChallengeEventEntryView::Register();
    // The PVE hub's entry views.
    PveChallengeEventItemView::Register();
    PveChallengeBattleItemView::Register();
    PveDailyQuestView::Register();
    // The HUD's quest entry shows the PVE hub's point: computed on the first update, cleared by the entry's tap.
    HudView::PveRedPointUpdate = &PveListRedPointListener::UpdateRedPointState;
    HudView::PveRedPointShown = [] { return PveListRedPointListener::IsShowRedPoint; };
    HudView::PveRedPointClear = [] { PveListRedPointListener::IsShowRedPoint = false; };
    // The PVE hub screen and its entries; the deep links reach a challenge event's banner on it.
    StaticResetRegistry::Add("PveListView", &PveListView::ResetStaticFields);
    PveListView::Register();
    PveListItemView::Register();
    PveDynamicEntry::Register();
    JumpTargets::GetChallengeEventItemById = [](const std::string& eventId) -> JumpTargets::View {
        return PveListView::GetChallengeEventItemById(eventId);
    };
    JumpTargets::TriggerEvent = [](JumpTargets::View entry) {
        if (auto* banner = dynamic_cast<PveChallengeEventItemView*>(entry)) banner->TriggerEvent();
    };
}
