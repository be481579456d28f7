#pragma once
// One equipment design at a glance: its icon, as many star marks as its star, a level, its suit's name and the
// enchant marks, tinted when the piece has enchant lines.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentInfoItem : public engine::Component {
public:
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> LevelText;
    engine::NodeRef SuitPanel;  // optional
    engine::Ref<engine::Text> SuitNameText;
    std::vector<engine::Ref<engine::Image>> EnchantTipImage;

    // Shows the design baseId; an unknown design leaves stars, icon and suit as they were.
    void SetData(const std::string& baseId, int32_t level, bool enchant);

    const std::string& BaseId() const { return _baseId; }

private:
    std::string _baseId;
};
