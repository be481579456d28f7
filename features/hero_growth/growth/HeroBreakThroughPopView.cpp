/*
 * Shows a notice whose single button opens the hero list and closes the notice. Drawing it writes
 * the ShownKey setting, and the click listener lives from enable to disable.
 */
#include "features/hero_growth/growth/HeroBreakThroughPopView.h"

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"

using PlinthUtils::Utility;

// The notice needs no input, so the parameter is ignored.
void HeroBreakThroughPopView::SetData(const std::any&) { ModelView().SetData(); }

void HeroBreakThroughPopView::Refresh() { ForcePopupMarks::SetInt(ShownKey, 1); }

void HeroBreakThroughPopView::OpenBreakThroughClick() {
    // The notice closes even when there is no UiManager to open the list.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("HeroListPage", HeroListPageType::Hero);
    CloseMethod();
}

void HeroBreakThroughPopView::BeforeBaseOnEnable() {
    openToken_ = Utility::AddButtonClickListener(OpenBreakThrough, [this] { OpenBreakThroughClick(); });
}

void HeroBreakThroughPopView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(OpenBreakThrough, openToken_);
    // Zeroed so that the token of a removed listener is not kept.
    openToken_ = 0;
}

void HeroBreakThroughPopView::Register() {
    // A repeated call returns here and leaves the existing registration alone.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<HeroBreakThroughPopView>(Name);
    engine::AddField(type, "OpenBreakThrough", &HeroBreakThroughPopView::OpenBreakThrough);
}
