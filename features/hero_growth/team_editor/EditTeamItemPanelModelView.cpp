/*
 * Supplies the battle-item panel with the team's equipped items and the items still on offer, and
 * edits the equipped ones in the editor's working copy. UpdateInternalData rebuilds both lists,
 * the equipped groups first because the free counts are worked out from them. EquipItem and
 * RemoveEquippedItem change the team, mark it as changed and announce it. Gaps that removals leave
 * are closed only in Deactivate.
 */
#include "features/hero_growth/team_editor/EditTeamItemPanelModelView.h"

#include <algorithm>
#include <memory>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/I18N.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/records/TeamData.h"
#include "player/ItemData.h"
#include "player/UserData.h"

using E = EditTeamPageModelView;

namespace {

int32_t BattleNumOf(const std::string& itemId) {
    // An item without a record has a battle number of 0, so it can be equipped but counts for
    // nothing.
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemId);
    return item ? item->BattleNum : 0;
}

// The item constraint of the editor's challenge mode; null when the event or the mode is missing or the mode
// constrains no item (an empty list).
const Constraint* ChallengeItemConstraint() {
    const GdsChallengeEvent* event = OptionalRecord(GdsManager::IdChallengeEventDictionary, E::ChallengeEventId);
    const int32_t index = E::ChallengeEventModesIndex;
    // The sign test comes before the cast, as a negative index would otherwise become a very large
    // one.
    if (!event || index < 0 || static_cast<size_t>(index) >= event->ChallengeModes.size()) return nullptr;
    const std::shared_ptr<ChallengeModes>& mode = event->ChallengeModes[static_cast<size_t>(index)];
    const Constraint* constraint = mode ? mode->ItemConstraint.get() : nullptr;
    return constraint && constraint->Items && !constraint->Items->empty() ? constraint : nullptr;
}

}  // namespace

TeamData* EditTeamItemPanelModelView::Team() const {
    if (_teamId.empty()) return nullptr;
    Dict<TeamData>* teams = E::Teams();
    return teams ? teams->get(_teamId) : nullptr;
}

void EditTeamItemPanelModelView::UpdateInternalData() {
    TeamData* team = Team();
    const std::shared_ptr<UserData> user = E::UserData();
    if (!team || !user) return;
    // Id "0" is shown as "1". Unlike the hero panel, an id that is not a number counts as 0 and
    // also shows "1".
    TeamOrder = std::to_string(base::WrapAdd(base::TryParseInt32(_teamId).value_or(0), 1));
    // A stored name that contains the text key "ui_team" is a default name: it is replaced by the
    // localised text and the order. Other names are shown as stored.
    TeamName =
        team->TeamName.find("ui_team") != std::string::npos ? I18N::GetString("ui_team") + TeamOrder : team->TeamName;
    // Teams() cannot be null here, since Team() has just found the team in it.
    const Dict<TeamData>& teams = *E::Teams();
    TeamPower = user->GetTeamPower(teams, _teamId);
    TeamCost = user->GetTeamCost(teams, _teamId);

    // The groups are created once and then updated in place, so each position keeps a group even
    // while it is free.
    if (_equippedGroups.empty())
        for (const char* pos : Positions) _equippedGroups.insert_or_assign(pos, ItemNumberGroup());
    for (auto& [pos, group] : _equippedGroups) {
        const std::string* itemId = team->Items.get(pos);
        group.ItemId = itemId ? *itemId : std::string();
        // Limited by both stock and battle number: with a battle number of 5, a stock of 3 gives 3
        // and a stock of 12 gives 5.
        group.ItemNumber =
            itemId && !itemId->empty() ? std::min(user->GetItemCountByItemId(*itemId), BattleNumOf(*itemId)) : 0;
    }

    BattleItems.clear();
    const bool challengeEvent = E::IsChallengeEventTeam();
    const Constraint* constraint = challengeEvent ? ChallengeItemConstraint() : nullptr;
    for (const std::shared_ptr<ItemData>& item : user->GetItemListByType(ItemDisplayType::Battle)) {
        if (!item) continue;
        if (challengeEvent) {
            ConstraintReasonEnum reason{};
            ConstraintValue value;
            // In a challenge event an item must pass the mode's constraint, where 0 from Check
            // lets it through. Without a constraint no item is offered at all.
            if (!constraint || constraint->Check(ConstraintItemId{item->itemId}, reason, value) != 0) continue;
        }
        // What the equipped group uses is taken off the stock: 12 owned with 5 equipped leaves 7.
        // An item with 0 left is still listed.
        int32_t free = item->itemNum;
        for (const auto& [pos, group] : _equippedGroups)
            if (group.ItemId == item->itemId) {
                free -= group.ItemNumber;
                break;
            }
        ItemNumberGroup offered;
        offered.ItemId = item->itemId;
        offered.ItemNumber = free;
        BattleItems.push_back(std::move(offered));
    }
}

bool EditTeamItemPanelModelView::EquipItem(const std::string& itemId) {
    TeamData* team = Team();
    if (!team) return false;
    // An item may be equipped at one position only. The test reads the groups of the last update,
    // so they must be current when this is called.
    for (const auto& [pos, group] : _equippedGroups)
        if (group.ItemId == itemId) return false;
    for (const char* pos : Positions) {
        const std::string* held = team->Items.get(pos);
        // An empty id counts as free, so the first position that is missing or empty takes the
        // item.
        if (held && !held->empty()) continue;
        team->Items.insert_or_assign(pos, itemId);
        // Stores the item's full battle number; the figure limited by the stock is worked out in
        // UpdateInternalData.
        team->ItemNum.insert_or_assign(pos, BattleNumOf(itemId));
        _changed = true;
        InvokeDataChangeEvent();
        return true;
    }
    return false;
}

void EditTeamItemPanelModelView::RemoveEquippedItem(const std::string& pos) {
    TeamData* team = Team();
    if (!team) return;
    // Marks the team for compacting in Deactivate. Until then the other items keep their
    // positions.
    _changed = true;
    team->Items.erase(pos);
    team->ItemNum.erase(pos);
    InvokeDataChangeEvent();
}

// Moves items forward into gaps and keeps their order. From free, A, B the first round pulls A to
// the front, the second pulls B after it, and the last position ends up free.
void EditTeamItemPanelModelView::CompactItems(TeamData& team) {
    auto filled = [&team](const char* pos) {
        const std::string* id = team.Items.get(pos);
        return id && !id->empty();
    };
    constexpr size_t count = std::size(Positions);
    // The last position is left out, as nothing follows it that could fill it.
    for (size_t i = 0; i + 1 < count; ++i) {
        if (filled(Positions[i])) continue;
        for (size_t j = i + 1; j < count; ++j) {
            if (!filled(Positions[j])) continue;
            team.Items.insert_or_assign(Positions[i], *team.Items.get(Positions[j]));
            const int32_t* num = team.ItemNum.get(Positions[j]);
            team.ItemNum.insert_or_assign(Positions[i], num ? *num : 0);
            // The source is erased after the copy, so the item is not held twice and the next
            // round sees this position as free.
            team.Items.erase(Positions[j]);
            team.ItemNum.erase(Positions[j]);
            break;
        }
    }
}

void EditTeamItemPanelModelView::Deactivate() {
    // A team that was not edited here keeps its gaps. Compacting runs before the base class
    // deactivates.
    if (_changed)
        if (TeamData* team = Team()) CompactItems(*team);
    ModelViewBase::Deactivate();
}
