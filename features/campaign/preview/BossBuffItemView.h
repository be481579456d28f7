#pragma once
// One boss buff icon of the stage preview; a tap shows the buff's name and description.

#include <string>

#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BossBuffItemView : public engine::Component {
public:
    engine::Ref<FloatTarget> PassiveSkillTarget;
    engine::Ref<engine::Image> BossBuffIcon;

    // Binds the buff, loads its icon (shown once it arrives) and binds the tap.
    void SetData(const std::string& buffId);
    // The fill operation of the list refresh.
    static void ProcessItem(BossBuffItemView* item, const std::string& buffId) {
        if (item) item->SetData(buffId);
    }
    const std::string& BuffId() const { return _buffId; }

    static void Register();

protected:
    void OnDisable() override;

private:
    void ShowTip(FloatViewAlignmentType alignment, float disX, float disY);

    std::string _buffId;
};
