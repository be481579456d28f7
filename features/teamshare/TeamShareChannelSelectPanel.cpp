/*
 * Runs a small panel that offers two choices and closes after either one or after a press beside
 * it. Enabling attaches the click listeners and disabling removes them, with the two tokens
 * recording what is attached. The update step looks at each primary press and compares its
 * position with the background's rectangle.
 */
#include "features/teamshare/TeamShareChannelSelectPanel.h"

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

void TeamShareChannelSelectPanel::OnAllianceButtonClick() {
    AllianceButtonEvent.Invoke();
    Hide();
}

void TeamShareChannelSelectPanel::OnStationButtonClick() {
    StationButtonEvent.Invoke();
    Hide();
}

void TeamShareChannelSelectPanel::Hide() { GetNode()->SetActive(false); }

void TeamShareChannelSelectPanel::OnEnable() {
    // A token of 0 means that no listener is attached, so enabling twice in a row does not make
    // one click raise the event twice.
    if (allianceToken_ == 0)
        allianceToken_ = Utility::AddButtonClickListener(AllianceButton, [this] { OnAllianceButtonClick(); });
    if (stationToken_ == 0)
        stationToken_ = Utility::AddButtonClickListener(StationButton, [this] { OnStationButtonClick(); });
}

void TeamShareChannelSelectPanel::OnDisable() {
    Utility::RemoveButtonClickListener(AllianceButton, allianceToken_);
    Utility::RemoveButtonClickListener(StationButton, stationToken_);
    // Without this reset the next OnEnable would take the old tokens for live listeners and leave
    // both buttons dead.
    allianceToken_ = 0;
    stationToken_ = 0;
}

void TeamShareChannelSelectPanel::OnUpdate() {
    engine::Node* background = BgRectTransform.Get();
    engine::Engine* engine = GetEngine();
    if (!background || !engine || !engine->GetInput().PointerDown()) return;
    engine::Vector2 local;
    const engine::RectTransform& rect = background->Rect();
    // A press that cannot be converted to the background's local space counts as outside. The
    // conversion comes first because local holds a usable point only once it has succeeded.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, engine->GetInput().PointerPosition(),
                                                                          ViewHelper::UiCamera2(), local) ||
        !rect.GetRect().Contains(local))
        Hide();
}

void TeamShareChannelSelectPanel::RegisterType() {
    using engine::AddField;
    using V = TeamShareChannelSelectPanel;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("TeamShareChannelSelectPanel", engine::PhaseUpdate);
    AddField(type, "BgRectTransform", &V::BgRectTransform);
    AddField(type, "AllianceButton", &V::AllianceButton);
    AddField(type, "StationButton", &V::StationButton);
}
