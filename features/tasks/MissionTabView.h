#pragma once
// The mission screen ("MissionTabView"): a row of tab buttons over one page per tab: the main tasks, the daily
// activity task and each battle pass on show. The selected page appears one frame after the selection; a mission
// card's go-to button (a task, activity or battle pass card) closes the screen.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/tasks/MissionTabModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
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
    static constexpr const char* MainTaskPagePath = "Mission/Templates/MainMissionView";

    // The template's default tabs; without the setting the screen holds the main task tab.
    std::vector<MissionTabData> WharfViewSettings{
        {MissionItemType::MainTask, "", "ui_mission_main", 1, MainTaskPagePath}};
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
    // Every tab's page template loads before the first refresh.
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine LoadTabNode();
    // Places a page made from the tab's template in its slot.
    engine::Node* PlacePage(int32_t index, const engine::Template& pageTemplate);
    void BindPage(engine::Node* page, const MissionTabData& tab);
    void ReleasePages();
    void PageTemplateFailed(const std::string& address);

    std::vector<engine::NodeRef> _pages;
    // The preloaded page templates by address.
    std::map<std::string, std::shared_ptr<TemplateUnit>> _pageTemplates;
    EventToken closeToken_ = 0;
    // Scoped, as the loader's: the battle pass mission cards' class-wide close events.
    Event<>::Subscription passCloseSubscription_;
    Event<>::Subscription dailyCloseSubscription_;
    Event<const std::string&>::Subscription failedSubscription_;
};
