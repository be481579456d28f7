/*
 * Shows what a talent reset returns and costs, and sends the reset command for the chosen payment.
 * SetData works out the return base first, since both the note and the gem price depend on it,
 * then enables each button and colours its text by what the player holds. Both payment buttons end
 * in Reset, which executes the command and hides the pop-up. Button listeners exist only between
 * OnEnable and OnDisable.
 */
#include "features/hero_growth/talents/TalentResetPopupView.h"

#include "features/hero_growth/commands/ResetHeroTalentCommand.h"
#include "features/hero_growth/talents/TalentView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsTalent.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

namespace {

// A text reference that is not set is skipped, so callers need no check of their own.
void SetColor(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (engine::Text* label = text.Get()) label->color = color;
}

void SetUsable(const engine::Ref<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) b->interactable = usable;
}

}  // namespace

void TalentResetPopupView::SetData(const std::string& heroId) {
    _heroId = heroId;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without user data the texts and buttons keep their earlier state.
    if (!user) return;
    _returnBase = ResetHeroTalentCommand::GetReturnItemBaseNumber(*user, heroId);
    int32_t rate = 0;
    // A setting that is missing or fails to load leaves the rate at 0, and the rest of the pop-up
    // is still filled.
    try {
        if (const GdsTalentSetting* setting = GdsManager::GdsTalentSetting()) rate = setting->ResetRate;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TalentResetPopupView: ") + e.what());
    }
    // The rate is in hundredths of a per cent, and the integer division drops the rest: 8050 is
    // shown as 80.
    Utility::SetTextContent(NoteText, I18N::GetString(NoteInfoTextI18NKey, {_returnBase, rate / 100}));

    // Without a usable gem rate the gem reset is not offered.
    bool gemsSuffice = false;
    // If the price cannot be worked out, gemsSuffice stays false, so the code after the catch
    // disables the button and gives the emptied price text the not-enough colour.
    try {
        const int32_t price = ResetHeroTalentCommand::GetGemCostNumber(_returnBase);
        gemsSuffice = ResetHeroTalentCommand::HasEnoughGemForReset(*user, price);
        Utility::SetTextContent(GemPriceText, price);
    } catch (const InvalidOperationException& e) {
        engine::Log::Error(e.what());
        Utility::SetTextContent(GemPriceText, "");
    }
    SetUsable(GemResetButton, gemsSuffice);
    SetColor(GemPriceText, gemsSuffice ? GemOrResetItemEnoughColor : GemOrResetItemNotEnoughColor);

    const int32_t held = ResetHeroTalentCommand::GetResetItemNumber(*user);
    SetUsable(ItemResetButton, held > 0);
    // A reset takes one item, so three held read "1/3" with the button usable, and none held read
    // "1/0" with the button disabled.
    Utility::SetTextContent(ResetItemText, "1/" + std::to_string(held));
    SetColor(ResetItemText, held < 1 ? GemOrResetItemNotEnoughColor : GemOrResetItemEnoughColor);
}

void TalentResetPopupView::Show() { GetNode()->SetActive(true); }

void TalentResetPopupView::Hide() { GetNode()->SetActive(false); }

void TalentResetPopupView::GemResetClick() { Reset(true); }

void TalentResetPopupView::ItemResetClick() { Reset(false); }

// True pays with gems, false with the reset item. The pop-up closes as soon as Execute returns,
// without looking at the outcome.
void TalentResetPopupView::Reset(bool useGem) {
    std::make_shared<ResetHeroTalentCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                             TalentView::HeroId, useGem)
        ->Execute();
    Hide();
}

void TalentResetPopupView::OnEnable() {
    // Each button is stored with its token because removing a listener needs both.
    for (const auto& button : CloseButtons)
        _listeners.emplace_back(button, Utility::AddButtonClickListener(button, [this] { Hide(); }));
    _listeners.emplace_back(GemResetButton,
                            Utility::AddButtonClickListener(GemResetButton, [this] { GemResetClick(); }));
    _listeners.emplace_back(ItemResetButton,
                            Utility::AddButtonClickListener(ItemResetButton, [this] { ItemResetClick(); }));
}

void TalentResetPopupView::OnDisable() {
    for (const auto& [button, token] : _listeners) Utility::RemoveButtonClickListener(button, token);
    // Without this, tokens already removed would be removed again at the next disable.
    _listeners.clear();
}

void TalentResetPopupView::RegisterType() {
    // A second call stops here, so the fields are not added twice.
    if (engine::ComponentRegistry::Instance().Find("TalentResetPopupView")) return;
    auto& type =
        engine::ComponentRegistry::Instance().Register<TalentResetPopupView>("TalentResetPopupView", engine::PhaseNone);
    engine::AddField(type, "CloseButtons", &TalentResetPopupView::CloseButtons);
    engine::AddField(type, "GemResetButton", &TalentResetPopupView::GemResetButton);
    engine::AddField(type, "ItemResetButton", &TalentResetPopupView::ItemResetButton);
    engine::AddField(type, "NoteText", &TalentResetPopupView::NoteText);
    engine::AddField(type, "NoteInfoTextI18NKey", &TalentResetPopupView::NoteInfoTextI18NKey);
    engine::AddField(type, "GemPriceText", &TalentResetPopupView::GemPriceText);
    engine::AddField(type, "ResetItemText", &TalentResetPopupView::ResetItemText);
    engine::AddField(type, "GemOrResetItemEnoughColor", &TalentResetPopupView::GemOrResetItemEnoughColor);
    engine::AddField(type, "GemOrResetItemNotEnoughColor", &TalentResetPopupView::GemOrResetItemNotEnoughColor);
}
