/*
 * Ends a stage fight for six fight types, sending the fight info with its log and booking the
 * result on the player. Five of the types get rewards and progress at once in the local change; a
 * challenge event waits for the reply, which brings its scores. The constructor ties the log's
 * fight type to the class of the info, and the later casts depend on that. The local change has to
 * run before the reply is processed, because it leaves the settlement in a static field that
 * ResponseProcess reads and publishes.
 */
#include "battle/flow/PveDropCommand.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/flow/FightCommand.h"
#include "battle/flow/FightInfo.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/PvePassLatestStageCommand.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "net/records/RecordJson.h"
#include "net/records/StageEnemyInfo.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

std::shared_ptr<FightSettlement> PveDropCommand::FightSettlement;

namespace {

using Json = nlohmann::ordered_json;
using Instances = FightInfo::Instances;

// A first record: cleared once, the stars in the mode and one fight.
Stage NewStageRecord(const std::string& id, const std::string& mode, int32_t stars) {
    Stage record;
    record.Id = id;
    record.Defaulted = StageStateEnum::NormalDefeated;
    record.Stars = Dict<int32_t>{};
    record.Stars->insert_or_assign(mode, stars);
    record.FightTimes = Dict<int32_t>{};
    record.FightTimes->insert_or_assign(mode, 1);
    return record;
}

// The record of a won fight in mode M with the stars S: an existing record or-s S into M (a new mode entry
// makes the stage AllDefeated) and counts the fight; a new one is NormalDefeated with S and one fight.
Stage WonStageRecord(const Stage* existing, const std::string& id, const std::string& mode, int32_t stars) {
    if (!existing) return NewStageRecord(id, mode, stars);
    // Works on a clone, because existing points into the player's own map; nothing changes there
    // until the caller stores the result.
    Stage record = existing->Clone();
    // A missing map is made empty, so the lookup below misses and the stage becomes AllDefeated,
    // as with any other new mode.
    if (!record.Stars) record.Stars.emplace();
    // Stars are bit flags, not a count: holding 1 (001) and winning with 4 (100) gives 5 (101),
    // and winning with 4 again leaves 5. A weaker rerun therefore takes nothing away.
    if (int32_t* held = FindEntry(*record.Stars, mode)) {
        *held |= stars;
    } else {
        record.Stars->insert_or_assign(mode, stars);
        record.Defaulted = StageStateEnum::AllDefeated;
    }
    if (!record.FightTimes) record.FightTimes.emplace();
    const int32_t* times = FindEntry(*record.FightTimes, mode);
    // A mode without a count starts from 0, so its first counted fight gives 1.
    record.FightTimes->insert_or_assign(mode, base::WrapAdd(times ? *times : 0, 1));
    return record;
}

// The first record of a quest or daily stage: cleared, no stars, one fight.
Stage FirstQuestRecord(const std::string& id, const std::string& mode) { return NewStageRecord(id, mode, 0); }

// A missing key gives an empty string, while a value that is there but does not read raises an
// error, which FromRequest catches.
std::string Text(const Json& object, const char* key) {
    std::string value;
    auto it = object.find(key);
    if (it != object.end()) record_json::AtPath(key, [&] { record_json::ReadChecked(*it, value); });
    return value;
}

// The kind of info each fight type ends with.
bool InfoMatches(::FightType type, const FightInfo& info) {
    // A pass here is what allows the static_casts on the info further down. Fight types without a
    // case are refused, so a new type needs a case here as well as in FromRequest, the local
    // change and ApplyProgress.
    switch (type) {
        case ::FightType::Pve:
            return dynamic_cast<const StageFightInfo*>(&info) != nullptr;
        case ::FightType::Romance:
            return dynamic_cast<const RomanceFightInfo*>(&info) != nullptr;
        case ::FightType::Quest:
            return dynamic_cast<const QuestFightInfo*>(&info) != nullptr;
        case ::FightType::DailyQuest:
            return dynamic_cast<const DailyQuestFightInfo*>(&info) != nullptr;
        case ::FightType::SpQuest:
            return dynamic_cast<const SpQuestFightInfo*>(&info) != nullptr;
        case ::FightType::ChallengeEvent:
            return dynamic_cast<const ChallengeEventFightInfo*>(&info) != nullptr;
        default:
            return false;
    }
}
}  // namespace

PveDropCommand::PveDropCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::FightInfo> fightInfo)
    : AbstractUserCommand(time, std::move(data)), _fightInfo(std::move(fightInfo)) {
    // The log has to be there before its fight type can be read on the lines below.
    if (!_fightInfo || !_fightInfo->BattleLog)
        throw ArgumentException("A stage fight end needs a fight info with a log.", "fightInfo");
    // The log holds the type as a plain number; one that matches no case ends in the default of
    // InfoMatches and is refused.
    _fightType = static_cast<::FightType>(_fightInfo->BattleLog->FightType);
    if (!InfoMatches(_fightType, *_fightInfo))
        throw ArgumentException(
            "No stage fight end for the fight type " + std::to_string(_fightInfo->BattleLog->FightType) + ".",
            "fightInfo");
}

void PveDropCommand::ResetStaticFields() { FightSettlement.reset(); }

std::shared_ptr<PveDropCommand> PveDropCommand::FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                            const nlohmann::ordered_json& parameters) {
    // The log comes first because its fight type decides which info class is rebuilt. The result
    // is null when the log does not read, when its type has no case or when another member fails
    // to read.
    auto log = FightEndCommand::StashedLog(parameters);
    if (!log) return nullptr;
    try {
        std::string award = Text(parameters, "yield_result");
        std::string extra = Text(parameters, "province_yield");
        auto heroes = ReadMember<Instances>(parameters, "heroes");
        auto troops = ReadMember<Instances>(parameters, "troops");
        auto equipments = ReadMember<Instances>(parameters, "equipments");
        std::string stageId = Text(parameters, "stage_id");
        const auto modeIndex = ReadMember<int32_t>(parameters, "modes_index");
        std::shared_ptr<FightInfo> info;
        // The type has no key of its own in the request. That matters for "quest_set_id", which
        // quest and daily quest fights both use: only the log tells them apart.
        switch (static_cast<::FightType>(log->FightType)) {
            case ::FightType::Pve:
                info =
                    std::make_shared<StageFightInfo>(log, award, extra, heroes, troops, equipments, stageId, modeIndex);
                break;
            case ::FightType::Quest:
                info = std::make_shared<QuestFightInfo>(log, award, extra, heroes, troops, equipments, stageId,
                                                        modeIndex, Text(parameters, "quest_set_id"),
                                                        ReadMember<int32_t>(parameters, "quest_index"),
                                                        ReadMember<QuestProvinceEnum>(parameters, "quest_mode"));
                break;
            case ::FightType::ChallengeEvent:
                info = std::make_shared<ChallengeEventFightInfo>(log, award, extra, heroes, troops, equipments, stageId,
                                                                 modeIndex, Text(parameters, "challenge_event_id"));
                break;
            case ::FightType::Romance:
                info = std::make_shared<RomanceFightInfo>(log, award, extra, heroes, troops, equipments, stageId,
                                                          modeIndex, Text(parameters, "romance_id"));
                break;
            case ::FightType::DailyQuest:
                info = std::make_shared<DailyQuestFightInfo>(log, award, extra, heroes, troops, equipments, stageId,
                                                             modeIndex, Text(parameters, "quest_set_id"));
                break;
            case ::FightType::SpQuest:
                // Rebuilt like the others, so a win stashed before a crash is not lost.
                info = std::make_shared<SpQuestFightInfo>(log, award, extra, heroes, troops, equipments, stageId,
                                                          modeIndex, Text(parameters, "sp_quest_set_id"));
                break;
            default:
                return nullptr;
        }
        return std::make_shared<PveDropCommand>(time, std::move(data), std::move(info));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("A stashed \"stage_fight\" does not read: ") + e.what());
        return nullptr;
    }
}

nlohmann::ordered_json PveDropCommand::RequestData() const {
    const FightInfo& info = *_fightInfo;
    // Keys written here must match those FromRequest reads, or a stashed fight cannot be rebuilt.
    Json parameters = GetCommonRequestParam();
    parameters["log"] = *info.BattleLog;
    parameters["yield_result"] = info.AwardStr;
    parameters["province_yield"] = info.EspeciallyRewardStr;
    parameters["heroes"] = info.Heroes;
    parameters["troops"] = info.Troops;
    parameters["equipments"] = info.Equipments;
    parameters["modes_index"] = info.SelectModeIndex;
    parameters["stage_id"] = info.StageId;
    // Adds the ids that belong to the info's class. A plain stage fight matches none of these and
    // sends no extra id.
    if (const auto* quest = dynamic_cast<const QuestFightInfo*>(&info)) {
        parameters["quest_set_id"] = quest->QuestSetId;
        parameters["quest_index"] = quest->QuestIndex;
        parameters["quest_mode"] = static_cast<int32_t>(quest->QuestMode);
    } else if (const auto* event = dynamic_cast<const ChallengeEventFightInfo*>(&info)) {
        parameters["challenge_event_id"] = event->ChallengeEventId;
    } else if (const auto* romance = dynamic_cast<const RomanceFightInfo*>(&info)) {
        parameters["romance_id"] = romance->RomanceId;
    } else if (const auto* sp = dynamic_cast<const SpQuestFightInfo*>(&info)) {
        parameters["sp_quest_set_id"] = sp->SpQuestSetId;
    } else if (const auto* daily = dynamic_cast<const DailyQuestFightInfo*>(&info)) {
        parameters["quest_set_id"] = daily->DailyQuestSetId;
    }
    return Json::array({std::string(WireName), std::move(parameters)});
}

int32_t PveDropCommand::GetResultCode() {
    const auto* event = dynamic_cast<const ChallengeEventFightInfo*>(_fightInfo.get());
    // Challenge events are the only fights that can be refused here; the others answer 0.
    if (!event) return 0;
    const std::shared_ptr<::UserData> user = UserData();
    const PlayerChallengeEvent* record =
        user && user->ChallengeEvents ? FindEntry(*user->ChallengeEvents, event->ChallengeEventId) : nullptr;
    if (!record) return NoChallengeEventCode;
    // The end time itself still counts: with ViewEndTime 1000, a fight at 1000 passes and one at
    // 1001 is refused.
    if (record->ViewEndTime < Time) return ChallengeEventViewEndedCode;
    return 0;
}

// The extra reward is a parameter because its source differs: the local change passes the one in
// the fight info, a challenge event the one from its reply. The main award comes from the info in
// both cases.
void PveDropCommand::GainFightRewards(::UserData& user, const std::shared_ptr<YieldResult>& extraReward) const {
    const FightInfo& info = *_fightInfo;
    CommonRewardsGain(info.Award, info.Heroes, info.Troops, info.Equipments).GainRewards(user, ChannelType::Free);
    if (extraReward && !extraReward->IsEmpty()) extraReward->Gain(&user, ChannelType::Free, nullptr, 0);
}

void PveDropCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // Done before the player check, so the battle state ends even when there is no player data.
    CommonData::InBattle = false;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const FightInfo& info = *_fightInfo;
    const BattleLog& log = *info.BattleLog;
    // Fills the fields the settlement types share and returns the concrete type, so each case can
    // go on to set its own. It runs before the rewards are gained, which makes OldLevel the level
    // held before them.
    auto fill = [&](auto settlement) {
        settlement->OldLevel = user->Level;
        settlement->FightAward = info.Award;
        settlement->StageId = info.StageId;
        settlement->SelectModeIndex = info.SelectModeIndex;
        settlement->IsWin = log.IsWin;
        settlement->IsFirst = true;
        return settlement;
    };
    std::shared_ptr<::FightSettlement> settlement;
    switch (_fightType) {
        case ::FightType::Pve: {
            auto made = fill(std::make_shared<StageFightSettlement>());
            // Has to be looked up before ApplyProgress stores this fight's record; afterwards a
            // first clear would look like a repeat. The same holds for the romance case. The
            // remaining types that use fill keep the true it sets.
            made->IsFirst = !FindStageRecord(user->Stages, info.StageId);
            settlement = made;
            break;
        }
        case ::FightType::Quest: {
            const auto& quest = static_cast<const QuestFightInfo&>(info);
            auto made = fill(std::make_shared<QuestFightSettlement>());
            made->QuestSetId = quest.QuestSetId;
            made->ProvinceIndex = quest.QuestIndex;
            made->QuestMode = quest.QuestMode;
            settlement = made;
            break;
        }
        case ::FightType::Romance: {
            auto made = fill(std::make_shared<RomanceFightSettlement>());
            made->RomanceId = static_cast<const RomanceFightInfo&>(info).RomanceId;
            made->IsFirst = !FindStageRecord(user->HistoryStages, info.StageId);
            settlement = made;
            break;
        }
        case ::FightType::SpQuest: {
            auto made = fill(std::make_shared<SpQuestFightSettlement>());
            made->SpQuestSetId = static_cast<const SpQuestFightInfo&>(info).SpQuestSetId;
            settlement = made;
            break;
        }
        case ::FightType::DailyQuest: {
            auto made = fill(std::make_shared<DailyQuestFightSettlement>());
            made->DailyQuestId = static_cast<const DailyQuestFightInfo&>(info).DailyQuestSetId;
            settlement = made;
            break;
        }
        default:
            // Left without fight data; ChallengeEventReply replaces it with a filled one.
            settlement = std::make_shared<ChallengeEventFightSettlement>();
            break;
    }
    // Kept in the static field so that ResponseProcess can find it when the reply comes.
    FightSettlement = settlement;
    if (_fightType != ::FightType::ChallengeEvent) {
        // Bounty orders count the fight's enemies; a log whose waves do not read loses only that progress.
        try {
            const ::StageEnemyInfo enemies(Json::parse(log.GenerateEnemies));
            if (user->WantedDictionary)
                for (auto& [id, wanted] : *user->WantedDictionary) wanted.UpdateSelf(user->UpdateTime, enemies);
        } catch (const std::exception& e) {
            engine::Log::Error(
                std::string("The enemy waves of the stage fight's log do not read; no bounty progress: ") + e.what());
        }
        // A challenge event skips this whole block, since its rewards and stage come with the
        // reply. Gaining them here as well would grant them twice.
        GainFightRewards(*user, info.EspeciallyReward);
        ApplyProgress(*user);
        if (_fightType == ::FightType::Quest) {
            const auto& quest = static_cast<const QuestFightInfo&>(info);
            ClearTavernTeam(*user, quest.QuestSetId, quest.QuestMode);
        }
    }
    user->TaskProgressChange();
    // For a challenge event the change info stays reset, as there is nothing to show before the
    // reply.
    if (_fightType != ::FightType::ChallengeEvent) changeInfo.Set(settlement);
}

void PveDropCommand::ApplyProgress(::UserData& user) {
    const FightInfo& info = *_fightInfo;
    const std::string& mode = info.StageModeName;
    const int32_t stars = info.BattleLog->Star;
    // Takes the map by reference, so one body serves both campaign and romance stages. A stage
    // with a record is updated; one without gets a record only when GetSeasonProvinceStageInfo
    // finds its id, otherwise the record built here is dropped.
    auto campaignLike = [&](std::optional<Dict<Stage>>& records) {
        const Stage* held = FindStageRecord(records, info.StageId);
        Stage record = WonStageRecord(held, info.StageId, mode, stars);
        // From here on held serves only as a yes or no, since the record was already built from
        // it.
        if (held) {
            records->insert_or_assign(info.StageId, std::move(record));
        } else if (UserData::GetSeasonProvinceStageInfo(info.StageId)) {
            // The record map is made only when a record goes in.
            if (!records) records.emplace();
            records->insert_or_assign(info.StageId, std::move(record));
            // Runs for a first record only, once that record is in the map. shared_from_this needs
            // the player to be owned by a shared_ptr, and the local change holds one during this
            // call.
            std::make_shared<PvePassLatestStageCommand>(user.UpdateTime, user.shared_from_this())->Execute();
        }
    };
    switch (_fightType) {
        case ::FightType::Pve:
            campaignLike(user.Stages);
            break;
        case ::FightType::Romance:
            campaignLike(user.HistoryStages);
            break;
        case ::FightType::SpQuest: {
            std::string spId;
            // The entry is chosen by the command's time, through GetSpQuestId, not by the set id
            // in the fight info. If no id is found or the player has no data for it, no progress
            // is recorded.
            if (!UserData::GetSpQuestId(Time, spId) || !user.SpQuestDataDic) break;
            if (SpQuestData* sp = FindEntry(*user.SpQuestDataDic, spId)) {
                if (!sp->Stages) sp->Stages.emplace();
                // The null makes a fresh record, which replaces an earlier one instead of merging
                // with it: after a win with stars 3, a win with stars 1 leaves 1, and the fight
                // count is 1 again.
                sp->Stages->insert_or_assign(info.StageId, WonStageRecord(nullptr, info.StageId, mode, stars));
            }
            break;
        }
        case ::FightType::Quest: {
            const auto& quest = static_cast<const QuestFightInfo&>(info);
            // Counted before the set is looked up, so the fight counts even when the player has no
            // such set.
            user.QuestTimes = base::WrapAdd(user.QuestTimes, 1);
            PlayerQuestSet* set = user.QuestSets ? FindEntry(*user.QuestSets, quest.QuestSetId) : nullptr;
            if (!set) break;
            OptDict<Stage>& stages = set->StagesOf(quest.QuestMode);
            if (!stages) stages.emplace();
            // A record that is already there stays untouched, so repeating the stage does not
            // raise its fight count.
            if (!FindStageRecord(stages, info.StageId))
                stages->insert_or_assign(info.StageId, FirstQuestRecord(info.StageId, mode));
            break;
        }
        case ::FightType::DailyQuest: {
            const auto& daily = static_cast<const DailyQuestFightInfo&>(info);
            PlayerQuestSetDaily* set =
                user.QuestSetsDaily ? FindEntry(*user.QuestSetsDaily, daily.DailyQuestSetId) : nullptr;
            if (!set) break;
            if (!set->Stages) set->Stages.emplace();
            const Stage* held = FindStageRecord(set->Stages, info.StageId);
            // A record in state None counts as not yet cleared and is overwritten; one in another
            // state is kept.
            if (!held || held->Defaulted == StageStateEnum::None)
                set->Stages->insert_or_assign(info.StageId, FirstQuestRecord(info.StageId, mode));
            break;
        }
        default:
            break;
    }
}

// Applies a challenge event's reply. A false result means the failure has been logged and the fail
// event raised, so the caller has to stop there.
bool PveDropCommand::ChallengeEventReply(::UserData& user, const nlohmann::ordered_json& reply) {
    // The constructor's type check is what makes this cast valid. The reference is not const
    // because the extra reward is written back into the info.
    auto& info = static_cast<ChallengeEventFightInfo&>(*_fightInfo);
    // Everything is read before anything changes, so a reply that does not read changes nothing.
    const std::string wanteds = MemberText(reply, "wanteds");
    std::shared_ptr<YieldResult> shownAward;
    std::shared_ptr<YieldResult> extraReward;
    std::optional<Stage> stage;
    int32_t es = 0, hs = 0, ts = 0, ms = 0, cp = 0, rs = 0;
    try {
        shownAward = std::make_shared<YieldResult>(MemberText(reply, "yield_result"));
        extraReward = std::make_shared<YieldResult>(MemberText(reply, "province_yield"));
        // A missing or null stage is no error: the optional stays empty and the event keeps the
        // stages it has.
        if (auto it = reply.find("stage"); it != reply.end() && !it->is_null()) {
            Stage read;
            record_json::AtPath("stage", [&] { record_json::ReadChecked(*it, read); });
            stage = std::move(read);
        }
        es = ReadMember<int32_t>(reply, "challenge_event_es");
        hs = ReadMember<int32_t>(reply, "challenge_event_hs");
        ts = ReadMember<int32_t>(reply, "challenge_event_ts");
        ms = ReadMember<int32_t>(reply, "challenge_event_ms");
        cp = ReadMember<int32_t>(reply, "challenge_event_cp");
        rs = ReadMember<int32_t>(reply, "challenge_event_rs");
    } catch (const std::exception& e) {
        FailUnreadable("the challenge event's rewards, stage or scores", e);
        return false;
    }

    // The bounty orders are taken from the reply here, where the other fights count the enemies
    // locally. An empty text leaves them alone.
    if (!wanteds.empty()) user.UpdateWantedReplace(wanteds);
    info.EspeciallyReward = extraReward;
    PlayerChallengeEvent* event =
        user.ChallengeEvents ? FindEntry(*user.ChallengeEvents, info.ChallengeEventId) : nullptr;
    // Found out before the reply's stage is stored below, as after that a first win would look
    // like a repeat.
    const bool hadStage = event && FindStageRecord(event->Stages, info.StageId);
    auto settlement = std::make_shared<ChallengeEventFightSettlement>();
    // The score fields have to be filled before TotalScore is called further down.
    settlement->ChallengeEventEnemyScore = es;
    settlement->ChallengeEventHealthScore = hs;
    settlement->ChallengeEventTimeScore = ts;
    settlement->ChallengeEventMatchScore = ms;
    settlement->ChallengeEventContinuePenalty = cp;
    settlement->ChallengeEventRareEnemyBonus = rs;
    if (event) {
        if (stage) {
            if (!event->Stages) event->Stages.emplace();
            // The id is copied because the next line moves the stage away, and its Id with it.
            const std::string id = stage->Id;
            event->Stages->insert_or_assign(id, std::move(*stage));
        }
        if (!event->ScorePerStage) event->ScorePerStage.emplace();
        const int32_t* best = FindEntry(*event->ScorePerStage, info.StageId);
        // Keeps the best total per stage: with 1200 held, a new 950 leaves 1200 and a new 1300
        // replaces it. Without an entry, the new total is stored even if the fight was lost.
        event->ScorePerStage->insert_or_assign(
            info.StageId, best ? std::max(*best, settlement->TotalScore()) : settlement->TotalScore());
    }
    // Read before GainFightRewards below, so it is the level held before these rewards.
    settlement->OldLevel = user.Level;
    settlement->IsWin = info.BattleLog->IsWin;
    settlement->FightAward = shownAward;
    settlement->EspeciallyReward = extraReward;
    settlement->ChallengeEventId = info.ChallengeEventId;
    settlement->StageId = info.StageId;
    settlement->IsFirst = settlement->IsWin && !hadStage;
    FightSettlement = settlement;
    // A lost fight still updates the score and the settlement, but it grants nothing.
    if (settlement->IsWin) GainFightRewards(user, extraReward);
    return true;
}

// Logs the error and raises the fail event with BadReplyCode. Callers return right after it, since
// going on would raise the success event for the same reply.
void PveDropCommand::FailUnreadable(std::string_view what, const std::exception& error) {
    engine::Log::Error(std::string("The reply to \"") + std::string(WireName) + "\" has " + std::string(what) +
                       " that do not read: " + error.what());
    ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, FightCommand::BadReplyCode);
}

void PveDropCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A missing reply is read as an empty object. It is static so that the reference below stays
    // valid.
    static const Json empty = Json::object();
    const Json& body = reply ? *reply : empty;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    std::optional<ServerSeasonEvent> seasonEvent;
    try {
        // Read first but applied near the end: an unreadable season event stops here, before a
        // challenge event's rewards are granted.
        seasonEvent = ReadSeasonEvent(body);
    } catch (const std::exception& e) {
        FailUnreadable("a \"season_event\"", e);
        return;
    }
    if (_fightType == ::FightType::ChallengeEvent && !ChallengeEventReply(*user, body)) return;
    if (_fightType == ::FightType::Romance && GdsManager::IdHistoryLetterDictionary) {
        // Looks for the letter whose condition is the stage just fought. The search ends at the
        // first match, whether that letter is new or already held, so one fight unlocks at most
        // one letter.
        for (const auto& [id, letter] : *GdsManager::IdHistoryLetterDictionary) {
            if (!letter || letter->AppearCondition != _fightInfo->StageId) continue;
            if (!user->HistoryLetters || !user->HistoryLetters->contains(id)) {
                // The catalogue may give no command, in which case the letter stays locked and the
                // reply is processed further.
                if (auto unlock =
                        CommandCatalogue::Create<int64_t, std::shared_ptr<::Data>, std::optional<std::string>>(
                            "unlock_history_letter", user->UpdateTime, user, std::optional<std::string>(id)))
                    unlock->Execute();
            }
            break;
        }
    }
    if (seasonEvent) ApplySeasonEvent(*user, std::move(*seasonEvent));
    // This copy of the pointer keeps the settlement alive for both uses below, even if the static
    // field is reset or replaced in between.
    const std::shared_ptr<::FightSettlement> settlement = FightSettlement;
    if (settlement) user->UpdateFightData(*settlement);
    // Raised last, so listeners see the player with the whole reply applied. The settlement is
    // null if the static field was reset before the reply came.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(settlement));
}
