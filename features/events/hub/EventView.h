#pragma once
// The event hub: a row of tabs, one per event open for the player in their order, and below it the page of
// the selected event, loaded from the event's style template and bound through the page row of its kind.
// Loaded pages stay for the life of the screen (hidden while another tab shows); the last tab is remembered
// across closings and soft reloads.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "features/events/hub/ScheduledTaskModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class EventTabButton;

class EventView : public AbstractUiViewBase<ScheduledTaskModelView> {
public:
    static constexpr const char* Name = "EventView";

    // Binds a placed page of one kind to its event; the page features fill the rows.
    using PageBinder = std::function<void(engine::Node& page, const std::string& id, EventView& hub)>;
    static inline std::map<EventType, PageBinder> PageBinders;

    // Raised once when the hub closes after the sign-in page reported its newbie first-day reward.
    static inline Event<> CollectNewbieFirstDayReward;
    static void ResetStaticFields() { CollectNewbieFirstDayReward.Clear(); }

    // Template parts.
    engine::NodeRef ViewContent;
    engine::NodeRef TopButtonContent;
    engine::Ref<::EventTabButton> EventTabButtonTemplate;
    engine::Ref<engine::Button> EventTabPlaceholderButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    // An EventViewIps selects its event; a boolean the remembered tab; anything else closes the screen.
    void SetData(const std::any& param) override;
    void SelectView(EventType type, const std::string& id);
    bool GetIsCurrentSelectView(std::string_view id, EventType type);
    // The page key, "{0}-{1}" of the kind's name and the id.
    static std::string GetId(EventType type, std::string_view id);
    // Remembers the tab, clears it and closes; then reports the first-day reward once when it was set.
    void CloseMethod() override;

    // The tab buttons in use and the page cache (tests, diagnostics).
    const std::vector<engine::Ref<::EventTabButton>>& TabButtons() const { return _tabButtons; }
    engine::Node* CachedPage(const std::string& key) const;
    // The remembered tab; kept by the soft reload.
    static const std::shared_ptr<TabButtonData>& History() { return _history; }
    // Forgets it: the reset leaves it on purpose, so only a fresh start (a test) calls this.
    static void ForgetHistory() { _history.reset(); }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    void HideOtherPages(const std::string& key);
    void ShowPage(const TabButtonData& tab);
    void LoadPage(const TabButtonData& tab, const std::string& key);
    void InitPage(engine::Node& page, const TabButtonData& tab, const std::string& key);
    void PlaceholderClick();

    static inline std::shared_ptr<TabButtonData> _history;

    std::vector<engine::Ref<::EventTabButton>> _tabButtons;
    std::map<std::string, engine::NodeRef, std::less<>> _pages;
    StringSet _loading;
    bool _isFirstDayReward = false;
    EventToken _placeholderToken = 0, _closeToken = 0, _firstDayToken = 0;
};
