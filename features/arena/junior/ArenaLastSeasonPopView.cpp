/*
 * Requests last season's table and shows it row by row once it arrives. The model view sends the
 * command in SetData but receives the result through the shared success event, so its subscription
 * from Activate must be in place when the reply comes. The reply fills PlayerList and announces a
 * change; Refresh then lifts the mask and sizes the table, whose cell event fills the rows from
 * the same list.
 */
#include "features/arena/junior/ArenaLastSeasonPopView.h"

#include <memory>
#include <string>

#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/TableView.h"

void ArenaLastSeasonPopModelView::SetData(GdsEnumArenaType arenaType) {
    ArenaType = arenaType;
    std::make_shared<GetArenaHistoryCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                             arenaType)
        ->Execute();
}

void ArenaLastSeasonPopModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            // The event also reports other commands, so the name is checked before the payload is
            // read as a player list.
            if (command.Name() != std::string(GetArenaHistoryCommand::WireName)) return;
            const auto list = info.As<std::vector<ArenaPlayerBriefInfo>>();
            if (!list) return;
            PlayerList = *list;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ArenaLastSeasonPopModelView::Deactivate() {
    _successSubscription.Reset();
    // Dropping the list makes the next showing wait under the mask instead of presenting the
    // former table.
    PlayerList.reset();
    ModelViewBase::Deactivate();
}

void ArenaLastSeasonPopView::SetData(const std::any& param) {
    if (const auto* kind = std::any_cast<GdsEnumArenaType>(&param)) ModelView().SetData(*kind);
}

void ArenaLastSeasonPopView::Refresh() {
    const ArenaLastSeasonPopModelView& model = ModelView();
    if (!model.PlayerList) {
        ViewHelper::ShowCommonMask(true);
        return;
    }
    ViewHelper::ShowCommonMask(false);
    if (::TableView* table = TableView.Get()) table->CreateTable(static_cast<int>(model.PlayerList->size()));
}

void ArenaLastSeasonPopView::OnCreateCell(::TableView* table, int index, engine::Node* cell) {
    // CreateCellEvent is shared between tables, so cells that belong to another table are ignored.
    if (!table || table != TableView.Get() || !cell) return;
    const auto& list = ModelView().PlayerList;
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return;
    if (auto* row = cell->GetComponentInChildren<ArenaPlayerBriefInfoItem>())
        row->SetData((*list)[static_cast<size_t>(index)], CommonData::CurrentArenaId, false);
}

void ArenaLastSeasonPopView::BeforeBaseOnEnable() {
    _cellSubscription = ::TableView::CreateCellEvent.Subscribe(
        [this](::TableView* table, int index, engine::Node* cell) { OnCreateCell(table, index, cell); });
}

void ArenaLastSeasonPopView::BeforeBaseOnDisable() {
    _cellSubscription.Reset();
    // Closing the pop-up before the reply would otherwise leave the mask up, as only Refresh with
    // a list lifts it.
    ViewHelper::ShowCommonMask(false);
}

void ArenaLastSeasonPopView::Register() {
    using V = ArenaLastSeasonPopView;
    auto& type = RegisterScreenType<V>("ArenaLastSeasonPopView");
    engine::AddField(type, "TableView", &V::TableView);
}
