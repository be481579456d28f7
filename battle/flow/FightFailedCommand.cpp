/*
 * Reports a failed fight and settles it on the client from the battle log it was built with, since
 * the reply carries only corrections to the player state. The constructor limits the fight types,
 * so that Settle can switch on the log's type. ResponseProcess reads the reply, applies bounty
 * orders and energy, calls Settle, replaces the tower, and then updates the streaks and raises the
 * success event. That order matters, because Settle reads player state which the later steps
 * change.
 */
#include "battle/flow/FightFailedCommand.h"

#include <array>
#include <utility>

#include "base/Exceptions.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/StageModes.h"
#include "battle/model/fight/FightType.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "net/records/TrainTower.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The energies a failed fight can give back, by the reply's "recover_energy_attr".
constexpr std::array<std::pair<std::string_view, EnergyEnum>, 4> RecoverableEnergies{{
    {"titan_energy", EnergyEnum::Titan},
    {"world_energy", EnergyEnum::World},
    {"arena_energy", EnergyEnum::Arena},
    {"challenge_battle_energy", EnergyEnum::ChallengeBattle},
}};

// The mode of the log's mode record; none when the table lacks it.
std::optional<GdsEnumStageMode> LogMode(const BattleLog& log) {
    const GdsStageModesData* mode = OptionalRecord(GdsManager::IdStageModesDataDictionary, log.ModesDataId);
    if (!mode) return std::nullopt;
    return mode->ModeName;
}

// Fills the fields shared by the kinds that show a result. OldLevel is the player's level when the
// reply is processed, not when the fight began.
template <class Settlement>
std::shared_ptr<Settlement> Made(const UserData& user, const BattleLog& log) {
    auto settlement = std::make_shared<Settlement>();
    settlement->OldLevel = user.Level;
    settlement->IsWin = log.IsWin;
    return settlement;
}

}  // namespace

FightFailedCommand::FightFailedCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> log)
    : AbstractUserCommand(time, std::move(data)), _log(std::move(log)) {
    if (!_log) throw ArgumentException("A failed fight needs its battle log.", "log");
    const int32_t type = _log->FightType;
    // The range test relies on the enumerators running in numeric order from None to DailyQuest; a
    // type added after DailyQuest is refused until the bound moves. None itself passes and ends in
    // Settle's default case.
    if (type < static_cast<int32_t>(FightType::None) || type > static_cast<int32_t>(FightType::DailyQuest) ||
        type == static_cast<int32_t>(FightType::Loot))
        throw ArgumentException("No failed fight of the fight type " + std::to_string(type) + ".", "log");
}

nlohmann::ordered_json FightFailedCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // The JSON type keeps insertion order, so "log" follows the common parameters.
    parameters["log"] = *_log;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void FightFailedCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    CommonData::InBattle = false;
}

// Builds the settlement that fits the log's fight type. Call it once for each reply, before the
// player's tower is replaced: it reads the current tower and challenge battle, and the quest case
// also acts on the player's tavern team.
std::shared_ptr<FightSettlement> FightFailedCommand::Settle(::UserData& user) const {
    const BattleLog& log = *_log;
    switch (static_cast<FightType>(log.FightType)) {
        case FightType::Pve:
        case FightType::Romance: {
            std::shared_ptr<FightSettlement> settlement;
            if (log.FightType == static_cast<int32_t>(FightType::Pve))
                settlement = Made<StageFightSettlement>(user, log);
            else
                settlement = Made<RomanceFightSettlement>(user, log);
            settlement->StageId = log.StageId;
            // SelectModeIndex stays 0 here, so caching the log's mode keeps StageMode() from
            // resolving to the stage's first mode. When the table lacks the log's mode, that
            // lookup is what remains.
            if (auto mode = LogMode(log)) settlement->SetStageMode(*mode);
            return settlement;
        }
        case FightType::Quest: {
            auto settlement = Made<QuestFightSettlement>(user, log);
            settlement->QuestSetId = log.QuestSetId;
            settlement->ProvinceIndex = 0;
            settlement->QuestMode = static_cast<QuestProvinceEnum>(log.QuestProvinceEnum);
            settlement->StageId = log.StageId;
            // Made for its effect, not for a value, and keyed by the same quest set and mode as
            // the settlement.
            ClearTavernTeam(user, log.QuestSetId, settlement->QuestMode);
            return settlement;
        }
        case FightType::ChallengeEvent: {
            auto settlement = Made<ChallengeEventFightSettlement>(user, log);
            settlement->ChallengeEventId = log.ChallengeEventId;
            settlement->StageId = log.StageId;
            return settlement;
        }
        case FightType::ChallengeBattle: {
            auto settlement = Made<ChallengeBattleFightSettlement>(user, log);
            settlement->ChallengeBattleLevel = user.ChallengeBattleLevel;
            const ChallengeBattleStage* stage = user.ChallengeBattle && user.ChallengeBattle->Stages
                                                    ? FindEntry(*user.ChallengeBattle->Stages, log.StageId)
                                                    : nullptr;
            // Without a challenge battle, a stage map or an entry for the fought stage, the level
            // is 0.
            settlement->StageLevel = stage ? stage->StageLevel : 0;
            return settlement;
        }
        case FightType::TrainTower: {
            auto settlement = Made<TrainTowerFightSettlement>(user, log);
            // Reads the tower the player still holds, because ResponseProcess installs the reply's
            // tower only afterwards. No tower or no current stage gives 0.
            settlement->Level = user.TrainTower && user.TrainTower->Stage() ? user.TrainTower->Stage()->StageLevel : 0;
            return settlement;
        }
        case FightType::SpQuest: {
            auto settlement = Made<SpQuestFightSettlement>(user, log);
            settlement->SpQuestSetId = log.SpQuestSetId;
            settlement->QuestMode = static_cast<QuestProvinceEnum>(log.QuestProvinceEnum);
            settlement->StageId = log.StageId;
            return settlement;
        }
        case FightType::DailyQuest: {
            auto settlement = Made<DailyQuestFightSettlement>(user, log);
            // The log has no separate field for this: QuestSetId holds the daily quest set here
            // and the ordinary quest set in the Quest case.
            settlement->DailyQuestId = log.QuestSetId;
            settlement->StageId = log.StageId;
            return settlement;
        }
        // This kind and the next two skip Made, so OldLevel stays 0 and IsWin false whatever the
        // log says.
        case FightType::RankingArena:
            return std::make_shared<RankingArenaFightSettlement>();
        case FightType::Gve:
            return std::make_shared<GveFightSettlement>();
        case FightType::EventTower:
            return std::make_shared<EventTowerFightSettlement>();
        // The object is a plain FightSettlement, so a listener's cast to a mode's own kind gives
        // null even though FightType names that mode.
        default:
            // The modes with their own end commands, reported here all the same: nothing but the kind.
            return std::make_shared<FightSettlement>(static_cast<FightType>(log.FightType));
    }
}

void FightFailedCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    static const Json empty = Json::object();
    const Json& body = reply ? *reply : empty;
    // Everything is read before anything changes: a member that does not read throws, and the base reports it.
    const auto attr = ReadMember<std::string>(body, "recover_energy_attr");
    const auto energy = ReadMember<int32_t>(body, "recover_energy");
    const auto energyTime = ReadMember<int64_t>(body, "recover_energy_time");
    const std::string wanteds = MemberText(body, "wanteds");
    std::shared_ptr<::TrainTower> trainTower;
    // The member is read for tower fights only; for other types trainTower stays null and the
    // player's tower is left alone.
    if (static_cast<FightType>(_log->FightType) == FightType::TrainTower)
        trainTower = ReadMember<std::shared_ptr<::TrainTower>>(body, "train_tower");
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!wanteds.empty()) user->UpdateWantedReplace(wanteds);

    // The names are distinct, so at most one entry matches. With "arena_energy" only the Arena
    // kind is restored; a name outside the table restores nothing, and the energy and time values
    // go unused.
    for (const auto& [name, kind] : RecoverableEnergies)
        if (attr == name) user->RecoverEnergyData(kind, energy, energyTime);
    std::shared_ptr<FightSettlement> settlement = Settle(*user);
    if (trainTower) user->TrainTower = std::move(trainTower);
    user->UpdateFightData(*settlement);
    // Raised last, so listeners find the bounty orders, energy, tower and streaks already updated.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(settlement));
}
