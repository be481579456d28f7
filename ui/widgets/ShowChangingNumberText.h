#pragma once
// A counter on a text: the value counts toward each new one (ShowChangingUiBase) and is shown either in full
// or shortened with the units of the game language's number style.

#include <cstdint>
#include <string>

#include "foundation/ui/ShowChangingUiBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ShowChangingNumberText : public ShowChangingUiBase {
public:
    // Template data.
    engine::Ref<engine::Text> NumberText;
    bool IsSimplifiedNum = true;

    // The number shortened by the current language's separator style: "thousand" (K, M, B, T, Q with at most
    // two truncated decimals below 100 of a unit), "ten_thousand" (the texts of "unit_wan" and "unit_yi"), or
    // plain decimal for any other style and while no language table is loaded.
    static std::string NumberToMetric(int64_t number);

protected:
    void SetValueDirectly(float value) override;
    void OtherProcess(float value) override;
    void SetIntermediateValue(float value) override;
    float GetStartValue() override { return _floatValue; }

private:
    float _floatValue = 0;  // the value on display
};
