/*
 * Turns the alliance server's war pushes into edits of the loaded war map and a list of team
 * changes for the screens. Both handlers hand out the shared change list first, then look up the
 * map, read the push, and only then edit. Old team state drives the result: snapshots, kills and
 * transitions are worked out from the map before the pushed values overwrite it. The player push
 * ends by recounting both sides from the edited teams.
 */
#include "features/alliancewar/commands/AllianceWarPushCommands.h"

#include <map>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "net/records/AllianceWarPlayerData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;
using Changes = std::vector<TeamStatusChange>;

// The loaded war map; none (logged) while there is none.
std::shared_ptr<AllianceWarSceneData> LoadedMap(const std::shared_ptr<AllianceData>& alliance, std::string_view push) {
    // A null alliance and an alliance without a map both end here as null, so a caller that gets a
    // scene back also knows that Alliance is set.
    std::shared_ptr<AllianceWarSceneData> scene = alliance ? alliance->AllianceWarSceneData : nullptr;
    if (!scene) engine::Log::Warning(std::string(push) + ": no war map is loaded; the push changes nothing");
    return scene;
}

// The player named in the change and the team in the snapshot can differ: when a whole side
// revives, each member's change carries the defender's snapshot.
TeamStatusChange Change(std::string playerId, TeamStatusEnum status, const GvgTeamData& snapshotOf) {
    TeamStatusChange change;
    change.PlayerId = std::move(playerId);
    change.TeamStatus = status;
    change.LastGvgTeamData = snapshotOf.GetLastGvgTeamData();
    return change;
}

// What one reported status means for the screens: the change to show, whether fallen heroes must
// be looked up, and whether the whole team counts as killed.
struct Transition {
    TeamStatusEnum status = TeamStatusEnum::Normal;
    bool killCheck = false;
    bool allKilled = false;
};

// The transition from the team's old status to the reported one.
Transition TransitionOf(int32_t reported, GvgTeamStatusEnum old) {
    // The number is switched on as received, so a status with no enumerator falls to the default
    // and reads as Normal. The old status matters only when Normal is reported; for example
    // Reviving to Normal gives Reviving2NormalByTime, while a reported Targeted gives
    // Normal2Targeted from any old status.
    switch (reported) {
        case static_cast<int32_t>(GvgTeamStatusEnum::Normal):
            switch (old) {
                case GvgTeamStatusEnum::Targeted:
                    return {TeamStatusEnum::Targeted2Normal};
                case GvgTeamStatusEnum::Fighting:
                    // A team that leaves a fight for Normal may still have lost single heroes, so
                    // kills are looked up but allKilled stays false.
                    return {TeamStatusEnum::Fighting2Normal, true};
                case GvgTeamStatusEnum::Reviving:
                    return {TeamStatusEnum::Reviving2NormalByTime};
                default:
                    return {TeamStatusEnum::Normal};
            }
        case static_cast<int32_t>(GvgTeamStatusEnum::Targeted):
            return {TeamStatusEnum::Normal2Targeted};
        case static_cast<int32_t>(GvgTeamStatusEnum::Fighting):
            return {TeamStatusEnum::Targeted2Fighting};
        case static_cast<int32_t>(GvgTeamStatusEnum::Reviving):
            return {TeamStatusEnum::Fighting2Reviving, true, true};
        default:
            return {TeamStatusEnum::Normal};
    }
}

}  // namespace

PushAllianceWarTeamCommand::PushAllianceWarTeamCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                       Json push)
    : AllianceWarAutoCommand(time, std::move(alliance)), PushObject(std::move(push)) {}

void PushAllianceWarTeamCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    auto changes = std::make_shared<Changes>();
    // The list is shared, so entries added further down reach the receiver, and every early return
    // still leaves it a valid empty list.
    changeInfo = CommandChangeInfo(changes);
    const std::shared_ptr<AllianceWarSceneData> scene = LoadedMap(Alliance, WireName);
    if (!scene) return;
    OrderedMap<std::string, ArenaPlayerTeam> teams;
    std::string playerId;
    std::string heroHps;
    record_json::Read(PushObject, "teams", teams);
    record_json::Read(PushObject, "player_id", playerId);
    record_json::Read(PushObject, "hero_hps", heroHps);
    const std::shared_ptr<GvgTeamData> team = scene->GetTargetInfo(playerId);
    auto fresh = teams.find("0");
    if (!team || fresh == teams.end()) {
        engine::Log::Error(std::string(WireName) + ": " +
                           (team ? "the push has no team \"0\"" : "the player \"" + playerId + "\" has no war team") +
                           "; nothing changes");
        return;
    }
    // The snapshot has to be taken before ChangeGvgTeam replaces the heroes, otherwise the change
    // would show the new team as the last one.
    changes->push_back(Change(playerId, TeamStatusEnum::Targeted2Normal, *team));
    scene->ChangeGvgTeam(playerId, fresh->second, std::string_view(), heroHps);
}

PushAllianceWarPlayerCommand::PushAllianceWarPlayerCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                           Json push)
    : AllianceWarAutoCommand(time, std::move(alliance)), PushObject(std::move(push)) {}

void PushAllianceWarPlayerCommand::CheckKillHeroIds(const GvgTeamData& team,
                                                    const std::optional<std::vector<int32_t>>& hp,
                                                    std::vector<std::string>& kills) {
    // Works on the HP the team still holds, so it must run before the new HP is applied. With
    // heroes A at 300 and B at 0 in slots 0 and 1, and both at 0 in the new list, only A is
    // appended, because B had fallen earlier.
    for (int slot = 0; slot <= 4; ++slot) {
        const std::string key = std::to_string(slot);
        auto held = team.TeamData->Heroes.find(key);
        // An empty slot, or a hero id without hero data, is passed over.
        if (held == team.TeamData->Heroes.end() || !team.HeroDataDic.contains(held->second)) continue;
        const std::string& hero = held->second;
        auto before = team.HeroHpDict.find(hero);
        if (before == team.HeroHpDict.end() || before->second == 0) continue;
        if (HeroHpAt(hp, key) == 0) kills.push_back(hero);
    }
}

void PushAllianceWarPlayerCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    auto changes = std::make_shared<Changes>();
    changeInfo = CommandChangeInfo(changes);
    const std::shared_ptr<AllianceWarSceneData> scene = LoadedMap(Alliance, WireName);
    if (!scene) return;
    std::optional<AllianceWarPlayerData> defender;
    std::map<std::string, int32_t, std::less<>> energies;
    std::map<std::string, int32_t, std::less<>> scores;
    std::optional<GvgBattleMessage> record;
    bool aced = false;
    record_json::Read(PushObject, "defense_player", defender);
    record_json::Read(PushObject, "energy_change", energies);
    record_json::Read(PushObject, "score_change", scores);
    record_json::Read(PushObject, "record", record);
    record_json::Read(PushObject, "is_aced", aced);

    // The team is null both when the push names no defender and when the defender is not on the
    // map; only the second case is logged.
    const std::shared_ptr<GvgTeamData> team = defender ? scene->GetTargetInfo(defender->Id) : nullptr;
    if (defender && !team)
        engine::Log::Error(std::string(WireName) + ": the defender \"" + defender->Id +
                           "\" has no war team on the map; its change is skipped");
    if (team) {
        // The test for an empty TargetId keeps a team that nobody targets from matching an empty
        // UserId.
        const bool mine = !team->TargetId.empty() && team->TargetId == UserId;
        const std::optional<std::vector<int32_t>> hp = ReadHeroHpList(defender->HeroHp, WireName);
        std::vector<std::string> kills;
        if (aced) {
            // The defender's whole side revives at once, in list order; each change shows the defender as it
            // stands at that moment.
            CheckKillHeroIds(*team, hp, kills);
            // The side is found by looking the defender up in the own group; if it is not there,
            // the enemy group is the one that revives.
            const bool own = scene->GvgGroupDataSelf->GvgTeamDataDic().contains(team->PlayerId);
            const GvgGroupData& side = own ? *scene->GvgGroupDataSelf : *scene->GvgGroupDataTarget;
            for (const std::shared_ptr<GvgTeamData>& member : side.GvgTeamDataList) {
                const bool isDefender = member == team;
                TeamStatusChange change = Change(
                    member->PlayerId,
                    isDefender ? TeamStatusEnum::Fighting2Reviving2Normal : TeamStatusEnum::Reviving2NormalByAllKilled,
                    *team);
                // Every member's change gets a copy of the defender's kills, but only the
                // defender's own entry can be marked IsMyself or AllKilled.
                change.KillHeroIds = kills;
                change.IsMyself = mine && isDefender;
                change.AllKilled = isDefender;
                changes->push_back(std::move(change));
                member->Revive();
            }
        } else {
            // The transition and the kills both compare the push with the team's old state, so
            // they come before SetGvgTeamData stores the reported one.
            const Transition transition = TransitionOf(defender->Status, team->GvgTeamStatusEnum);
            if (transition.killCheck) CheckKillHeroIds(*team, hp, kills);
            TeamStatusChange change = Change(defender->Id, transition.status, *team);
            change.KillHeroIds = std::move(kills);
            change.IsMyself = mine;
            change.AllKilled = transition.allKilled;
            changes->push_back(std::move(change));
            scene->SetGvgTeamData(*defender);
        }
    }
    if (!energies.empty()) scene->SetChangeEnergy(energies);
    if (!scores.empty()) scene->SetChangeScore(scores);
    if (record) scene->AddGvgBattleMessage(*record);
    // The recount comes last, so that it sees the teams after every edit above. Alliance needs no
    // null check here, since a scene was found through it.
    if (Alliance->AllianceWarInfo)
        Alliance->AllianceWarInfo->CorrectAllianceData(scene->GvgGroupDataSelf->GvgTeamDataList,
                                                       scene->GvgGroupDataTarget->GvgTeamDataList);
}
