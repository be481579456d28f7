/*
 * Fills and drives a popup with two variants, picked by _heroFullType: one shown on the way into a
 * fight, the other for the remaining cases. SetData stores the variant and the action that
 * continues the fight, and Refresh chooses texts and the tip panel from it. The first button leads
 * to buying more hero capacity; the second goes on with the fight or opens the hero list.
 * Listeners live from enable to disable, tied together by the stored tokens.
 */
#include "features/heroes/full/HeroFullPopUpView.h"

#include <memory>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/ChangeSettingCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ItemDetailsViewParam.h"
#include "ui/widgets/FixedNativeBugToggle.h"

using PlinthUtils::Utility;

void HeroFullPopUpView::SetData(const std::any& param) {
    const std::shared_ptr<HeroFullPopupViewParam> data = UiViewParam::ParamAs<HeroFullPopupViewParam>(param);
    // With a parameter of another type, the popup keeps the variant and action it already had.
    if (!data) return;
    _heroFullType = data->Type;
    // Outside a fight the action is cleared, so one left from an earlier showing cannot run later.
    _continueBattle = _heroFullType == HeroFullType::Fight ? data->ContinueAction : nullptr;
    ModelView().SetData();
}

void HeroFullPopUpView::Refresh() {
    const bool fight = _heroFullType == HeroFullType::Fight;
    Utility::SetTextContent(TitleText, I18N::GetString(fight ? "ui_hero_cap_reached" : "error_popup_title"));
    Utility::SetTextContent(ContentsText,
                            I18N::GetString(fight ? "ui_hero_cap_reached_desc" : "ui_hero_cap_reached_desc_train"));
    Utility::SetTextContent(ButtonText0, I18N::GetString(fight ? "ui_expand_hero_cap" : "go_to_shop"));
    Utility::SetTextContent(ButtonText1, I18N::GetString(fight ? "ui_fight" : "go_level_up_heroes"));
    // The tip toggle belongs to the fight variant only, so its stored value is read only there.
    Utility::SetActive(TipPanel, fight);
    if (fight)
        if (FixedNativeBugToggle* toggle = TipPopupToggle.Get())
            if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
                // Showing the stored value is no change of it: nothing is sent.
                toggle->SetIsOnWithoutNotify(user->GetPlayerSetting(PopupSetting));
    if (engine::Button* button = Button0.Get()) button->GetNode()->SetActive(true);
    if (engine::Button* button = Button1.Get()) button->GetNode()->SetActive(true);
}

// Runs when the player flips the toggle and saves the choice through a command. Without user data
// nothing is saved, but the click still sounds.
void HeroFullPopUpView::TipPopupSetting(bool isOn) {
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ChangeSettingCommand>(UserDataUpdateManager::Time, user, PopupSetting, isOn)->Execute();
    StartupHooks::PlayNormalButtonClick();
}

void HeroFullPopUpView::Button0Click() {
    CloseMethod();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A missing user is treated like a capacity that can no longer be bought: both end in the
    // notice below.
    if (user && user->CanBuySpecialProp(HeroCapItemId)) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(ItemDetailsView,
                            std::make_shared<ItemDetailsViewParam>(ShopItemType::Resources, HeroCapItemId));
        return;
    }
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("buy_hero_cap_full_info"), false);
}

void HeroFullPopUpView::Button1Click() {
    CloseMethod();
    if (_heroFullType == HeroFullType::Fight) {
        // The action may open another screen; it is taken first so it runs once.
        std::function<void()> action = _continueBattle;
        // Calling the local copy matters if the action shows this popup again: SetData would then
        // replace _continueBattle while it is still running. An empty action just leaves the popup
        // closed.
        if (action) action();
        return;
    }
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("HeroListPage", HeroListPageType::Hero);
}

// Each token is kept because removal needs it; AfterBaseOnDisable must undo exactly these three.
void HeroFullPopUpView::AfterBaseOnEnable() {
    button0Token_ = Utility::AddButtonClickListener(Button0, [this] { Button0Click(); });
    button1Token_ = Utility::AddButtonClickListener(Button1, [this] { Button1Click(); });
    if (FixedNativeBugToggle* toggle = TipPopupToggle.Get())
        toggleToken_ = toggle->onValueChanged.AddListener([this](bool isOn) { TipPopupSetting(isOn); });
}

void HeroFullPopUpView::AfterBaseOnDisable() {
    Utility::RemoveButtonClickListener(Button0, button0Token_);
    Utility::RemoveButtonClickListener(Button1, button1Token_);
    if (FixedNativeBugToggle* toggle = TipPopupToggle.Get()) toggle->onValueChanged.RemoveListener(toggleToken_);
    // Zero marks that no listener is held until the next enable.
    button0Token_ = button1Token_ = toggleToken_ = 0;
}

void HeroFullPopUpView::Register() {
    using engine::AddField;
    using V = HeroFullPopUpView;
    // A repeated call returns here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    // These strings are the keys a template uses to fill the members, so renaming one means
    // changing the templates too.
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ContentsText", &V::ContentsText);
    AddField(type, "Button0", &V::Button0);
    AddField(type, "ButtonText0", &V::ButtonText0);
    AddField(type, "Button1", &V::Button1);
    AddField(type, "ButtonText1", &V::ButtonText1);
    AddField(type, "TipPanel", &V::TipPanel);
    AddField(type, "TipPopupToggle", &V::TipPopupToggle);
    AddField(type, "ButtonImage", &V::ButtonImage);
    AddField(type, "ButtonNumberText", &V::ButtonNumberText);
}
