/*
 * Requests the rank list of an arena kind, global or local, and shows it together with the
 * player's own standing. The model's SetData drops the former replies and sends the command for
 * the kind; the subscription from Activate stores the reply and raises the data change, and
 * UpdateInternalData copies the reply into the fields Refresh reads. An unset RankList means
 * waiting throughout. The two toggles run the same path again with the other scope, and the end of
 * a tournament travels through TournamentEndEvent to close the screen.
 */
#include "features/arena/ranked/RankArenaRankPopupView.h"

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/arena/ranked/RankArenaBands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

// ---- Model view.

void RankArenaRankPopupModelView::SetData(bool global, GdsEnumArenaType arenaType) {
    Global = global;
    ArenaType = arenaType;
    // The list and both replies go together: a reply left behind would let UpdateInternalData fill
    // the list again from the former scope, and the screen would not return to its waiting
    // content.
    RankList.reset();
    _arenaReply.reset();
    _tournamentReply.reset();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (arenaType == GdsEnumArenaType::Tournament) {
        std::make_shared<GetTournamentRankListCommand>(now, user, global)->Execute();
        // The tournament uses a fixed id, while the Senior list uses the player's ranked arena, or
        // an empty id without one. The id becomes part of the key handed to the rows.
        ArenaIdValue = "0";
    } else if (arenaType == GdsEnumArenaType::Senior) {
        std::make_shared<GetArenaRankListCommand>(now, user, global)->Execute();
        ArenaIdValue = user && user->RankArenaId ? *user->RankArenaId : std::string();
    }
    InvokeDataChangeEvent();
}

void RankArenaRankPopupModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            const std::string name = command.Name().value_or("");
            // Tested ahead of the kind, so the end of the tournament is passed on for whichever
            // kind of success event carries it, while the rank lists below wait for a response.
            if (name == TournamentEndAutoCommand::WireName) {
                TournamentEndEvent.Invoke();
                return;
            }
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            if (name == GetArenaRankListCommand::WireName) {
                // The reply is copied into the model, so it remains available for later updates.
                // If the data is not of the expected type, the stored reply stays as it was,
                // though the change is still raised.
                if (const auto reply = info.As<GetArenaRankListCommand::ResponseData>()) _arenaReply = *reply;
                InvokeDataChangeEvent();
            } else if (name == GetTournamentRankListCommand::WireName) {
                if (const auto reply = info.As<GetTournamentRankListCommand::ResponseData>()) _tournamentReply = *reply;
                InvokeDataChangeEvent();
            }
        });
    ModelViewBase::Activate();
}

void RankArenaRankPopupModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

void RankArenaRankPopupModelView::UpdateInternalData() {
    // Without a stored reply for the current kind nothing is copied, and the list stays unset as
    // SetData left it.
    if (ArenaType == GdsEnumArenaType::Tournament && _tournamentReply) {
        MyScore = _tournamentReply->MyScore;
        // Ranks count from 0, and -1 means unranked: Refresh shows 0 as 1 and 41 as 42.
        MyRank = _tournamentReply->MyRank;
        RankList = _tournamentReply->RankList;
    } else if (ArenaType == GdsEnumArenaType::Senior && _arenaReply) {
        MyScore = _arenaReply->MyScore;
        MyRank = _arenaReply->MyRank;
        RankList = _arenaReply->RankList;
        // The tier's icon and name are filled for the Senior kind alone; for others Refresh hides
        // their widgets, so older values do not show.
        const GdsArenaRank* tier = rank_arena_bands::Band(_arenaReply->MyArenaRank);
        MyRankIconPath = rank_arena_bands::IconPath(tier);
        MyRankName = rank_arena_bands::DisplayName(tier);
    }
}

// ---- Screen.

void RankArenaRankPopupView::SetData(const std::any& param) {
    // The screen opens on the global list. A parameter of another type is ignored and sends no
    // request.
    if (const auto* kind = std::any_cast<GdsEnumArenaType>(&param)) ModelView().SetData(true, *kind);
}

void RankArenaRankPopupView::Refresh() {
    const RankArenaRankPopupModelView& model = ModelView();
    // 1.
    if (QelToggleButton* global = GlobalButton.Get(); global && global->Bg) global->SetSelected(model.Global);
    // The two toggles show opposite states of the same flag. One without its Bg is skipped here
    // and in the click handlers.
    if (QelToggleButton* local = LocalButton.Get(); local && local->Bg) local->SetSelected(!model.Global);
    // 2.
    Utility::SetActive(WaitContent, !model.RankList);
    Utility::SetActive(InfoContent, model.RankList.has_value());
    // Score and rank are filled together with the list, so before that there is nothing valid to
    // show below.
    if (!model.RankList) return;
    // 3.
    if (model.MyRank == -1)
        Utility::SetTextContent(MyRank, I18N::GetString("ui_unranked"));
    else
        Utility::SetTextContent(MyRank, model.MyRank + 1);
    Utility::SetTextContent(MyScore, model.MyScore);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Utility::SetTextContent(MyNameText, user ? user->Nickname : std::string());
    if (PlayerAvatarUi* avatar = MyAvatar.Get(); avatar && user) avatar->SetPlayerAvatarData(user->Avatar, user->Level);
    // 4.
    const bool ranked = model.ArenaType == GdsEnumArenaType::Senior;
    if (RankArenaTopTenText) RankArenaTopTenText->GetNode()->SetActive(ranked);
    if (MyRankNameText) MyRankNameText->GetNode()->SetActive(ranked);
    if (MyRankIcon) MyRankIcon->GetNode()->SetActive(ranked);
    if (ranked) {
        Utility::SetTextContent(MyRankNameText, model.MyRankName);
        rank_arena_bands::LoadSprite(MyRankIcon, model.MyRankIconPath);
    }
    // 5.
    const bool empty = model.RankList->empty();
    Utility::SetActive(EmptyContent, empty);
    if (engine::LoopGridView* grid = GridView.Get()) {
        grid->GetNode()->SetActive(!empty);
        if (!empty)
            Utility::LoopGridRefresh(
                *grid,
                [this](engine::LoopGridView& g, int index, int row, int column) {
                    return GetItemByRowColumn(g, index, row, column);
                },
                static_cast<int32_t>(model.RankList->size()), true);
    }
}

engine::Node* RankArenaRankPopupView::GetItemByRowColumn(engine::LoopGridView& grid, int index, int, int) {
    const RankArenaRankPopupModelView& model = ModelView();
    // Negative indexes are ruled out before the cast to an unsigned type, and the list must be set
    // before its size is read.
    if (!model.RankList || index < 0 || static_cast<size_t>(index) >= model.RankList->size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    // The second argument joins the kind's number and the arena id: kind 2 with id "7" would give
    // "2_7". For a tournament the part after the underscore is "0".
    if (auto* row = item->GetComponentInChildren<ArenaPlayerBriefInfoItem>())
        row->SetData((*model.RankList)[static_cast<size_t>(index)],
                     std::to_string(static_cast<int32_t>(model.ArenaType)) + "_" + model.ArenaIdValue, false);
    return item;
}

void RankArenaRankPopupView::BeforeBaseOnEnable() {
    if (QelToggleButton* global = GlobalButton.Get())
        global->ToggleClickEvent = [this] {
            // Passes the current kind back in, so a click changes just the scope and sends a new
            // request. A click on the toggle already selected requests the list again too.
            ModelView().SetData(true, ModelView().ArenaType);
            // The partner is switched off directly, without waiting for a refresh.
            if (QelToggleButton* local = LocalButton.Get(); local && local->Bg) local->SetSelected(false);
        };
    if (QelToggleButton* local = LocalButton.Get())
        local->ToggleClickEvent = [this] {
            ModelView().SetData(false, ModelView().ArenaType);
            if (QelToggleButton* global = GlobalButton.Get(); global && global->Bg) global->SetSelected(false);
        };
    _tournamentEndSubscription = ModelView().TournamentEndEvent.Subscribe([this] {
        // A ranked arena list stays open when a tournament ends.
        if (ModelView().ArenaType == GdsEnumArenaType::Tournament) CloseMethod();
    });
}

void RankArenaRankPopupView::BeforeBaseOnDisable() {
    // The handlers capture this view, so they are removed when it is disabled; BeforeBaseOnEnable
    // sets them again.
    if (QelToggleButton* global = GlobalButton.Get()) global->ToggleClickEvent = nullptr;
    if (QelToggleButton* local = LocalButton.Get()) local->ToggleClickEvent = nullptr;
    _tournamentEndSubscription.Reset();
}

void RankArenaRankPopupView::Register() {
    using engine::AddField;
    using V = RankArenaRankPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "GlobalButton", &V::GlobalButton);
    AddField(type, "LocalButton", &V::LocalButton);
    AddField(type, "GridView", &V::GridView);
    AddField(type, "WaitContent", &V::WaitContent);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "MyRank", &V::MyRank);
    AddField(type, "MyScore", &V::MyScore);
    AddField(type, "MyAvatar", &V::MyAvatar);
    AddField(type, "MyRankIcon", &V::MyRankIcon);
    AddField(type, "MyNameText", &V::MyNameText);
    AddField(type, "MyRankNameText", &V::MyRankNameText);
    AddField(type, "EmptyContent", &V::EmptyContent);
    AddField(type, "RankArenaTopTenText", &V::RankArenaTopTenText);
}
