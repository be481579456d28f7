#pragma once
// The forced pop-up announcing that the alliance's co-op map is open for fighting: the time left of the fight
// window and a button to the co-op page of the alliance hall. Showing it marks the map's player record so that
// it shows once per window.

#include <any>
#include <string>
#include <utility>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class ShowTimeText;

struct GvePopupViewIps : UiViewParam {
    std::string GveId;
    std::string GveSeason;

    GvePopupViewIps() = default;
    GvePopupViewIps(std::string gveId, std::string gveSeason)
        : GveId(std::move(gveId)), GveSeason(std::move(gveSeason)) {}
    std::string ToViewDataLog() override { return GveId + "-" + GveSeason; }
};

class GvePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GvePopupView";
    static constexpr const char* AllianceViewName = "AllianceView";

    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> Button;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A GvePopupViewIps counts down to the map's fight end and marks the pop-up shown; anything else is ignored.
    void SetData(const std::any& param) override;
    // The alliance hall on its co-op page.
    void ButtonClick();

    static void RegisterType();
    // The forced pop-up rule's view of the alliance's co-op maps.
    static void InstallAllianceQuery();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken clickToken_ = 0;
};
