/*
 * Draws the exchange screen from its model and turns taps into changes of the choice or into a
 * trade. Picking and cancelling both write the chosen id into the model and then raise its data
 * change notice; the widgets are set in Refresh alone. The pick comes back from the selection
 * pop-up through a static event, which is listened to only while the view is enabled. Refusals are
 * shown as tips, and nothing is sent in that case.
 */
#include "features/equipment/exchange/EquipmentExchangeUpView.h"

#include <memory>

#include "features/equipment/exchange/EquipmentExchangeSelectPopupView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// The three- and four-star pieces are the ones an exchange takes.
constexpr EquipmentStarFilterEnum ExchangeStars = EquipmentStarFilterEnum::Three | EquipmentStarFilterEnum::Four;

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void SetExchangeUpGray(const engine::Ref<LabelButton>& button, bool gray) {
    if (LabelButton* b = button.Get()) b->SetGray(gray);
}

}  // namespace

// The callback keeps its own copy of the image handle, because the sprite may arrive after this
// call has returned.
void EquipmentExchangeUpView::ShowSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        this);
}

// Redraws the whole screen from the model. Until the record is there it returns at once, which
// leaves the nodes exactly as they were.
void EquipmentExchangeUpView::Refresh() {
    EquipmentExchangeUpModelView& model = ModelView();
    if (!model.DataReady()) return;
    const bool chosen = !model.SelectEquipmentId.empty();
    Utility::SetActive(ExchangeEquipPanel, chosen);
    Utility::SetActive(SelectedEquipRoot, chosen);
    if (chosen) {
        ShowSprite(ExchangeEquipIcon, model.ExchangeEquipmentIconPath);
        // A counted hint needs both the rare trade and a known limit; without a limit the
        // subtraction would yield a meaningless count.
        if (model.SpecialDesc && model.MaxGuaranteeTimes > 0) {
            // Trades left until the guarantee, never shown below 1: limit 10 and counter 3 give 7,
            // while counter 10 or 12 still gives 1.
            const int32_t left = model.MaxGuaranteeTimes - model.GuaranteeTimes;
            Utility::SetTextContent(ExchangeNoticeText,
                                    I18N::GetString(model.EquipmentExchangeTipI18n, {left < 2 ? 1 : left}));
        } else {
            Utility::SetTextContent(ExchangeNoticeText, I18N::GetString(model.EquipmentExchangeTipI18n));
        }
        ShowSprite(SelectedEquipmentImage, model.SelectedEquipIconPath);
        Utility::ShowNodeCount(&SelectedEquipStars, model.SelectedEquipStars);
        Utility::SetTextContent(SelectedEquipLevelText, model.SelectedEquipLevel);
        const std::string suit = model.SelectedEquipSuitName.value_or(std::string());
        // The text's parent is switched rather than the text, so the whole suit holder disappears
        // with it. This relies on the text having a parent of its own.
        if (engine::Text* text = SelectedEquipSuitText.Get())
            if (engine::Node* holder = text->GetNode()->Parent()) holder->SetActive(!suit.empty());
        if (!suit.empty()) Utility::SetTextContent(SelectedEquipSuitText, suit);
    }
    if (::ShowTimeText* countdown = EventLeftTimeNoticeText.Get())
        countdown->SetTime(model.EventLeftTime, true, nullptr, false);
    Utility::SetTextContent(RemainTimesNotice, I18N::GetString("equip_evolve_today_left", {model.ExchangeRemainTimes}));
    Utility::SetTextContent(GemCostText, std::to_string(model.CostGemNum) + "/" + std::to_string(model.UserMaxGem));
    // A lack of gems does not grey the button. Grey is also only a look here: the click handler
    // still runs and explains the refusal.
    SetExchangeUpGray(ExchangeButton, model.ExchangeRemainTimes <= 0 || !chosen);
    SetExchangeUpGray(CancelButton, !chosen);
}

void EquipmentExchangeUpView::OnSelectEquipmentButtonClick() {
    auto param = std::make_shared<EquipmentExchangeParam>();
    param->StarFilterEnum = ExchangeStars;
    // Handing over the present choice lets the pop-up leave that piece out of its list.
    param->SelectedEquipmentId = ModelView().SelectEquipmentId;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EquipmentExchangeSelectPopupView::Name, std::shared_ptr<UiViewParam>(std::move(param)));
}

void EquipmentExchangeUpView::OnCancelButtonClick() {
    // The id has to be empty before the notice goes out, or the redraw would still find the old
    // piece.
    ModelView().SelectEquipmentId.clear();
    ModelView().InvokeDataChangeEvent();
}

void EquipmentExchangeUpView::OnExchangeButtonClick() {
    EquipmentExchangeUpModelView& model = ModelView();
    if (model.ExchangeRemainTimes < 1) return Tip("ui_equip_exchange_no_times");
    if (model.SelectEquipmentId.empty()) return Tip("ui_equip_exchange_need_select");
    // Gems equal to the price are enough: 45 held against 45 passes, 45 against 50 does not.
    if (model.UserMaxGem < model.CostGemNum) return Tip("ui_insufficient_gems_tip");
    model.ExchangeEquipmentUp();
}

void EquipmentExchangeUpView::OnEquipmentSelectEvent(const std::string& equipmentId) {
    ModelView().SelectEquipmentId = equipmentId;
    ModelView().InvokeDataChangeEvent();
}

void EquipmentExchangeUpView::BeforeBaseOnEnable() {
    _selectToken = Utility::AddButtonClickListener(SelectEquipButton, [this] { OnSelectEquipmentButtonClick(); });
    // The label buttons are optional; a missing one is skipped and its token stays 0.
    if (LabelButton* cancel = CancelButton.Get())
        _cancelToken = Utility::AddButtonClickListener(cancel->Btn, [this] { OnCancelButtonClick(); });
    if (LabelButton* exchange = ExchangeButton.Get())
        _exchangeToken = Utility::AddButtonClickListener(exchange->Btn, [this] { OnExchangeButtonClick(); });
    _pickSubscription = EquipmentExchangeSelectPopupView::EquipSelectedEvent.Subscribe(
        [this](const std::string& id) { OnEquipmentSelectEvent(id); });
}

// Undoes BeforeBaseOnEnable step by step, so that enabling the view again does not leave two
// listeners on one button.
void EquipmentExchangeUpView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(SelectEquipButton, _selectToken);
    if (LabelButton* cancel = CancelButton.Get()) Utility::RemoveButtonClickListener(cancel->Btn, _cancelToken);
    if (LabelButton* exchange = ExchangeButton.Get()) Utility::RemoveButtonClickListener(exchange->Btn, _exchangeToken);
    _selectToken = _cancelToken = _exchangeToken = 0;
    // The event is static and outlives the view, and its handler captures this view, so the
    // subscription must end here.
    _pickSubscription.Reset();
}
