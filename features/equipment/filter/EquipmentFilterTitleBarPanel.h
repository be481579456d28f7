#pragma once
// The title row of a group in a grouped equipment grid. A header id "<kind>-<equipment id>" names the group by
// one of the player's pieces: "part" and "star" groups show the piece's part or star, a "suit" group the
// piece's suit with the suit's bonuses, two to a row.

#include <optional>
#include <string>
#include <vector>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentFilterTitleBarPanel : public engine::Component {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescriptionText;

    void InitWithEquipmentId(const std::string& headerId);

    // The suit's bonus lines by pieces worn, fewest first; none for an unknown suit.
    static std::optional<std::vector<SuitEntryAttrData>> GetSuitAttrData(const std::string& suitId);
    static std::string SuitBuffRichText(const SuitEntryAttrData& line);
};
