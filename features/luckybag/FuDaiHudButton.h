#pragma once
// A lucky bag's button on the main screen: opens the bag's screen, counts down to the bag's daily refresh,
// shows a free mark while today's bag is unopened, and drops itself once the bag's window has ended.

#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

struct LuckyData;
class ShowTimeText;

class FuDaiHudButton : public engine::Component {
public:
    // Raised with the bag id when the bag's time has run out, or its day changes (the HUD builds it again).
    static inline Event<const std::string&> FuDaiExpireEvent;

    engine::Ref<engine::Button> Button;
    engine::Ref<::ShowTimeText> CountDown;
    engine::NodeRef FreeMark;
    engine::Ref<engine::Image> Icon;

    // Keeps the bag id and the player's data of the bag (none before the bag's data arrived), then redraws.
    void SetData(const std::string& bagId);
    void RefreshView();
    // Opens "FuDaiMainView" with the bag id.
    void ButtonClick();

    const std::string& BagId() const { return _bagId; }
    const std::shared_ptr<::LuckyData>& LuckyData() const { return _luckyData; }
    bool RefreshPending() const { return _refreshPending; }

    static void ResetStaticFields() { FuDaiExpireEvent.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unbind();
    // The bag's current entry of the lucky table; none while the table lacks it.
    void TakeLuckyData();
    void RefreshFreeMark();
    void Expire();
    // The daily refresh came: the button goes and the bag's new state is asked for once.
    void DayChange();

    std::string _bagId;
    std::shared_ptr<::LuckyData> _luckyData;
    bool _refreshPending = true;
    // Scoped, so a button freed without being disabled (its engine going at the end of a run) leaves no handler.
    Event<>::Subscription _info, _reward;
};
