/*
 * Opens the detail page of the configured hero or troop on a click; the listener is added on
 * enable and dropped on disable, so re-enabling does not stack a second one.
 */
#include "ui/cards/HeroAndTroopShowButton.h"

#include "ui/facade/ViewHelper.h"

void HeroAndTroopShowButton::OnEnable() {
    if (engine::Button* button = Button.Get()) button->onClick.AddListener([this] { OnClick(); });
}

void HeroAndTroopShowButton::OnDisable() {
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

void HeroAndTroopShowButton::OnClick() {
    if (IsHero)
        ViewHelper::OpenHeroDetailPage(std::nullopt, {}, BaseId);
    else
        ViewHelper::OpenTroopDetailPage(BaseId, false, false, false, false, nullptr);
}
