#pragma once
// The position chooser float: one button per position number, shown for the positions offered; a click
// announces the position and hides the float.

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class AlliancePositionFloatView : public engine::Component {
public:
    // Index = position number.
    std::vector<engine::Ref<engine::Button>> PositionButtons;

    static inline Event<int32_t> AlliancePositionChange;

    void SetData(const std::vector<int32_t>& positions);

    static void ResetStaticFields() { AlliancePositionChange.Clear(); }
    static void RegisterType();

protected:
    void OnDisable() override;

private:
    void RemoveListeners();
    std::vector<EventToken> _tokens;
};
