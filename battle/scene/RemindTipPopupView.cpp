/*
 * Relays a discard or save choice to the team editor that opened the reminder. SetData keeps that
 * editor as a component reference, OnCreate ties the two buttons to their handlers, and both
 * handlers look the editor up again through PageView, call it if it is there, and then close the
 * reminder.
 */
#include "battle/scene/RemindTipPopupView.h"

#include <typeinfo>

#include "platform/engine/ComponentFields.h"
#include "ui/widgets/LabelButton.h"

std::string RemindTipPopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum RemindTipPopupView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void RemindTipPopupView::OnCreate() {
    AbstractUiViewBase<CommonModelViewBase>::OnCreate();
    if (LabelButton* discard = DiscardBtn.Get(); discard && discard->Btn.Get())
        discard->Btn->onClick.AddListener([this] { DiscardOption(); });
    if (LabelButton* save = SaveBtn.Get(); save && save->Btn.Get())
        save->Btn->onClick.AddListener([this] { SaveOption(); });
}

void RemindTipPopupView::SetData(const std::any& param) {
    // The held type must match exactly: an engine::Ref to a derived component is ignored too.
    if (param.type() != typeid(engine::Ref<engine::Component>)) return;
    const auto& page = std::any_cast<const engine::Ref<engine::Component>&>(param);
    // Tested before storing, so an unsuitable component leaves the previous page in place.
    if (!dynamic_cast<TeamEditorOptions*>(page.Get())) return;
    _pageView = page;
    ModelView().SetData();
}

// A null reference casts to null, in which case the handlers just close.
TeamEditorOptions* RemindTipPopupView::PageView() const { return dynamic_cast<TeamEditorOptions*>(_pageView.Get()); }

void RemindTipPopupView::DiscardOption() {
    if (TeamEditorOptions* page = PageView()) page->DiscardOption();
    CloseMethod();
}

void RemindTipPopupView::SaveOption() {
    if (TeamEditorOptions* page = PageView()) page->SaveOption();
    CloseMethod();
}

void RemindTipPopupView::RegisterType() {
    auto& type = RegisterScreenType<RemindTipPopupView>(Name);
    engine::AddField(type, "DiscardBtn", &RemindTipPopupView::DiscardBtn);
    engine::AddField(type, "SaveBtn", &RemindTipPopupView::SaveBtn);
}
