/*
 * Runs the swap question: the untyped parameter becomes the model's hero id, Refresh passes it to
 * the hero card, and the swap button raises the static event before closing the pop-up.
 */
#include "features/hero_growth/team_editor/SwapHeroTroopView.h"

#include "features/heroes/cards/HeroCardView.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void SwapHeroTroopView::SetData(const std::any& param) {
    // any_cast matches the stored type exactly: a string literal stored as const char* is not a
    // std::string, so it ends in the error log and the model keeps its id.
    if (const auto* heroId = std::any_cast<std::string>(&param)) {
        ModelView().SetHeroId(*heroId);
        return;
    }
    engine::Log::Error("SwapHeroTroopView: the parameter is not a hero id");
}

void SwapHeroTroopView::Refresh() {
    engine::Node* node = HeroCardNode.Get();
    if (::HeroCardView* card = node ? node->GetComponent<::HeroCardView>() : nullptr)
        card->SetData(ModelView().HeroId(), HeroCardType::NoType);
}

void SwapHeroTroopView::SwapButtonClick() {
    // Copied first: closing clears the model.
    const std::string heroId = ModelView().HeroId();
    SwapAction.Invoke(heroId);
    CloseMethod();
}

void SwapHeroTroopView::AfterBaseOnEnable() {
    if (swapToken_ == 0) swapToken_ = Utility::AddButtonClickListener(SwapButton, [this] { SwapButtonClick(); });
}

void SwapHeroTroopView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(SwapButton, swapToken_);
    // Back to 0, or the next enable would take the button as still connected and add no listener.
    swapToken_ = 0;
}

void SwapHeroTroopView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<SwapHeroTroopView>(Name);
    AddField(type, "HeroCardNode", &SwapHeroTroopView::HeroCardNode);
    AddField(type, "SwapButton", &SwapHeroTroopView::SwapButton);
}
