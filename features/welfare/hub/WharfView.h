#pragma once
// The welfare hub "WharfView" (Normal layer): a row of tab buttons over one page per tab. The tabs are the fixed
// ones of the template (the passes), the toad package, the funds and one per open battle pass season, sorted by
// their order; each page is another feature's
// page placed inside the hub, made on first selection and kept while the tab list stays the same.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/WharfViewIps.h"

namespace engine {
template <typename R>
class RecordDescription;
}  // namespace engine

class RedPointButton;
class UserData;
class WharfView;

// One tab: its kind of page, what the page shows, the label's text key, its place and the page template.
struct WharfViewInfo {
    ::WharfItemType WharfItemType = ::WharfItemType::Null;
    std::string ViewId;
    std::string TopButtonName;
    int32_t Order = 0;
    std::string ViewPath;

    bool operator==(const WharfViewInfo&) const = default;

    static void Describe(engine::RecordDescription<WharfViewInfo>& d);
};

class WharfModelView : public ModelViewBase {
public:
    static constexpr const char* BattlePassPagePath = "Mission/Templates/BattlePassShowView";
    static constexpr int32_t BattlePassOrder = 4;
    // The toad tab, present while the player holds a toad package.
    static constexpr const char* ToadViewId = "2";
    static constexpr const char* ToadTabLabel = "ui_wharf_tab_toad";
    static constexpr int32_t ToadOrder = 3;
    static constexpr const char* ToadPagePath = "Wharf/Prefabs/ToadView";  // ToadView::ToadPagePath

    std::vector<WharfViewInfo> WharfViewInfos;

    // The shown tab, -1 for none; setting it announces only a change.
    int32_t ViewIndex() const { return _viewIndex; }
    void SetViewIndex(int32_t index) { SetValue(_viewIndex, index); }

    // Rebuilds the tab list: the fixed tabs, the toad tab, the visible funds shown in tabs and the open seasons,
    // sorted by their order.
    void SetData(const std::vector<WharfViewInfo>& fixedTabs);
    // Kind Null: the first tab; an empty id: the first tab of the kind; else the tab of the kind and id; -1 when
    // none matches.
    void JumpToView(::WharfItemType type, const std::string& viewId);
    void ButtonClick(const WharfViewInfo& tab);

    bool DataReady() const override { return _viewIndex != -1; }
    // Hidden: no tab, without a notice.
    void Deactivate() override;

private:
    int32_t _viewIndex = -1;
};

class WharfTab : public engine::Component {
public:
    static constexpr const char* TypeName = "WharfTab";
    static constexpr const char* NodePrefix = "WharfTab_";
    static constexpr const char* FundLabel = "ui_wharf_tab_fund";

    engine::Ref<::WharfView> WharfView;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> ContentText;

    // Names and labels the button, makes the current tab's button not interactable and sets the red point.
    void SetData(const WharfViewInfo& tab);
    void ProcessItemCard(const WharfViewInfo& tab) { SetData(tab); }
    // The click sound, then the hub switches to this tab.
    void ButtonClick();
    const WharfViewInfo& ViewInfo() const { return _viewInfo; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ::RedPointButton* RedPoint();

    engine::Ref<::RedPointButton> _redPointButton;
    bool _redPointSearched = false;
    WharfViewInfo _viewInfo;
    EventToken _clickToken = 0;
};

class WharfView : public AbstractUiViewBase<WharfModelView> {
public:
    static constexpr const char* Name = "WharfView";

    // Raised before the hub switches tabs and when it closes: the battle pass pages forget their season.
    static inline Event<> CloseBattlePassView;
    // The tab shown when the hub last closed; kept across soft reloads.
    static inline int32_t History = 0;

    std::vector<WharfViewInfo> WharfViewSettings;
    engine::NodeRef ViewContent;
    engine::NodeRef TopButtonContent;
    engine::Ref<WharfTab> WharfTabButtonTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A WharfViewIps opens its tab, a boolean the tab of the last close, anything else the first tab.
    void SetData(const std::any& param) override;
    // Keeps the tab for the next boolean opening, tells the battle pass pages, then closes.
    void CloseMethod() override;

    // The tab switch: the battle pass pages are told, the tab shown and the switch logged.
    void ButtonClick(const WharfViewInfo& tab);
    bool GetIsCurrentSelectView(const WharfViewInfo& tab);

    // The page node of a tab, or null before it was first shown.
    engine::Node* Page(size_t index) const { return index < _viewList.size() ? _viewList[index].Get() : nullptr; }
    const std::vector<engine::Ref<WharfTab>>& TabButtons() const { return _topButtonItemList; }

    static void ResetStaticFields() { CloseBattlePassView.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    // Every tab's page template, so a tab switch never waits for a load.
    void PreparePreLoadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LoadTabView(size_t index);

    std::shared_ptr<WharfViewIps> _viewIps;
    std::vector<engine::Ref<WharfTab>> _topButtonItemList;
    std::vector<engine::NodeRef> _viewList;
    std::vector<std::shared_ptr<TemplateUnit>> _pageResource;
    // The tab list the page slots were made for.
    std::vector<WharfViewInfo> _slotTabs;
    EventToken _trackCloseToken = 0;
    // Scoped: the battle pass mission cards' class-wide close events.
    Event<>::Subscription _missionCloseSubscription;
    Event<>::Subscription _dailyCloseSubscription;
};
