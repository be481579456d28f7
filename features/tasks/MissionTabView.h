#pragma once
// The mission screen ("MissionTabView"): a row of tab buttons over one page per tab: the main tasks, the daily
// activity task and each battle pass on show. The selected page appears one frame after the selection; a mission
// card's go-to button closes the screen.

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/tasks/MissionTabModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class MissionTabView;
class RedPointButton;

// One tab button: named after its kind and view id, labelled, with the red point of its kind unless selected.
class MissionTab : public engine::Component {
public:
    static constexpr const char* TypeName = "MissionTab";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> Label;
    engine::Ref<::RedPointButton> RedPointButton;

    void SetData(MissionTabView* view, const MissionTabData& tab);
    const MissionTabData& Tab() const { return _tab; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ButtonClick();

    engine::Ref<MissionTabView> _view;
    MissionTabData _tab;
    EventToken clickToken_ = 0;
};

class MissionTabView : public AbstractUiViewBase<MissionTabModelView> {
public:
    static constexpr const char* Name = "MissionTabView";

    // The template's default tab: the main task page.
    std::string MainTaskButtonName = "ui_mission_main";
    int32_t MainTaskOrder = 1;
    std::string MainTaskViewPath = "Mission/Templates/MainMissionView";
    engine::NodeRef PageParent;
    engine::NodeRef ButtonParent;
    engine::Ref<MissionTab> MissionTabButtonTemplate;
    std::vector<engine::Ref<MissionTab>> TabButtons;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    void SetData(const std::any& param) override;
    // Forgets the selection without an event, then closes as every screen does.
    void CloseMethod() override;

    bool GetIsCurrentSelectView(const MissionTabData& tab);
    void ButtonClick(const MissionTabData& tab) { ModelView().ButtonClick(tab); }
    // The page of the tab at the index, made and bound when needed.
    engine::Node* LoadTabView(int32_t index);
    engine::Node* Page(size_t index) const { return index < _pages.size() ? _pages[index].Get() : nullptr; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine LoadTabNode();
    void BindPage(engine::Node* page, const MissionTabData& tab);
    void ReleasePages();

    std::vector<engine::NodeRef> _pages;
    EventToken closeToken_ = 0;
};
