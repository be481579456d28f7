#pragma once
// The main screen "Hud" on the Base layer over the City and Map scenes. This is the part the start-up road
// needs: the screen opens when the game is entered and, while the version check found a newer client, shows
// the update notice, whose button offers the store page.

#include <string>

#include "base/Event.h"

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class HudView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "Hud";

    engine::Ref<engine::Button> UpdateNoticeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Base); }

    // Shows the update notice only when this client is not the latest version.
    void UpdateNoticeCheck(bool isLatest);
    // The update dialogue: its button opens the store page in the browser.
    void UpdateNoticeButtonClick();
    // The store button: the click sound, then the mall on its cycle-package page. Also pressed from elsewhere.
    static void StoreButtonClick();

    static void Register();

    // The map's mode switch: true when the HUD enters the province mode, false when it leaves it.
    static inline Event<bool> HudModeChangeEvent;
    // The titan button asks the map camera to move onto the titan marker.
    static inline Event<> TitanFocusEvent;
    // The return-to-map button hides the glow of the map's current plots.
    static inline Event<> CloseMapGlow;
    static void ResetStaticFields();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnStart() override;

private:
    EventToken updateNoticeToken_ = 0;
};

// Registers the HUD's screen types.
void RegisterHudTypes();
