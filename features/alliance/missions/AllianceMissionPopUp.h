#pragma once
// The forced mission pop-up "AllianceMissionPopUp": it announces the activity with its countdown and leads to
// the hall's mission page. Showing it stores the time, which spaces the next showing by the cool-down.

#include <any>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ShowTimeText;

class AllianceMissionPopUp : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "AllianceMissionPopUp";

    engine::Ref<engine::Text> TimeLabelText;
    engine::Ref<ShowTimeText> CountDown;
    engine::Ref<engine::Button> GoButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter fetches the activity and stores the showing time.
    void SetData(const std::any& param) override;
    void GoClick();

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowTimes();
    void RefreshTime();

    std::vector<std::shared_ptr<void>> _held;
};
