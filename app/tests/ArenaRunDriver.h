#pragma once
// What the arena run tests read and tap on the way from the HUD into an arena: the HUD's arena button, the
// arena list's cards once they show the server's answer, and the texts of the screens.

#include <string>

#include "app/tests/CityDriver.h"
#include "features/arena/junior/ArenaCardView.h"
#include "features/arena/junior/ArenaListView.h"
#include "features/hud/HudView.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Widgets.h"

namespace startuptest {

inline std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : std::string(); }

// The HUD's arena button while a person could tap it; empty otherwise.
inline std::string ArenaButtonPath() {
    HudView* hud = ShownIn<HudView>("Hud");
    const RedPointButton* pvp = hud ? hud->PvpBtn.Get() : nullptr;
    return pvp ? PathOf(pvp->Btn.Get()) : std::string();
}

// One of the arena list's cards once the list shows the server's answer; none before.
inline ArenaCardView* ArenaListCard(engine::Ref<ArenaCardView> ArenaListView::*which) {
    ArenaListView* list = ShownIn<ArenaListView>("ArenaListView");
    ArenaCardView* card = list && Shown(list->Content.Get()) ? (list->*which).Get() : nullptr;
    return card && Shown(card->GetNode()) && card->ModelView().DataReady() ? card : nullptr;
}

}  // namespace startuptest
