/*
 * Fills the common box through the base first, then writes the remaining-purchases text only when
 * the parameter carries that record.
 */
#include "ui/dialogues/BuyChanceCommonDialogue.h"

#include "ui/dialogues/CommonDialogueViewParam.h"

void BuyChanceCommonDialogue::SetData(const std::any& param) {
    CommonDialogue::SetData(param);
    auto data = UiViewParam::ParamAs<BuyChanceCommonDialogueParam>(param);
    if (!data) return;
    if (engine::Text* text = LeftTimesInfoText.Get()) text->text = data->LeftBuyTimes;
}
