/*
 * Turns a tap on one of the dice faces into a point and hands it to the callback that came with
 * the screen's parameter. SetData resets the choice and starts the sprite loads, Choose records a
 * face, and ConfirmButtonClick passes point_ on and closes. The click listeners exist only between
 * enable and disable, and their tokens are kept to undo exactly those bindings.
 */
#include "features/hopscotch/HopscotchViewLuckyDice.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void HopscotchViewLuckyDice::SetData(const std::any& param) {
    const std::shared_ptr<HopscotchViewLuckyDiceParam> data = UiViewParam::ParamAs<HopscotchViewLuckyDiceParam>(param);
    if (!data) return;
    // Only a starting value: confirm stays disabled until Choose has set the point.
    point_ = 1;
    callback_ = data->ConfirmButtonCallback;
    Utility::SetInteractable(ConfirmButton, false);
    for (size_t i = 0; i < FaceImages.size(); ++i) {
        engine::Image* image = FaceImages[i].Get();
        if (!image) continue;
        // The sprite can arrive after the image is gone, so the callback looks it up again through
        // the Ref.
        const engine::Ref<engine::Image> target(image);
        GetSpriteUtil::GetSpriteAsync(
            std::string(FaceSpritePrefix) + std::to_string(i + 1),
            [target](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* face = target.Get()) face->sprite = sprite;
            },
            image);
    }
    for (const engine::NodeRef& effect : ChooseEffects) Utility::SetActive(effect, false);
    ModelView().SetData();
}

void HopscotchViewLuckyDice::Choose(int32_t index) {
    // Buttons count from 0 and points from 1: the third button, index 2, gives point 3.
    point_ = index + 1;
    Utility::SetInteractable(ConfirmButton, true);
    Utility::ShowOneNode(&ChooseEffects, index);
}

void HopscotchViewLuckyDice::ConfirmButtonClick() {
    // Taken first: the callback may open another screen.
    std::function<void(int32_t)> callback = callback_;
    if (callback) callback(point_);
    CloseMethod();
}

void HopscotchViewLuckyDice::AfterBaseOnEnable() {
    chooseTokens_.clear();
    for (size_t i = 0; i < ChooseButtons.size(); ++i)
        chooseTokens_.push_back(Utility::AddButtonClickListener(
            ChooseButtons[i], [this, index = static_cast<int32_t>(i)] { Choose(index); }));
    confirmToken_ = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
}

void HopscotchViewLuckyDice::AfterBaseOnDisable() {
    // Token i belongs to button i, so both loops must keep the same order; the double bound stays
    // inside both lists.
    for (size_t i = 0; i < chooseTokens_.size() && i < ChooseButtons.size(); ++i)
        Utility::RemoveButtonClickListener(ChooseButtons[i], chooseTokens_[i]);
    chooseTokens_.clear();
    Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
}

void HopscotchViewLuckyDice::Register() {
    using engine::AddField;
    using V = HopscotchViewLuckyDice;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ChooseButtons", &V::ChooseButtons);
    AddField(type, "ChooseEffects", &V::ChooseEffects);
    AddField(type, "FaceImages", &V::FaceImages);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
}
