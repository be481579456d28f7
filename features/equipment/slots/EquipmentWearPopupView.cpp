/*
 * Lets the player pick a piece for one part of a hero and send it to be worn. SetData stores the
 * part and hero and points the model at the worn piece; Refresh draws the slot, texts, button and
 * list from that model. A tapped card comes back through a static event to HasSelectedEquipment,
 * which keeps its id until the exchange button passes it on with the hero id. The exchange tap
 * does not close the pop-up itself; the wear event does. AfterBaseOnDisable releases the listeners
 * and clears the selection for the next opening.
 */
#include "features/equipment/slots/EquipmentWearPopupView.h"

#include <algorithm>
#include <memory>

#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/equipment/widgets/EquipmentGridItems.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/LabelButton.h"

using PlinthUtils::Utility;

void EquipmentWearPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // parameter leaves the view as it was and the slider event unraised.
    const auto* info = std::any_cast<EquipmentPartWearInfo>(&param);
    if (!info) return;
    ControlHeroDetailSliderEvent.Invoke(false);
    _equipmentPartType = info->EquipmentPartType;
    _heroId = info->HeroId;
    EquipmentModelView& model = ModelView();
    if (info->EquipmentId.empty()) {
        model.SetId({});
        // The model reports no data without a piece; the pop-up draws all the same.
        model.DataChangeEvent.Invoke();
        return;
    }
    model.SetId(info->EquipmentId);
}

void EquipmentWearPopupView::Refresh() {
    EquipmentModelView& model = ModelView();
    // An empty model id means that nothing is worn on the part; the model's piece is not consulted
    // in that case.
    const std::shared_ptr<EquipmentData> worn = model.Id().empty() ? nullptr : model.MyselfEquipmentData;
    if (::EquipmentSlotPosition* slot = EquipmentSlotPosition.Get())
        slot->SetData(_equipmentPartType, worn, _heroId, true, false);
    Utility::SetActive(PowerPanel, worn != nullptr);
    if (worn && model.GdsEquipment) {
        Utility::SetTextContent(NameText, model.GdsEquipment->GetDisplayName());
        Utility::SetTextContent(PowerText, model.Power());
    } else {
        Utility::SetTextContent(NameText, I18N::GetString("ui_equip_none"));
    }
    if (::LabelButton* button = ExchangeButton.Get()) {
        button->SetText(I18N::GetString(worn ? "ui_change_equip" : "ui_equip"));
        button->SetGray(true);
    }
    Utility::SetActive(NotSelectNoticeObject, true);

    const int32_t part = static_cast<int32_t>(_equipmentPartType);
    // Turns the part number into a single bit: part 1 gives 1, part 3 gives 1 << 2 = 4, part 4
    // gives 8. Any other number gives 0, and the range test also keeps part 0 from shifting by -1,
    // which is undefined.
    const auto partFilter = static_cast<EquipmentPartFilterEnum>(part >= 1 && part <= 4 ? 1 << (part - 1) : 0);
    // The worn piece is not offered as its own replacement. With nothing worn the list holds one
    // empty string.
    const std::vector<std::string> leaveOut{model.Id()};
    _wearInfos = EquipmentFilterManager::GetEquipmentDictSortedBySuit(partFilter, EquipmentStarFilterEnum::All,
                                                                      EquipmentTypeFilterEnum::All, &leaveOut, false);
    // The grid is filled once per opening; later changes only replace the list it reads.
    if (!_loopStaggerIsRefreshing)
        if (engine::LoopStaggeredGridView* grid = EquipmentStaggeredGridView.Get()) {
            // Set before the call, because the item callback can clear the flag and a later
            // assignment would overwrite that.
            _loopStaggerIsRefreshing = true;
            Utility::LoopStaggeredGridRefresh(
                *grid,
                [this](engine::LoopStaggeredGridView& view, int index) { return OnGetStaggeredGridItem(view, index); },
                static_cast<int32_t>(_wearInfos.size()), engine::StaggeredGridLayoutParam{4, 17, 17}, false);
        }
    // Besides piece ids the list can hold the two filler entries and entries with a '-', none of
    // which count as a piece. A list of EmptyStart, "a-1" and EmptyEnd therefore shows the notice,
    // and one more entry "e1" hides it. An empty list shows it too, since all_of is true for an
    // empty range.
    const bool nothing = std::all_of(_wearInfos.begin(), _wearInfos.end(), [](const std::string& entry) {
        return entry == EquipmentFilterManager::EmptyStart || entry == EquipmentFilterManager::EmptyEnd ||
               entry.find('-') != std::string::npos;
    });
    Utility::SetActive(NoEquipments, nothing);
    if (engine::Button* detail = AttributeDetailButton.Get()) detail->GetNode()->SetActive(worn != nullptr);
}

engine::Node* EquipmentWearPopupView::OnGetStaggeredGridItem(engine::LoopStaggeredGridView& view, int32_t index) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // An index outside the list yields no item and clears the fill flag, so the next Refresh fills
    // the grid again.
    if (index < 0 || static_cast<size_t>(index) >= _wearInfos.size()) {
        _loopStaggerIsRefreshing = false;
        return nullptr;
    }
    return equipment_grid::NewItem(view, _wearInfos[static_cast<size_t>(index)],
                                   EquipmentCardType::ExchangeEquipmentPage);
}

engine::Node* EquipmentWearPopupView::GetNodeByIndex(int32_t index, const std::string& /*listKey*/) {
    engine::LoopStaggeredGridView* grid = EquipmentStaggeredGridView.Get();
    // The limit is the grid's own item count and not the size of _wearInfos, which Refresh may
    // have replaced since the grid was filled.
    if (!grid || index < 0 || index >= grid->ItemTotalCount()) return nullptr;
    return grid->ShownItemByIndex(index);
}

void EquipmentWearPopupView::HasSelectedEquipment(const std::string& id) {
    if (id.empty()) return;
    _selectedEquipmentId = id;
    Utility::SetActive(NotSelectNoticeObject, false);
    const std::shared_ptr<UserData> user = ModelView().UserData();
    const std::shared_ptr<EquipmentData> picked = user ? user->GetEquipment(id) : nullptr;
    // The button offers a change when the picked piece is already worn or when this part already
    // holds one. Only a piece that is not worn, picked for a bare part, reads as a plain equip.
    const bool change = (picked && picked->IsWear()) || !ModelView().Id().empty();
    if (::LabelButton* button = ExchangeButton.Get()) {
        button->SetText(I18N::GetString(change ? "ui_change_equip" : "ui_equip"));
        button->SetGray(false);
    }
}

void EquipmentWearPopupView::OnExchangeButtonClick() {
    // The stored id decides whether a tap counts; the gray look of the button is not consulted.
    if (_selectedEquipmentId.empty()) return;
    ViewHelper::WearEquipment(_selectedEquipmentId, _heroId);
}

void EquipmentWearPopupView::AttributeDetailButtonClick() {
    EquipmentModelView& model = ModelView();
    if (!model.MyselfEquipmentData) return;
    auto param = std::make_shared<HeroEquipmentFloatViewIps>();
    param->ShowType = EquipmentFloatShowType::AttributeNormal;
    param->EquipmentInfos = {model.MyselfEquipmentData};
    param->HeroId = _heroId;
    // std::any is matched by exact type, so the pointer is converted to the base type first; a
    // shared_ptr to the derived type would not be found by a cast to shared_ptr<UiViewParam>.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("HeroEquipmentFloatView", std::shared_ptr<UiViewParam>(std::move(param)));
}

void EquipmentWearPopupView::BeforeBaseOnEnable() {
    if (::LabelButton* button = ExchangeButton.Get())
        _exchangeToken = Utility::AddButtonClickListener(button->Btn, [this] { OnExchangeButtonClick(); });
    // The event is static and can outlive this view, and the handler captures this, so the
    // subscription has to be dropped when the view is disabled.
    _selectSubscription = EquipmentCardStandard::OnEquipSelectedEvent.Subscribe(
        [this](const std::string& id) { HasSelectedEquipment(id); });
}

void EquipmentWearPopupView::AfterBaseOnEnable() {
    if (AttributeDetailButton.Get())
        _detailToken = Utility::AddButtonClickListener(AttributeDetailButton, [this] { AttributeDetailButtonClick(); });
    _wearSubscription =
        ViewRespondListener::EquipmentWearEvent.Subscribe([this](const std::string&) { CloseMethod(); });
}

void EquipmentWearPopupView::AfterBaseOnDisable() {
    if (::LabelButton* button = ExchangeButton.Get()) Utility::RemoveButtonClickListener(button->Btn, _exchangeToken);
    _exchangeToken = 0;
    // Clearing the id and the fill flag makes the next opening start with no card chosen and lets
    // its first Refresh fill the grid.
    _selectedEquipmentId.clear();
    _loopStaggerIsRefreshing = false;
    _selectSubscription.Reset();
    ControlHeroDetailSliderEvent.Invoke(true);
    if (AttributeDetailButton.Get()) Utility::RemoveButtonClickListener(AttributeDetailButton, _detailToken);
    _detailToken = 0;
    _wearSubscription.Reset();
}
