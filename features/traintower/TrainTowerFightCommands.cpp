/*
 * Builds the begin and end requests of a trial tower fight and applies their replies to the user
 * data. The begin command stores the chosen team, enters battle through its base class and takes
 * the lose cost once the reply arrives. The end command sends the floor and the battle log, then
 * Settle compares the replied tower record with the one the user holds to tell a passed floor, a
 * restarted series and an ordinary update apart. The outcome goes into a static settlement that
 * outlives the command, and the rewards are granted last.
 */
#include "features/traintower/TrainTowerFightCommands.h"

#include <charconv>
#include <optional>

#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractCommand.h"
#include "net/records/BattleLog.h"
#include "net/records/TeamData.h"
#include "net/records/TrainTower.h"
#include "player/CommonRewardsGain.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"

std::shared_ptr<TrainTowerFightSettlement> TrainTowerFightEndCommand::FightSettlement;

namespace {

// Floor 0 stands for a record without a stage, so a move from no stage to floor 1 counts as an
// advance in Settle.
int32_t FloorOf(const TrainTower& tower) { return tower.Stage() ? tower.Stage()->StageLevel : 0; }

size_t ProgressSize(const TrainTower& tower) { return tower.StageProgress ? tower.StageProgress->size() : 0; }

// The top image of the battle layout of the tower's floor; empty without a floor or a layout record.
std::string TopImageOf(const TrainTower& tower) {
    if (!tower.Stage()) return {};
    const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, tower.Stage()->BattleViewId);
    return view ? view->BattleTopImg : std::string();
}

// Adds the fight just ended to the series' record.
void AddFight(TrainTower& tower, bool won) {
    if (!tower.StageProgress) tower.StageProgress.emplace();
    // With fights "1" and "2" recorded, the added one gets "3".
    const std::string key = TrainTowerFightEndCommand::NextProgressKey(&*tower.StageProgress);
    (*tower.StageProgress)[key] = won;
}

}  // namespace

TrainTowerFightBeginCommand::TrainTowerFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId)
    : FightBeginCommand(time, std::move(data), WireName), TeamId(std::move(teamId)) {}

void TrainTowerFightBeginCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["team_id"] = TeamId;
}

void TrainTowerFightBeginCommand::BeginLocalChange(::UserData& user) {
    // Indexing needs an engaged optional, so an absent dictionary is created first.
    if (!user.TeamTypeDictionary) user.TeamTypeDictionary.emplace();
    (*user.TeamTypeDictionary)[GdsEnumTeamType::TowerTeam] = TeamId;
    FightBeginCommand::BeginLocalChange(user);
}

// Looks the team up by the id given at construction, the same id the request sends; null when the
// user holds no teams.
std::shared_ptr<TeamData> TrainTowerFightBeginCommand::FightingTeam(const ::UserData& user) const {
    return user.Teams ? TeamCopy(*user.Teams, TeamId) : nullptr;
}

int32_t TrainTowerFightBeginCommand::ApplyReply(::UserData& user, const nlohmann::ordered_json& reply,
                                                CommandChangeInfo& result) {
    auto response = std::make_shared<CommonFightBeginResponseData>();
    auto seed = reply.find("seed");
    response->Seed = seed == reply.end() || seed->is_null() ? -1 : RequireMember<int32_t>(reply, "seed");
    if (const GdsTrainTowerSetting* setting = TrainTowerSettingOf(user); setting && setting->FightLoseCost)
        setting->FightLoseCost->Consume(&user, nullptr, Time);
    result.Set(response);
    return 0;
}

TrainTowerFightEndCommand::TrainTowerFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                                     std::shared_ptr<::BattleLog> log, int32_t level)
    : FightEndCommand(time, std::move(data), WireName, std::move(log)), Level(level) {}

void TrainTowerFightEndCommand::ResetStaticFields() { FightSettlement.reset(); }

std::string TrainTowerFightEndCommand::NextProgressKey(const OrderedMap<std::string, bool>* progress) {
    std::optional<int64_t> largest;
    if (progress)
        for (const auto& [key, won] : *progress) {
            int64_t number = 0;
            const char* end = key.data() + key.size();
            // Text such as "12a" stops before the end and a number too large for 64 bits sets the
            // error, so both are skipped.
            const auto [last, error] = std::from_chars(key.data(), end, number);
            // Only plain decimal text counts: no sign, nothing after the digits.
            if (key.empty() || key.front() == '-' || error != std::errc() || last != end) continue;
            if (!largest || number > *largest) largest = number;
        }
    // Keys compare as numbers, not text: "2", "9" and "10" give "11", where text order would pick
    // "9".
    return std::to_string(largest ? base::WrapAdd<int64_t>(*largest, 1) : 1);
}

void TrainTowerFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["level"] = Level;
    // The log is dereferenced here, so the command must hold one when the request is built.
    parameters["log"] = *Log();
}

std::shared_ptr<::FightSettlement> TrainTowerFightEndCommand::Settle(::UserData& user,
                                                                     const nlohmann::ordered_json& reply) {
    // Everything is read before anything changes.
    const bool won = RequireMember<bool>(reply, "is_win");
    const CommonRewardsGain rewards(reply);
    const std::optional<std::string> wanteds = WantedsText(reply);
    std::shared_ptr<TrainTower> next;
    if (auto it = reply.find("train_tower"); it != reply.end() && !it->is_null())
        next = std::make_shared<TrainTower>(RequireMember<TrainTower>(reply, "train_tower"));
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    // Looked up before the tower record is replaced, so the refund and the series rule work from
    // the user's state before this reply.
    const GdsTrainTowerSetting* setting = TrainTowerSettingOf(user);

    if (won && setting && setting->FightLoseCost) setting->FightLoseCost->ReverseConsume(&user, nullptr);
    if (wanteds) user.UpdateWanted(*wanteds);

    auto settlement = std::make_shared<TrainTowerFightSettlement>();
    // The old record is the default; only the last branch below swaps in the new one.
    settlement->TrainTower = user.TrainTower;
    if (next) {
        const std::shared_ptr<TrainTower> old = user.TrainTower;
        // Floor 4 to 5 lands here even though the recorded fights may also shrink, which is why
        // the floor is compared before the progress sizes.
        if (old && FloorOf(*next) > FloorOf(*old)) {
            settlement->IsNewStage = true;
            settlement->LastStageBattleTopImage = TopImageOf(*old);
            settlement->NewStageBattleTopImage = TopImageOf(*next);
            // The old record is changed in place; the user is given the new one below, so the
            // added fight shows only through holders of the old record.
            if (setting && old->MaxTotalTimes() >= setting->EliteWinRule) AddFight(*old, true);
        } else if (old && ProgressSize(*next) < ProgressSize(*old)) {
            // The series ended lost and the server began it anew.
            AddFight(*old, false);
        } else {
            // Reached when the floor has not risen and no recorded fights vanished, for example 1
            // fight growing to 2, or when the user had no record yet.
            settlement->TrainTower = next;
        }
        user.TrainTower = next;
    }
    // Read before the rewards are gained, so it is the level held before them.
    settlement->OldLevel = user.Level;
    settlement->Level = Level;
    settlement->IsWin = won;
    settlement->FightAward = rewards.YieldResult;
    if (rewards.Equipments) settlement->Equipments = *rewards.Equipments;
    FightSettlement = settlement;
    rewards.GainRewards(user, ChannelType::Free);
    return settlement;
}
