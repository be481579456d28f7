/*
 * Lets the player pick one piece from a filtered grid and hands its id on through
 * EquipSelectedEvent. The parameter fills the model, Refresh builds the id list from it, and the
 * grid asks for its items by index. A tap on a card arrives through a static event and sets the
 * pick. The exchange button then confirms it at once, or first takes the piece off its hero and
 * confirms when that command passes its local check.
 */
#include "features/equipment/exchange/EquipmentExchangeSelectPopupView.h"

#include <algorithm>

#include "features/equipment/commands/EquipmentWearCommand.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/equipment/widgets/EquipmentGridItems.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/LabelButton.h"

using PlinthUtils::Utility;

namespace {

void SetGray(const engine::Ref<LabelButton>& button, bool gray) {
    if (LabelButton* b = button.Get()) b->SetGray(gray);
}

}  // namespace

void EquipmentExchangeSelectPopupView::SetData(const std::any& param) {
    // A parameter of another type is ignored and the model keeps what it has.
    if (std::shared_ptr<EquipmentExchangeParam> record = UiViewParam::ParamAs<EquipmentExchangeParam>(param))
        ModelView().SetExchangeParam(std::move(record));
}

void EquipmentExchangeSelectPopupView::Refresh() {
    EquipmentExchangeSelectPopupModelView& model = ModelView();
    if (!model.ExchangeParam) return;
    const EquipmentExchangeParam& param = *model.ExchangeParam;
    Utility::SetActive(NotSelectNoticeObject, true);
    SetGray(ExchangeButton, true);
    // Used only when a piece was already chosen. With an empty id the filter gets a null pointer
    // and leaves nothing out.
    const std::vector<std::string> leaveOut{param.SelectedEquipmentId};
    _wearInfos = EquipmentFilterManager::GetEquipmentDictSortedBySuit(
        model.EquipmentPartFilterEnum, param.StarFilterEnum, EquipmentTypeFilterEnum::All,
        param.SelectedEquipmentId.empty() ? nullptr : &leaveOut, false);
    if (engine::LoopStaggeredGridView* grid = EquipmentStaggeredGridView.Get()) {
        // The layout is set by the first fill; later fills keep the grid's state.
        Utility::LoopStaggeredGridRefresh(
            *grid,
            [this](engine::LoopStaggeredGridView& view, int index) { return OnGetStaggeredGridItem(view, index); },
            static_cast<int32_t>(_wearInfos.size()), engine::StaggeredGridLayoutParam{4, 17, 17});
        _loopStaggerIsRefreshing = true;
    }
    // The list can hold marker entries beside real ids, so its size alone does not tell whether
    // there is a piece. An empty list counts as nothing too, since all_of is true for it.
    const bool nothing = std::ranges::all_of(_wearInfos, [](const std::string& entry) {
        return entry == EquipmentFilterManager::EmptyStart || entry == EquipmentFilterManager::EmptyEnd;
    });
    Utility::SetActive(NoEquipments, nothing);
}

engine::Node* EquipmentExchangeSelectPopupView::OnGetStaggeredGridItem(engine::LoopStaggeredGridView& grid,
                                                                       int32_t index) {
    // An index outside the list gets no item.
    if (index < 0 || static_cast<size_t>(index) >= _wearInfos.size()) {
        _loopStaggerIsRefreshing = false;
        return nullptr;
    }
    return equipment_grid::NewItem(grid, _wearInfos[static_cast<size_t>(index)],
                                   EquipmentCardType::ExchangeEquipmentPage);
}

void EquipmentExchangeSelectPopupView::HasSelectedEquipment(const std::string& equipmentId) {
    if (equipmentId.empty()) return;
    _selectedEquipmentId = equipmentId;
    Utility::SetActive(NotSelectNoticeObject, false);
    SetGray(ExchangeButton, false);
}

void EquipmentExchangeSelectPopupView::Confirm() {
    // A copy, because closing the pop-up clears the member, and a subscriber could cause that
    // while the event is still running.
    const std::string pick = _selectedEquipmentId;
    EquipSelectedEvent.Invoke(pick);
    CloseMethod();
}

void EquipmentExchangeSelectPopupView::OnExchangeButtonClick() {
    if (_selectedEquipmentId.empty()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_select_exchange_equip"), false);
        return;
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_selectedEquipmentId) : nullptr;
    const GdsEquipmentSetting* setting = OptionalRecord(GdsManager::IdEquipmentSettingDictionary, "0");
    // Only a worn piece above the set star takes the detour. If the setting were 3, a worn 4-star
    // piece would be taken off first, while a worn 3-star piece would be confirmed directly.
    if (piece && piece->IsWear() && setting && piece->Gds().Star > setting->RareEquipmentStar) {
        // The pick goes on once the take-off passes its local check (OnCommandExecuteSuccess).
        ViewHelper::WearEquipment(_selectedEquipmentId, {});
        return;
    }
    Confirm();
}

void EquipmentExchangeSelectPopupView::OnCommandExecuteSuccess(AbstractCommand& command,
                                                               AbstractCommand::CommandExecuteEnum executeEnum,
                                                               const CommandChangeInfo&) {
    // Waits only for the local check, so the pick goes on without the server's answer.
    if (executeEnum != AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) return;
    if (command.Name() != EquipmentWearCommand::WireName || _selectedEquipmentId.empty()) return;
    Confirm();
}

void EquipmentExchangeSelectPopupView::BeforeBaseOnEnable() {
    if (LabelButton* button = ExchangeButton.Get())
        _exchangeToken = Utility::AddButtonClickListener(button->Btn, [this] { OnExchangeButtonClick(); });
    // The event is shared by all cards, so the pop-up listens only while it is enabled.
    _pickSubscription = EquipmentCardStandard::OnEquipSelectedEvent.Subscribe(
        [this](const std::string& id) { HasSelectedEquipment(id); });
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
            OnCommandExecuteSuccess(command, kind, data);
        });
}

void EquipmentExchangeSelectPopupView::AfterBaseOnDisable() {
    if (LabelButton* button = ExchangeButton.Get()) Utility::RemoveButtonClickListener(button->Btn, _exchangeToken);
    _exchangeToken = 0;
    // Without this the next opening would start with the old pick.
    _selectedEquipmentId.clear();
    _loopStaggerIsRefreshing = false;
    _pickSubscription.Reset();
    _successSubscription.Reset();
}
