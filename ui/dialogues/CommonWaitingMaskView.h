#pragma once
// The waiting-mask screen "WaitingMask". While open it closes on CloseWaitingMaskViewEvent; the back key
// closes it only when its parameter allowed that.

#include <any>
#include <string>

#include "base/Event.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class CommonWaitingMaskView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "WaitingMask";

    // Closes every open waiting-mask screen. Not cleared by the soft reload: each screen leaves it when it
    // closes.
    static inline Event<> CloseWaitingMaskViewEvent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // No parameter forbids the back key; a bool allows or forbids it; any other parameter keeps the last choice.
    void SetData(const std::any& param) override;
    bool CanBeClosedByEscapeBtn() const override { return _canClose; }

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    bool _canClose = false;
    EventToken closeToken_ = 0;
};
