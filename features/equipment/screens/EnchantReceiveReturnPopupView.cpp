/*
 * Presents the result of an enchanting reply and switches between a skip and a close button.
 * SetData passes the rewards to the list widget and builds the enchant text, then sets the buttons
 * to the finished state. Between enable and disable, the list's skip event drives the same switch
 * through ChangeSkip.
 */
#include "features/equipment/screens/EnchantReceiveReturnPopupView.h"

#include "base/CompositeFormat.h"
#include "features/equipment/widgets/EquipmentValueText.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "ui/params/EquipmentParams.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

void EnchantReceiveReturnPopupView::SetData(const std::any& param) {
    if (auto record = UiViewParam::ParamAs<CommonReceiveEnchantReceiveReturnParam>(param)) {
        _yield = record->Yield;
        if (::UiYield* list = UiYield.Get()) list->Init(_yield, false, nullptr, true);
        const GdsEquipmentBuff* buff =
            record->Enchant ? OptionalRecord(GdsManager::IdEquipmentBuffDictionary, record->Enchant->TypeId) : nullptr;
        // Only an enchant whose kind is missing from the design is logged; a reply with no enchant
        // hides the line silently.
        if (record->Enchant && !buff)
            engine::Log::Error("EnchantReceiveReturnPopupView: unknown enchant kind " + record->Enchant->TypeId);
        if (engine::Text* line = EnchantArr.Get()) {
            line->GetNode()->SetActive(buff != nullptr);
            if (buff) {
                const int32_t value =
                    GdsEquipmentSetting::GetEquipmentBuffValue(record->Enchant->TypeId, record->Enchant->Percentage);
                // The value of a percentage buff is in hundredths of a percent: 1250 gives 12.5
                // and reads "+12.50%", while a flat buff of 1250 reads "+1250".
                const std::string suffix = buff->IsPercentage ? base::Format("{0}{1:F2}%", {"+", value / 100.0})
                                                              : base::Format("{0}{1}", {"+", value});
                line->text = equipment_text::Description(record->Enchant->TypeId, value) + suffix;
            }
        }
    }
    // Must follow Init, so that this state wins over a skip event raised while the list is being
    // filled.
    ChangeSkip(false);
}

void EnchantReceiveReturnPopupView::ChangeSkip(bool isSkip) {
    Utility::SetNodeShow(CloseButton, !isSkip);
    if (engine::Button* skip = SkipButton.Get()) Utility::SetNodeShow(skip->GetNode(), isSkip);
}

void EnchantReceiveReturnPopupView::SkipButtonClick() {
    if (::UiYield* list = UiYield.Get()) list->StopDisplayAnim();
    ChangeSkip(false);
}

void EnchantReceiveReturnPopupView::BeforeBaseOnEnable() {
    _skipSubscription = ::UiYield::SkipAnimationEvent.Subscribe([this](bool isSkip) { ChangeSkip(isSkip); });
    _skipToken = Utility::AddButtonClickListener(SkipButton, [this] { SkipButtonClick(); });
}

void EnchantReceiveReturnPopupView::BeforeBaseOnDisable() {
    // The event is static and its handler captures this, so the subscription must end when the
    // pop-up is disabled.
    _skipSubscription.Reset();
    Utility::RemoveButtonClickListener(SkipButton, _skipToken);
    _skipToken = 0;
}
