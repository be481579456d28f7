#pragma once
// The exchange shops' entries on the main HUD: one entry per shop that is shown on the map and open now, each
// with a countdown to its shop's next change or end, which opens the stand-alone exchange shop screen.

#include <map>
#include <set>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class ShowTimeText;

class ExchangeShopEntryView : public engine::Component {
public:
    static constexpr const char* TypeName = "ExchangeShopEntryView";

    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> EnterButton;

    // Raised when an entry's countdown ends, so the HUD's entries refresh; cleared by the soft reload.
    static inline Event<> NeedRefreshEntryEvent;
    static void ResetStaticFields() { NeedRefreshEntryEvent.Clear(); }

    void SetData(const std::string& shopId);
    // Starts the countdown while the shop is inside one of its windows.
    void RefreshView();
    void NeedRefreshEntry() { NeedRefreshEntryEvent.Invoke(); }
    const std::string& ShopId() const { return _shopId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterClick();

    std::string _shopId;
    EventToken _enterToken = 0;
};

class ExchangeShopHudView : public engine::Component {
public:
    static constexpr const char* TypeName = "ExchangeShopHudView";

    engine::NodeRef Content;

    // Adds, refills and removes the entries; nothing while a tutorial guide runs.
    void RefreshView();
    // The entry of a shop, or null (tests, diagnostics).
    engine::Node* Entry(const std::string& shopId) const;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EntryLoaded(const std::string& shopId, const engine::Template& entry);

    engine::NodeRef _last;
    std::map<std::string, engine::NodeRef, std::less<>> _entries;
    // Shops whose entry template is on its way: loaded once however often the HUD refreshes meanwhile.
    std::set<std::string, std::less<>> _loading;
    // Goes with the view, also when its engine is torn down without disabling it first.
    Event<>::Subscription _refresh;
};
