#pragma once
// The model view of the team editor's item panel: the battle items offered with the count still free, the
// team's four item positions with the count each shows, and the team's order, name, power and cost. Equipping
// and removing edit the editor's working copy; a hidden panel closes up the positions it left empty.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/rules/Cost.h"
#include "ui/framework/ModelViewBase.h"

class TeamData;

class EditTeamItemPanelModelView : public ModelViewBase {
public:
    // The item positions of a team.
    static constexpr const char* Positions[] = {"0", "1", "2", "3"};

    std::vector<ItemNumberGroup> BattleItems;
    const std::string& TeamId() const { return _teamId; }
    // Announces the change even for the same id.
    void SetTeamId(const std::string& teamId) { SetValue(_teamId, teamId, true); }
    bool Changed() const { return _changed; }
    // Position to the item there and the count shown for it; made on the first update.
    const OrderedMap<std::string, ItemNumberGroup>& EquippedGroups() const { return _equippedGroups; }

    std::string TeamName;
    std::string TeamOrder;
    int32_t TeamPower = 0;
    int32_t TeamCost = 0;
    // The team in the working copy; null while none is shown.
    TeamData* Team() const;

    // Puts the item at the first free position with the item's battle count; false when an equipped group
    // holds it already or all four positions are taken.
    bool EquipItem(const std::string& itemId);
    void RemoveEquippedItem(const std::string& pos);

    bool DataReady() const override { return !_teamId.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;

    // Moves the items down into empty positions, keeping their order.
    static void CompactItems(TeamData& team);

private:
    std::string _teamId;
    bool _changed = false;
    OrderedMap<std::string, ItemNumberGroup> _equippedGroups;
};
