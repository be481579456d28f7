#pragma once
// The forced pop-up that shows a purchase's rewards in the receive pop-up, in the City scene only.

#include <memory>

#include "gamedata/rules/Yield.h"
#include "ui/forcepopup/AbstractPopInfo.h"

class ChargePopupInfo : public AbstractPopInfo {
public:
    static constexpr const char* ViewName = "CommonReceivePopupView";

    explicit ChargePopupInfo(YieldResult yieldResult);

    int32_t Order() const override { return 0; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::BindAccountReminder; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    // With at least one item: opens the receive pop-up with the rewards and passes on its node once it is
    // open. Without items: passes null at once, so the queue moves on.
    void DoPop(PopCallback callback) override;
    std::optional<std::string> GetPopupTemplatePath() const override { return ScreenTemplatePath(ViewName); }

private:
    // Shared with the screen as its parameter.
    std::shared_ptr<YieldResult> _yield;
};
