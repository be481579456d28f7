/*
 * Lets the player pick a required number of pieces to spend on enchanting another one. SetData
 * resets the picks and gives the parameter to the model, and Refresh builds the grid from it. Card
 * taps arrive through a static event in HasSelectedEquipment, which edits the pick list;
 * SelectionChanged then brings the counter, the cards and the button in line with it. The exchange
 * button sends the picks and closes the pop-up.
 */
#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"

#include <algorithm>

#include "features/equipment/commands/EquipmentEnchantingCommand.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/equipment/widgets/EquipmentGridItems.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/LabelButton.h"

using PlinthUtils::Utility;

void EquipmentEnchantingSelectPopupModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // The leading :: is needed because the member has the same name as its enum type. Each update
    // returns the filter to all parts.
    EquipmentPartFilterEnum = ::EquipmentPartFilterEnum::All;
    UserData = UserDataUpdateManager::UserDataInstance;
}

void EquipmentEnchantingSelectPopupView::SetData(const std::any& param) {
    std::shared_ptr<EquipmentEnchantingParam> record = UiViewParam::ParamAs<EquipmentEnchantingParam>(param);
    if (!record) return;
    _needNum = record->NeedNum;
    _selectNum = 0;
    // The counter starts at none: so do the picks behind it.
    _selectIdList.clear();
    Utility::SetTextContent(SelectText, std::to_string(_selectNum) + "/" + std::to_string(_needNum));
    // Comes last because the record is moved away here, and NeedNum has to be read from it first.
    ModelView().SetExchangeParam(std::move(record));
}

void EquipmentEnchantingSelectPopupView::Refresh() {
    EquipmentEnchantingSelectPopupModelView& model = ModelView();
    if (!model.ExchangeParam) return;
    const EquipmentEnchantingParam& param = *model.ExchangeParam;
    Utility::SetActive(NotSelectNoticeObject, true);
    if (::LabelButton* button = ExchangeButton.Get()) button->SetGray(true);
    // The piece being enchanted is left out of the grid, so it cannot be picked as its own
    // material.
    const std::vector<std::string> leaveOut{param.SelectedEquipmentId};
    _showList = EquipmentFilterManager::GetEquipmentDictSortedBySuit(
        model.EquipmentPartFilterEnum, param.StarFilterEnum, EquipmentTypeFilterEnum::All, &leaveOut, true);
    if (engine::LoopStaggeredGridView* grid = EquipmentStaggeredGridView.Get()) {
        // The layout is set by the first fill after the pop-up is enabled; later fills keep the grid's state.
        Utility::LoopStaggeredGridRefresh(
            *grid, [this](engine::LoopStaggeredGridView& view, int index) { return GetItemByIndex(view, index); },
            static_cast<int32_t>(_showList.size()), engine::StaggeredGridLayoutParam{4, 17, 17});
        _loopStaggerIsRefreshing = true;
    }
    // The list can hold marker entries beside piece ids, so its size alone does not tell whether
    // there is anything to pick. A list of just EmptyStart and EmptyEnd counts as nothing, one id
    // among them does not, and an empty list also counts as nothing because all_of is true for it.
    const bool nothing = std::all_of(_showList.begin(), _showList.end(), [](const std::string& entry) {
        return entry == EquipmentFilterManager::EmptyStart || entry == EquipmentFilterManager::EmptyEnd;
    });
    Utility::SetActive(NoEquipments, nothing);
}

engine::Node* EquipmentEnchantingSelectPopupView::GetItemByIndex(engine::LoopStaggeredGridView& view, int32_t index) {
    // An index outside the list yields no cell and also marks the refresh as finished.
    if (index < 0 || static_cast<size_t>(index) >= _showList.size()) {
        _loopStaggerIsRefreshing = false;
        return nullptr;
    }
    return equipment_grid::NewItem(view, _showList[static_cast<size_t>(index)],
                                   EquipmentCardType::EnchantingEquipmentPage);
}

// A tap toggles a piece. With two needed and a and b picked, tapping c shows the notice and
// changes nothing, while tapping a leaves only b, so the counter reads 1/2 and the button turns
// grey. The search for an existing pick comes before the limit test, otherwise a full selection
// could not be reduced.
void EquipmentEnchantingSelectPopupView::HasSelectedEquipment(const std::string& id) {
    if (id.empty()) return;
    const auto picked = std::find(_selectIdList.begin(), _selectIdList.end(), id);
    if (picked != _selectIdList.end()) {
        _selectIdList.erase(picked);
    } else if (static_cast<int32_t>(_selectIdList.size()) >= _needNum) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_need_no_more_equip_enchant"), false);
        // The tapped card framed itself: the unchanged picks take the frame off again.
        OnEquipSelectedListEvent.Invoke(_selectIdList);
        return;
    } else {
        _selectIdList.push_back(id);
    }
    SelectionChanged();
}

void EquipmentEnchantingSelectPopupView::SelectionChanged() {
    // The count is always taken from the list, never adjusted by hand, so the text, the grey state
    // and the test in OnExchangeButtonClick agree.
    _selectNum = static_cast<int32_t>(_selectIdList.size());
    Utility::SetTextContent(SelectText, std::to_string(_selectNum) + "/" + std::to_string(_needNum));
    OnEquipSelectedListEvent.Invoke(_selectIdList);
    Utility::SetActive(NotSelectNoticeObject, false);
    if (::LabelButton* button = ExchangeButton.Get()) button->SetGray(_selectNum < _needNum);
}

void EquipmentEnchantingSelectPopupView::OnExchangeButtonClick() {
    const std::shared_ptr<EquipmentEnchantingParam>& param = ModelView().ExchangeParam;
    if (!param) return;
    // HasSelectedEquipment refuses picks beyond the needed number, so passing this test means the
    // selection is exactly full.
    if (_selectNum < _needNum) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_need_more_equip_enchant"), false);
        return;
    }
    std::make_shared<EquipmentEnchantingCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                 _selectIdList, param->SelectedEquipmentId)
        ->Execute();
    // Must follow the command: param refers to the model's own pointer, and closing clears the
    // model's data.
    CloseMethod();
}

void EquipmentEnchantingSelectPopupView::CloseMethod() {
    BaseModelView().ClearData();
    StartupHooks::PlayCloseViewSound();
    // Pops by the view's own name and layer; without a manager the data is still cleared and the
    // sound played.
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(ViewName(), ViewLayer(), true);
}

void EquipmentEnchantingSelectPopupView::BeforeBaseOnEnable() {
    if (::LabelButton* button = ExchangeButton.Get())
        _exchangeToken = Utility::AddButtonClickListener(button->Btn, [this] { OnExchangeButtonClick(); });
    _pickSubscription = EquipmentCardStandard::OnEquipSelectedEvent.Subscribe(
        [this](const std::string& id) { HasSelectedEquipment(id); });
}

void EquipmentEnchantingSelectPopupView::AfterBaseOnDisable() {
    // An empty list tells the subscribers that nothing is picked any more. The pick list itself is
    // emptied by the next SetData.
    OnEquipSelectedListEvent.Invoke({});
    if (::LabelButton* button = ExchangeButton.Get()) Utility::RemoveButtonClickListener(button->Btn, _exchangeToken);
    _exchangeToken = 0;
    _loopStaggerIsRefreshing = false;
    // Ends the subscription to the static card event, whose handler captures this; otherwise taps
    // on cards elsewhere would still change the picks of a disabled pop-up.
    _pickSubscription.Reset();
}
