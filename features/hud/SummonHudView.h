#pragma once
// The HUD's summon button: the number of pulls the player can make now (guide pools not yet pulled, pulls
// paid by summon items held, free pulls due) or, without any, the countdown to the next free pull, redrawn
// once per server second.

#include <cstdint>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class SummonHudView : public engine::Component {
public:
    engine::Ref<engine::Text> RedNum;
    engine::NodeRef FreePanel;
    engine::NodeRef FreeTimePanel;
    engine::Ref<engine::Text> SummonFreeTimeText;
    engine::Ref<engine::Button> SummonButton;

    void RefreshView();
    // Guide pools not yet pulled and the pulls the summon items held pay for, each item counted once.
    static int32_t GetRedNumber();
    // The click sound, then the summon screen.
    static void SummonButtonClick();

    int32_t Count() const { return _count; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SummonFreeTimeDown();

    int32_t _count = 0;
    int64_t _lastHandledTime = -1;
    int64_t _lastFreeTime = 0;
    bool _refreshedAtZero = false;
    EventToken _clickToken = 0;
};
