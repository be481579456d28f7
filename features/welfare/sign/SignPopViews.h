#pragma once
// The ways into a sign-in outside the event hub's tab: the pop-up screen that places the sign-in's own pop-up
// page (opened by the forced pop-up queue), and the sign-in's entry in the HUD's event entry list.

#include <any>
#include <string>

#include "features/events/hub/EventEntryButton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class EventEntryHudView;
class RedPointButton;
class ShowTimeText;

class ContentSignView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ContentSignView";

    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void CloseMethod() override;
    // Takes the sign-in id as text; anything else is ignored and nothing loads.
    void SetData(const std::any& param) override;

    engine::Node* Page() const { return _page.Get(); }

    static void RegisterType();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LoadItem();

    std::string _id;
    engine::NodeRef _page;
    bool _loaded = false;
    EventToken closeToken_ = 0;
};

class SignEntryView : public EventEntryButton {
public:
    static constexpr const char* TypeName = "SignEntryView";

    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<::RedPointButton> RedPointButton;
    engine::NodeRef ShowTimeNode;

    void SetData(const std::string& signId, EventEntryHudView& list);
    void RefreshRed();
    // Drops the entry from its list once the sign-in is closed or its end has passed.
    void ScheduledExpire();
    void EnterButtonClick() { ButtonClick(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountToEnd();

    std::string _scheduledTaskId;
    engine::Ref<EventEntryHudView> _eventEntryHudView;
    EventToken enterToken_ = 0;
};

// The sign-in page types, the pop-up screen, the HUD entry, their resets and the event hub's Sign rows.
void RegisterSignScreens();
