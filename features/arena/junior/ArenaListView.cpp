/*
 * Loads the arena list from the server and gives each of the three cards its rank and season
 * window. Enabling the view shows a waiting circle and sends the request; the reply comes back
 * through the shared command event, is stored in ResponseData and announced, and Refresh then
 * swaps the circle for the cards. A local success of TournamentBeginAutoCommand sends the request
 * again, so the cards follow the new window.
 */
#include "features/arena/junior/ArenaListView.h"

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/junior/ArenaCardView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

// Returns nothing to the caller: the result arrives later through the subscription made in
// Activate.
void ArenaListModelView::RequestList() {
    std::make_shared<GetArenaListCommand>(Foundation::Utility::GetServerTimeStamp(),
                                          UserDataUpdateManager::UserDataInstance)
        ->Execute();
}

void ArenaListModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            const std::optional<std::string> name = command.Name();
            if (!name) return;
            if (kind == AbstractCommand::CommandExecuteEnum::Response && *name == GetArenaListCommand::WireName) {
                if (auto data = info.As<GetArenaListCommand::ResponseData>()) {
                    ResponseData = data;
                    InvokeDataChangeEvent();
                }
            } else if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                       *name == TournamentBeginAutoCommand::WireName) {
                // The tournament's window moved.
                RequestList();
            }
        });
    ModelViewBase::Activate();
}

void ArenaListModelView::Deactivate() {
    // ResponseData is not cleared here, so a Refresh that runs before the next reply draws from
    // the former one.
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

void ArenaListView::AfterBaseOnEnable() {
    Utility::SetActive(Content, false);
    Utility::SetActive(WaitingCircle, true);
    ArenaListModelView::RequestList();
}

void ArenaListView::Refresh() {
    const ArenaListModelView& model = ModelView();
    if (!model.ResponseData) return;
    Utility::SetActive(Content, true);
    Utility::SetActive(WaitingCircle, false);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    for (const engine::Ref<ArenaCardView>* ref : {&JuniorArena, &SeniorArena, &TournamentArena}) {
        ArenaCardView* card = ref->Get();
        if (!card) continue;
        // Both reply maps are keyed by the enum's number written as decimal text.
        const std::string kind = std::to_string(static_cast<int32_t>(card->GetArenaType()));
        const int32_t* rank = model.ResponseData->Ranks.get(kind);
        const auto* schedule = model.ResponseData->SeasonTimeSchedules.get(kind);
        // A card needs a rank entry, a non-null schedule and a current time within its range; the
        // null check must precede InRange.
        const bool shown = rank && schedule && *schedule && (*schedule)->InRange(now);
        // Activation comes before SetData because the card's own Refresh may hide it again, for
        // instance when the senior arena is closed.
        card->GetNode()->SetActive(shown);
        if (shown) card->SetData(*rank, *schedule);
    }
}

void ArenaListView::Register() {
    using engine::AddField;
    using V = ArenaListView;
    auto& type = RegisterScreenType<V>("ArenaListView");
    AddField(type, "JuniorArena", &V::JuniorArena);
    AddField(type, "SeniorArena", &V::SeniorArena);
    AddField(type, "TournamentArena", &V::TournamentArena);
    AddField(type, "Content", &V::Content);
    AddField(type, "WaitingCircle", &V::WaitingCircle);
}
