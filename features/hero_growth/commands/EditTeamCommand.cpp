/*
 * Validates battle teams against what the player holds and stores them by team id. The static
 * GetResultCode does the checking without changing anything; the member version adds the limits of
 * this command and then delegates to it. Storing repeats none of these rules, so it relies on the
 * check having passed.
 */
#include "features/hero_growth/commands/EditTeamCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "features/equipment/bag/ItemCommonConditionChecker.h"
#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "player/UserData.h"

EditTeamCommand::EditTeamCommand(int64_t time, std::shared_ptr<::Data> data, const Dict<TeamData>& teams)
    : AbstractUserCommand(time, std::move(data)), Teams(Foundation::Utility::CloneOf(teams)) {}

int32_t EditTeamCommand::GetResultCode(::UserData& userData, const Dict<TeamData>& teams) {
    for (const auto& [teamId, team] : teams) {
        // The cost sum and the list of used bag troops start anew for each team, so the same bag
        // troop may stand in two different teams.
        int32_t cost = 0;
        std::vector<std::string> bagTroops;
        for (const auto& [slot, heroId] : team.Heroes) {
            // Must come before the next line, which dereferences the looked-up hero without a null
            // test.
            if (!HeroCommonConditionChecker::HeroAvailable(userData, heroId)) return HeroNotAvailable;
            const HeroData& hero = *userData.GetHeroDataByGuid(heroId);
            const GdsHero& heroDesign = RequiredRecord(GdsManager::IdHeroDictionary, hero.BaseId);
            // WrapAdd gives the sum defined behaviour on overflow.
            cost = base::WrapAdd(cost, heroDesign.GetTeamCost(hero.AscensionLevel, std::to_string(hero.GrowStar)));
            // Tested after each hero: with a limit of 50 and costs 20, 20 and 15, the third hero
            // brings the sum to 55 and fails before its troop is looked at.
            if (cost > userData.MaxTeamCost) return TeamCostOverLimit;
            // Only an absent entry is an empty place; an empty id (a hero placed without a troop of its element)
            // is a troop the player does not hold.
            auto troopId = team.Troops.find(slot);
            if (troopId == team.Troops.end()) continue;
            if (!HeroCommonConditionChecker::TroopAvailable(userData, troopId->second)) return TroopNotAvailable;
            const TroopData& troop = *userData.GetTroopDataById(troopId->second);
            const GdsTroop& troopDesign = RequiredRecord(GdsManager::IdTroopDictionary, troop.BaseId);
            // Troops with InBag 0 skip both the element rule and the duplicate rule, so several
            // heroes of a team may share one.
            if (troopDesign.InBag == 0) continue;
            if (heroDesign.Element != troopDesign.Element) return TroopElementMismatch;
            if (std::ranges::find(bagTroops, troop.Id) != bagTroops.end()) return TroopTwiceInTeam;
            bagTroops.push_back(troop.Id);
        }
        for (const auto& [slot, itemId] : team.Items)
            if (!ItemCommonConditionChecker::ItemAvailable(userData, itemId)) return ItemNotHeld;
    }
    return 0;
}

nlohmann::ordered_json EditTeamCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["teams"] = Teams;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t EditTeamCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return HeroNotAvailable;
    // Counts the teams sent with this command, not those the player has already stored.
    if (Teams.size() > MaxNormalTeams) return TooManyTeams;
    return GetResultCode(*user, Teams);
}

void EditTeamCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The player's team map is optional and is created on the first save.
    if (!user->Teams) user->Teams.emplace();
    for (const auto& [teamId, team] : Teams) user->Teams->insert_or_assign(teamId, team);
}
