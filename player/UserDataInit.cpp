// The initialisation of a freshly loaded player state, and the inbox start that follows it.

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

void StorePackageName(UserData& user, std::string_view packageName) {
    user.PackageName = std::string(packageName);
    user.UpgradingBuildingCount = 0;
}

// Each building's own initialisation, and the count of those being upgraded.
void InitEachBuilding(UserData& user, std::string_view) { user.InitBuildings(); }

void ApplyLevelBuffs(UserData& user, std::string_view) { user.ApplyLevelUpgradeBuffEffect(0, user.Level); }

// Takes out of the map every instance whose design record the tables lack, with one error line each: the
// server still holds it, and an equipment piece or troop without its record fails every later step and screen
// that reaches it. The rest of the state loads as usual. (A hero of unknown design needs no such care: its
// power reads its record where there is one and stays 0 otherwise.)
template <class Map, class Design>
void DropUnknownDesigns(Map& instances, const Design& table, const char* kind) {
    if (!instances) return;
    for (auto it = instances->begin(); it != instances->end();) {
        const auto& instance = it->second;
        if (!instance || OptionalRecord(table, instance->BaseId)) {
            ++it;
            continue;
        }
        engine::Log::Error("The player's " + std::string(kind) + " \"" + it->first + "\" has the design id \"" +
                           instance->BaseId + "\", which the tables lack; it is left out of the player state");
        it = instances->erase(it);
    }
}

void IndexWornEquipments(UserData& user, std::string_view) {
    DropUnknownDesigns(user.Equipments, GdsManager::IdEquipmentDictionary, "equipment piece");
    user.InitEquipments();
}

void RefreshHeroPowers(UserData& user, std::string_view) {
    if (!user.HeroDictionary) return;
    std::vector<std::string> ids;
    ids.reserve(user.HeroDictionary->size());
    for (const auto& [id, hero] : *user.HeroDictionary) ids.push_back(id);
    for (const std::string& id : ids) user.RefreshHeroPowerWithEquipment(id);
}

void RefreshTroopPowers(UserData& user, std::string_view) {
    DropUnknownDesigns(user.TroopDictionary, GdsManager::IdTroopDictionary, "troop");
    if (!user.TroopDictionary) return;
    for (const auto& [id, troop] : *user.TroopDictionary)
        if (troop) troop->RefreshPower();
}

void BuildTaskLists(UserData& user, std::string_view) { user.InitTaskData(); }

// The arena records grouped by arena; the challenge battle's stage statuses; the ranked arena's and the
// tournament's records and season windows at the server time (the tournament's begin command is armed only
// for a season not yet begun).
void GroupArenaRecords(UserData& user, std::string_view) { user.InitArenaRecords(); }
void RefreshChallengeBattleStages(UserData& user, std::string_view) { user.RefreshChallengeBattleStatus(); }
void RefreshRankArena(UserData& user, std::string_view) { user.RefreshRankArenaData(); }
void RefreshTournament(UserData& user, std::string_view) { user.RefreshTournamentData(false); }

// The offers held at load: which one-time and choice packages count as gone until the next load, and the
// cycle packages without a design record dropped.
void InitOneTimePackages(UserData& user, std::string_view) { user.InitOneTimePackage(); }
void DropUnknownCyclePackages(UserData& user, std::string_view) { user.InitCyclePackages(); }
void InitChoicePackages(UserData& user, std::string_view) { user.InitChoicePackage(); }

void UpdateEnergyTimes(UserData& user, std::string_view) { user.UpdateEnergyTime(0); }

// The passes (a record for each design pass, the running ones' bonus) and the toad package's status.
void InitPasses(UserData& user, std::string_view) { user.InitPass(); }
void InitToadStatus(UserData& user, std::string_view) { user.InitToad(); }
// The co-op ids of the player's area, which the automatic energy producer reads, and the special teams' keys.
void ChooseGve(UserData& user, std::string_view) { user.InitGve(); }
void SetGvgTeamIds(UserData& user, std::string_view) { user.InitGvgData(); }
// The season events open at the player's clock; the trial of legends and the daily quest set in force.
void InitSeasonEvents(UserData& user, std::string_view) { user.InitSeasonEvent(); }
void InitQuestSets(UserData& user, std::string_view) { user.InitQuestSetData(); }
void InitDailyQuestSets(UserData& user, std::string_view) { user.InitQuestSetDailyData(); }

}  // namespace

const std::vector<UserData::InitStep>& UserData::InitSteps() {
    // The order binds: the buildings' upgrade buffs and the level buffs build the maxima that the energy timers
    // compare with, and the worn pieces' index must stand before the hero powers count them.
    // clang-format off
    static const std::vector<InitStep> steps = {
        {"PackageName", &StorePackageName},
        {"InitBuildings", &InitEachBuilding},
        {"ApplyLevelUpgradeBuffEffect", &ApplyLevelBuffs},
        {"InitPass", &InitPasses},
        {"InitEquipments", &IndexWornEquipments},
        {"RefreshHeroPowerWithEquipment", &RefreshHeroPowers},
        {"RefreshTroopPower", &RefreshTroopPowers},
        {"InitArenaRecords", &GroupArenaRecords},
        {"InitToad", &InitToadStatus},
        {"InitTaskData", &BuildTaskLists},
        {"InitOneTimePackage", &InitOneTimePackages},
        {"InitCyclePackages", &DropUnknownCyclePackages},
        {"UpdateEnergyTime", &UpdateEnergyTimes},
        {"InitSeasonEvent", &InitSeasonEvents},
        {"InitChoicePackage", &InitChoicePackages},
        {"RefreshChallengeBattleStatus", &RefreshChallengeBattleStages},
        {"RefreshRankArenaData", &RefreshRankArena},
        {"RefreshTournamentData", &RefreshTournament},
        {"InitGve", &ChooseGve},
        {"InitQuestSetData", &InitQuestSets},
        {"InitQuestSetDailyData", &InitDailyQuestSets},
        {"InitGvgData", &SetGvgTeamIds},
    };
    // clang-format on
    return steps;
}

void UserData::Init(std::string_view packageName) {
    // A state that cannot be initialised whole must not enter the game: the first step that fails ends Init
    // with an error naming the step and what it met. The equipment, hero and troop steps instead leave out an
    // instance of unknown design and go on.
    for (const InitStep& step : InitSteps()) {
        try {
            step.Run(*this, packageName);
        } catch (const std::exception& e) {
            throw std::runtime_error("the player-state step \"" + std::string(step.Name) + "\" failed: " + e.what());
        }
    }
}

void UserData::InitInbox(int64_t time) {
    ExecuteInboxCommand(time);
    OpenYieldMails(time);
}

void UserData::ExecuteInboxCommand(int64_t time) {
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>("get_mail", time, self);
}

void UserData::OpenYieldMails(int64_t time) {
    std::vector<std::string> due;
    for (const auto& [id, mail] : GdsManager::IdYieldMailDictionary) {
        if (!mail) continue;
        if (SentYieldMails && SentYieldMails->contains(mail->Id)) continue;
        if (mail->Requirements && mail->Requirements->Check(this, nullptr) != 0) continue;
        if (time < mail->StartTime) continue;
        if (mail->Duration != 0 && base::WrapAdd(mail->StartTime, int64_t{mail->Duration}) < time) continue;
        if (mail->Protected && IsInPeriodBySecondPlan(time)) continue;
        due.push_back(mail->Id);
    }
    if (due.empty()) return;
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::vector<std::string>>("send_yield_mail", time, self,
                                                                                   std::move(due));
}
