#pragma once
// The special quest set's announcement pop-up "SpQuestPopupView": a frame that places the set's own body
// template over its Content. The body counts the show (time and number, in the device's settings that the
// forced pop-up check reads), counts down to the set's end and closes the frame then; its close and go-now
// buttons close every enabled frame through CloseSpQuestPopupEvent, go-now opening the PVE hub after.

#include <any>
#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class ShowTimeText;

class SpQuestPopupItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "SpQuestPopupItemView";
    // Device-wide marks followed by the set id: the last show's server time (decimal text), the shows so far.
    static constexpr const char* PopupTimeKey = "SpQuestPopupTime";
    static constexpr const char* PopupTimesKey = "SpQuestPopupTimes";

    engine::Ref<engine::Button> GoNowButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<::ShowTimeText> ShowTimeText;

    // Raised to close the frames that are enabled.
    static inline Event<> CloseSpQuestPopupEvent;

    void SetData(const std::string& setId);
    const std::string& SpQuest() const { return _spQuest; }

    static void ResetStaticFields() { CloseSpQuestPopupEvent.Clear(); }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _spQuest;
    EventToken _close = 0;
    EventToken _goNow = 0;
};

class SpQuestPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SpQuestPopupView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // Parent of the body.
    engine::NodeRef Content;

    void SetData(const std::any& param) override;
    SpQuestPopupItemView* PopupItem() const { return _popupItem.Get(); }

    static void Register();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _questId;
    engine::Ref<SpQuestPopupItemView> _popupItem;
    int32_t _generation = 0;
    Event<>::Subscription _close;
};
