#pragma once
// The forced pop-up of a newly created scheduled event: a frame that places the event's own body template,
// which shows the countdown, the points panel of the event's kind, close buttons and a button into the hub on
// the event's tab. The body follows no reply: numbers changed by a claim from it stay until it opens again.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ScheduledTaskFixedTopPanel;
class ScheduledTaskMultipleTopPanel;
class ShowTimeText;

class ScheduledTaskPopupModelView : public ModelViewBase {
public:
    std::string AdPopItemPath;  // the event's body template

    const std::string& Id() const { return _id; }
    // Raises the change only when the id changes.
    void SetId(std::string id) { SetValue(_id, std::move(id)); }
    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;
    // Disabled: the id is forgotten without a notice, so the next opening builds the body again.
    void Deactivate() override;

private:
    std::string _id;
};

class ScheduledTaskPopupView : public AbstractUiViewBase<ScheduledTaskPopupModelView> {
public:
    static constexpr const char* Name = "ScheduledTaskPopupView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A text parameter is the event id; anything else is ignored.
    void SetData(const std::any& param) override;
    // The body goes back to the pool and is forgotten, then the screen closes.
    void CloseMethod() override;

    engine::Node* PopItem() const { return _popItemTemplate.Get(); }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    engine::NodeRef _popItemTemplate;
    uint64_t _request = 0;
};

// The root of an event's pop-up body.
class ScheduledTaskPopItem : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskPopItem";

    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::NodeRef EndCountdownPanel;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<::ScheduledTaskFixedTopPanel> FixedPanel;
    engine::Ref<::ScheduledTaskMultipleTopPanel> MultiplePanel;
    engine::Ref<engine::Button> JumpToViewButton;

    void SetData(const std::string& eventId, std::function<void()> closeAction);
    void RefreshView();
    void CloseClick();
    void JumpToViewClick();

    const std::string& EventId() const { return _eventId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    std::function<void()> _closeAction;
    std::vector<EventToken> _closeTokens;
    EventToken _jumpToken = 0;
};
