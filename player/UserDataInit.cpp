// The initialisation of a freshly loaded player state, and the inbox start that follows it.

#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

void StorePackageName(UserData& user, std::string_view packageName) {
    user.PackageName = std::string(packageName);
    user.UpgradingBuildingCount = 0;
}

// Each building's own initialisation, and the count of those being upgraded.
void InitEachBuilding(UserData& user, std::string_view) { user.InitBuildings(); }

void ApplyLevelBuffs(UserData& user, std::string_view) { user.ApplyLevelUpgradeBuffEffect(0, user.Level); }

void IndexWornEquipments(UserData& user, std::string_view) { user.InitEquipments(); }

void RefreshHeroPowers(UserData& user, std::string_view) {
    if (!user.HeroDictionary) return;
    std::vector<std::string> ids;
    ids.reserve(user.HeroDictionary->size());
    for (const auto& [id, hero] : *user.HeroDictionary) ids.push_back(id);
    for (const std::string& id : ids) user.RefreshHeroPowerWithEquipment(id);
}

void RefreshTroopPowers(UserData& user, std::string_view) {
    if (!user.TroopDictionary) return;
    for (const auto& [id, troop] : *user.TroopDictionary)
        if (troop) troop->RefreshPower();
}

void UpdateEnergyTimes(UserData& user, std::string_view) { user.UpdateEnergyTime(0); }

// The command of a wire name from the catalogue's typed builders; null (and a logged error) when no feature
// registered one.
template <class... Args>
std::shared_ptr<AbstractCommand> BuildCommand(std::string_view name, Args... args) {
    std::shared_ptr<AbstractCommand> command = CommandCatalogue::Create<Args...>(name, std::move(args)...);
    if (!command) engine::Log::Error("No command builder for \"" + std::string(name) + "\"");
    return command;
}

}  // namespace

const std::vector<UserData::InitStep>& UserData::InitSteps() {
    // The order binds: the buildings' upgrade buffs and the level buffs build the maxima that the energy timers
    // compare with, and the worn pieces' index must stand before the hero powers count them. Still to come at
    // their places: the passes (after the level buffs); the arena records, toad, tasks, one-time and cycle
    // packages (after the troop powers); the season events, choice packages, challenge battle, ranked arena,
    // tournament, co-op choice, quest sets, daily quest sets and the alliance war (after the energy times).
    // clang-format off
    static const std::vector<InitStep> steps = {
        {"PackageName", &StorePackageName},
        {"InitBuildings", &InitEachBuilding},
        {"ApplyLevelUpgradeBuffEffect", &ApplyLevelBuffs},
        {"InitEquipments", &IndexWornEquipments},
        {"RefreshHeroPowerWithEquipment", &RefreshHeroPowers},
        {"RefreshTroopPower", &RefreshTroopPowers},
        {"UpdateEnergyTime", &UpdateEnergyTimes},
    };
    // clang-format on
    return steps;
}

void UserData::Init(std::string_view packageName) {
    for (const InitStep& step : InitSteps()) step.Run(*this, packageName);
}

void UserData::InitInbox(int64_t time) {
    ExecuteInboxCommand(time);
    OpenYieldMails(time);
}

void UserData::ExecuteInboxCommand(int64_t time) {
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    if (auto command = BuildCommand<int64_t, std::shared_ptr<Data>>("get_mail", time, self)) command->Execute();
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
    if (auto command = BuildCommand<int64_t, std::shared_ptr<Data>, std::vector<std::string>>("send_yield_mail", time,
                                                                                              self, std::move(due)))
        command->Execute();
}
