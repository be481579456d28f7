#pragma once
// The welfare hub's pass tab: one block per pass that the template names, each with its price, the buy button
// of a pass not running, and for a running pass the days left (a countdown within the last day), the collect
// button while the daily reward is ready and the extend button.

#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {
template <typename R>
class RecordDescription;
}
class ShowTimeText;

struct PassViewSetting {
    std::string PassId;
    engine::Ref<engine::Button> CostPassButton;
    engine::Ref<engine::Button> ExtendPassButton;
    engine::Ref<engine::Text> PriceText;
    engine::NodeRef DisActivePanel;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef MoreThanOneDayPanel;
    engine::Ref<engine::Text> ActiveLastTimeText;
    engine::NodeRef LessOneDayPanel;
    engine::Ref<::ShowTimeText> ShowTimeText;

    static void Describe(engine::RecordDescription<PassViewSetting>& d);
};

class PassView : public engine::Component {
public:
    std::vector<PassViewSetting> PassViewSettings;

    // The hub's view id of the tab.
    void SetData(const std::string& viewId) { _viewId = viewId; }
    const std::string& ViewId() const { return _viewId; }
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bound {
        EventToken collect = 0;
        EventToken cost = 0;
        EventToken extend = 0;
    };
    std::string _viewId;
    std::vector<Bound> _bound;
    EventToken _refreshToken = 0;
};
