/*
 * Begins a stage fight: it builds the request, checks on the client whether the fight may start,
 * and takes over the reply's enemy waves, seed and rewards. What is being fought and what the
 * reply brought sit in static fields, so a newly constructed command replaces the state of the one
 * before it. GetResultCode has to run before ResponseProcess, because it stores the cost that the
 * reply then consumes. The kind of fight follows from which id static is non-empty, and both the
 * request and the checks branch on that. The functions at the end turn the player's furthest
 * position and stage records into locked, in progress or complete; KindResultCode relies on them.
 */
#include "battle/flow/PveFightCommand.h"

#include <algorithm>
#include <limits>

#include "battle/flow/FightCommand.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "net/records/StageEnemyInfo.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

// These statics describe the latest fight begun, not one command object. They are shared without
// any locking here, and they stay filled after the command is gone until the next constructor or
// ResetStaticFields empties them.
std::string PveFightCommand::StageId;
std::string PveFightCommand::QuestSetId;
int32_t PveFightCommand::QuestIndex = 0;
QuestProvinceEnum PveFightCommand::QuestMode = QuestProvinceEnum::Easy;
std::string PveFightCommand::RomanceId;
// Province positions of a romance count from 0, so -1 stands for none: At answers null for it and
// the romance check then ends in 1504.
int32_t PveFightCommand::RomanceProvinceIndex = -1;
int32_t PveFightCommand::SelectModeIndex = 0;
std::string PveFightCommand::StageEnemyInfo;
int32_t PveFightCommand::BattleRandomSeed = 0;
std::shared_ptr<::StageEnemyInfo> PveFightCommand::StageEnemies;
std::shared_ptr<YieldResult> PveFightCommand::RealYieldResult;
std::shared_ptr<YieldResult> PveFightCommand::ProvinceYield;
PveFightCommand::Instances PveFightCommand::Heroes;
PveFightCommand::Instances PveFightCommand::Troops;
PveFightCommand::Instances PveFightCommand::Equipments;
int32_t PveFightCommand::Resource = 0;
int32_t PveFightCommand::Treasure = 0;
std::string PveFightCommand::YieldStr;
std::string PveFightCommand::ChallengeEventId;
std::string PveFightCommand::ProvinceYieldStr;
std::string PveFightCommand::FightType;
std::string PveFightCommand::SpQuestSetId;
int32_t PveFightCommand::SpModeIndex = 0;
std::string PveFightCommand::DailyQuestSetId;

namespace {

using Json = nlohmann::ordered_json;

// A stage record alone is not a win: a record whose Defaulted is still None, like a missing
// record, counts as not cleared.
bool Cleared(const Stage* stage) { return stage && stage->Defaulted != StageStateEnum::None; }
bool HasStars(const Stage* stage, GdsEnumStageMode mode) { return stage && stage->HasStars(Stage::ModeKey(mode)); }

// Gives the 0-based position of the first match, or -1 when the id is not listed. Callers test for
// the negative value before they use the result as an index.
int32_t IndexOf(const std::vector<std::string>& list, std::string_view id) {
    auto it = std::find(list.begin(), list.end(), id);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// The element at a 0-based position, or null outside the list.
const std::string* At(const std::vector<std::string>& list, int32_t index) {
    // Callers pass a position less one, so a position of 0 arrives here as -1 and must give null
    // rather than an element.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// The returned pointer refers into the set, so it is valid only as long as that record is. Null
// means that the set has no list for the mode, which KindResultCode turns into 305.
const std::vector<std::string>* QuestList(const GdsQuestSet& set, QuestProvinceEnum mode) {
    switch (mode) {
        case QuestProvinceEnum::Easy:
            return &set.EasyQuestList;
        case QuestProvinceEnum::Normal:
            return set.NormalQuestList ? &*set.NormalQuestList : nullptr;
        case QuestProvinceEnum::Hard:
            return set.HardQuestList ? &*set.HardQuestList : nullptr;
    }
    return nullptr;
}

// The province id at a 1-based position of a season; null when the season or position is missing.
const std::string* SeasonProvince(int32_t season, int32_t province) {
    // Seasons are keyed by their number as text: season 3, province 1 looks up "3" and takes
    // element 0 of its Provinces.
    const GdsSeason* record = OptionalRecord(GdsManager::IdSeasonDictionary, std::to_string(season));
    return record ? At(record->Provinces, province - 1) : nullptr;
}

// The romance's chapter provinces; null without the romance or its chapter.
const std::vector<std::string>* ChapterProvinces(std::string_view romanceId) {
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    if (!romance) return nullptr;
    // A romance's chapter is looked up in the same dictionary as the campaign seasons, which is
    // why its provinces have the same form.
    const GdsSeason* chapter = OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter);
    return chapter ? &chapter->Provinces : nullptr;
}

// The enemy waves of "monsters": an array whose every wave is an array; none for anything else.
std::shared_ptr<::StageEnemyInfo> ReadWaves(const Json& reply) {
    auto it = reply.find("monsters");
    if (it == reply.end() || !it->is_array()) return nullptr;
    // The shape is tested before the waves are built. An empty array passes this test, as there is
    // no wave in it to refuse.
    if (!std::all_of(it->begin(), it->end(), [](const Json& wave) { return wave.is_array(); })) return nullptr;
    try {
        return std::make_shared<::StageEnemyInfo>(*it);
    } catch (const std::exception&) {
        // Waves of the right shape whose contents do not read are handled like a missing array, so
        // the caller has a single failure case to deal with.
        return nullptr;
    }
}

// Gives the seed only when it fits an int32_t unchanged. Narrowing a larger number would start the
// battle from another seed than the one in the reply, so such a reply is refused instead.
std::optional<int32_t> ReadSeed(const Json& reply) {
    auto it = reply.find("seed");
    // The test is true for signed and unsigned integers but false for floating-point numbers, so 5
    // is accepted and 5.0 is not.
    if (it == reply.end() || !it->is_number_integer()) return std::nullopt;
    // The JSON library keeps non-negative parsed integers as unsigned. They are compared as
    // uint64_t because a value above the int64_t range would turn negative if read as signed and
    // could slip past the upper bound. 2147483647 is accepted, 2147483648 is refused.
    if (it->is_number_unsigned()) {
        const auto n = it->get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    const auto n = it->get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(n);
}

}  // namespace

// Puts each static back to its starting value. A new static has to be added here too: a leftover
// QuestSetId, for instance, would make the next campaign fight be checked and sent as a quest.
void PveFightCommand::ResetStaticFields() {
    StageId.clear();
    QuestSetId.clear();
    QuestIndex = 0;
    QuestMode = QuestProvinceEnum::Easy;
    RomanceId.clear();
    RomanceProvinceIndex = -1;
    SelectModeIndex = 0;
    StageEnemyInfo.clear();
    BattleRandomSeed = 0;
    StageEnemies.reset();
    RealYieldResult.reset();
    ProvinceYield.reset();
    Heroes.clear();
    Troops.clear();
    Equipments.clear();
    Resource = 0;
    Treasure = 0;
    YieldStr.clear();
    ChallengeEventId.clear();
    ProvinceYieldStr.clear();
    FightType.clear();
    SpQuestSetId.clear();
    SpModeIndex = 0;
    DailyQuestSetId.clear();
}

// The other constructors delegate here; the unnamed bool merely sets this overload apart from the
// public one with the same arguments. The reset comes first, so the delegating constructors must
// set their own ids in their bodies, after this one has run. The strings are taken by value, so a
// caller may even pass one of the statics, such as StageId, without the reset emptying the
// argument.
PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 int32_t modeIndex, bool)
    : AbstractUserCommand(time, std::move(data)), _teamId(std::move(teamId)) {
    ResetStaticFields();
    StageId = std::move(stageId);
    SelectModeIndex = modeIndex;
    // Both members are plain pointers to game-data records and own nothing, so the command depends
    // on those tables staying loaded.
    _gdsStage = &RequiredRecord(GdsManager::IdStageDictionary, StageId);
    _gdsStageModesData = &StageModeAt(*_gdsStage, modeIndex);
}

// A campaign fight leaves the kind ids empty, and that emptiness is what leads KindResultCode to
// its campaign branch.
PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 int32_t modeIndex)
    : PveFightCommand(time, std::move(data), std::move(teamId), std::move(stageId), modeIndex, true) {}

PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 int32_t modeIndex, std::string romanceId, int32_t provinceIndex)
    : PveFightCommand(time, std::move(data), std::move(teamId), std::move(stageId), modeIndex, true) {
    RomanceId = std::move(romanceId);
    RomanceProvinceIndex = provinceIndex;
}

// The stage is fought in mode 0; the difficulty of a quest is carried by QuestMode, which picks
// the province list that questIndex points into.
PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 std::string questSetId, int32_t questIndex, QuestProvinceEnum provinceMode)
    : PveFightCommand(time, std::move(data), std::move(teamId), std::move(stageId), 0, true) {
    QuestSetId = std::move(questSetId);
    QuestIndex = questIndex;
    QuestMode = provinceMode;
}

PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 std::string challengeEventId)
    : PveFightCommand(time, std::move(data), std::move(teamId), std::move(stageId), 0, true) {
    ChallengeEventId = std::move(challengeEventId);
}

// The checks recognise this kind by SpQuestSetId. FightType is passed on in the request and plays
// no part in choosing the branch.
PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 std::string fightType, std::string spQuestSetId, int32_t spModeIndex)
    : PveFightCommand(time, std::move(data), std::move(teamId), std::move(stageId), 0, true) {
    FightType = std::move(fightType);
    SpQuestSetId = std::move(spQuestSetId);
    SpModeIndex = spModeIndex;
}

PveFightCommand::PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                                 std::string fightType, std::string dailyQuestSetId)
    : PveFightCommand(time, std::move(data), std::move(teamId), std::move(stageId), 0, true) {
    FightType = std::move(fightType);
    DailyQuestSetId = std::move(dailyQuestSetId);
}

// The ids come from the statics but the team and the mode from the object, so the request must be
// built before another command of this class is constructed. Otherwise it would mix two fights.
nlohmann::ordered_json PveFightCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["stage_id"] = StageId;
    parameters["team_id"] = _teamId;
    parameters["stage_mode"] = std::string(Stage::ModeKey(_gdsStageModesData->ModeName));
    if (!QuestSetId.empty()) {
        parameters["quest_set_id"] = QuestSetId;
        parameters["province_index"] = QuestIndex;
        // The mode goes out as the enum's number in text form, whereas province_index beside it is
        // a JSON number.
        parameters["quest_mode"] = std::to_string(static_cast<int32_t>(QuestMode));
    }
    const std::pair<const char*, const std::string*> optional[] = {{"romance_id", &RomanceId},
                                                                   {"challenge_event_id", &ChallengeEventId},
                                                                   {"fight_type", &FightType},
                                                                   {"sp_quest_set_id", &SpQuestSetId},
                                                                   {"daily_quest_set_id", &DailyQuestSetId}};
    // An empty id is left out altogether rather than sent as an empty text, so the request carries
    // just the keys of its own kind of fight.
    for (const auto& [key, value] : optional)
        if (!value->empty()) parameters[key] = *value;
    return Json::array({std::string(WireName), std::move(parameters)});
}

// Returns 0 when the fight may begin, otherwise the code of the first check that fails, so the
// order of the checks decides which code is reported. Nothing is consumed here; the one change is
// that a full pass stores the cost.
int32_t PveFightCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return 214;
    // 1. The team table of the kind.
    const Dict<TeamData>* teams = user->Teams ? &*user->Teams : nullptr;
    // Challenge events have teams of their own. The player's record of the event is required at
    // this point, and KindResultCode later dereferences it without testing again.
    if (!ChallengeEventId.empty()) {
        teams = &user->ChallengeEventTeams();
        const PlayerChallengeEvent* event =
            user->ChallengeEvents ? FindEntry(*user->ChallengeEvents, ChallengeEventId) : nullptr;
        if (!event) return 1600;
        // The begin time itself is already allowed: with a FightBeginTime of 1000, a Time of 999
        // gives 1603 and 1000 passes.
        if (Time < event->FightBeginTime) return 1603;
    }
    if (!QuestSetId.empty() && IsTavernOfLegendQuestSet(QuestSetId)) teams = &user->ToLTeams();
    // 2. A team missing from its table counts as one without heroes.
    const TeamData* team = teams ? FindEntry(*teams, _teamId) : nullptr;
    if (!team || !TeamHasHero(*team)) return 214;
    // 3.
    if (!_gdsStage) return 301;
    // 4. The mode that must be finished first.
    std::string_view requiredMode;
    if (_gdsStageModesData->ModeName == GdsEnumStageMode::Hard)
        requiredMode = "hard";
    else if (_gdsStageModesData->ModeName == GdsEnumStageMode::Normal)
        requiredMode = "easy";
    // 5.
    if (int32_t code = KindResultCode(*user, requiredMode); code != 0) return code;
    // 6.
    if (SelectModeIndex < 0 || static_cast<size_t>(SelectModeIndex) >= _gdsStage->FightCost.size()) return 303;
    // 7.
    std::vector<std::shared_ptr<CostItem>> cost = ReducedFightCost(*user);
    // Every item is checked before the list is kept, so one that cannot be paid leaves the stored
    // cost as it was.
    for (const auto& item : cost)
        if (!item->Check(user.get(), nullptr)) return 100;
    // The reply consumes this stored list instead of working the cost out again, so what is paid
    // is what was checked, even if the player's reductions change in between.
    _fightCost = std::move(cost);
    return 0;
}

// Applies the rules of the fight's kind, chosen by the first non-empty id. The constructors set at
// most one of these ids, so the order of the branches matters only if a new kind sets two. A
// requiredMode that is empty means that no other mode has to be finished first.
int32_t PveFightCommand::KindResultCode(::UserData& user, std::string_view requiredMode) const {
    if (!DailyQuestSetId.empty()) {
        const PlayerQuestSetDaily* daily =
            user.QuestSetsDaily ? FindEntry(*user.QuestSetsDaily, DailyQuestSetId) : nullptr;
        // 307 covers both a daily set the player does not have and one that the game data does not
        // know.
        if (!daily || !OptionalRecord(GdsManager::IdQuestSetDailyDictionary, DailyQuestSetId)) return 307;
        if (Cleared(FindStageRecord(daily->Stages, StageId))) return 306;
        return 0;
    }
    if (!QuestSetId.empty()) {
        const PlayerQuestSet* set = user.QuestSets ? FindEntry(*user.QuestSets, QuestSetId) : nullptr;
        const GdsQuestSet* record = OptionalRecord(GdsManager::IdQuestSetDictionary, QuestSetId);
        if (!set || !record) return 304;
        // Tested before the position, so a stage already won reports 306; the open test further
        // down would refuse it as well, but with 307.
        if (Cleared(FindStageRecord(set->StagesOf(QuestMode), StageId))) return 306;
        const std::vector<std::string>* provinces = QuestList(*record, QuestMode);
        const std::string* provinceId = provinces ? At(*provinces, QuestIndex) : nullptr;
        const GdsProvince* province =
            provinceId ? OptionalRecord(GdsManager::IdProvinceDictionary, *provinceId) : nullptr;
        // Any gap on the way, be it no list for the mode, an index outside it, an unknown province
        // or an unlisted stage, ends as -1 and so as 305. With Stages {a, b, c} and StageId b the
        // index is 1.
        const int32_t stageIndex = province ? IndexOf(province->Stages, StageId) : -1;
        if (stageIndex < 0) return 305;
        // Complete is refused along with Locked, so quest stages cannot be fought again, unlike
        // romance and campaign stages.
        if (GetQuestPvePlotOpenEnum(&user, QuestSetId, StageId, stageIndex, QuestMode) != PvePlotOpenEnum::InProgress)
            return 307;
        return 0;
    }
    if (!RomanceId.empty()) {
        const std::vector<std::string>* provinces = ChapterProvinces(RomanceId);
        if (!provinces) return 1503;
        const std::string* provinceId = At(*provinces, RomanceProvinceIndex);
        const GdsProvince* province =
            provinceId ? OptionalRecord(GdsManager::IdProvinceDictionary, *provinceId) : nullptr;
        // A stage that the province does not list is refused like a province that does not exist.
        const int32_t stageIndex = province ? IndexOf(province->Stages, StageId) : -1;
        if (stageIndex < 0) return 1504;
        // Only Locked is refused, so a finished stage can be repeated. Openness is asked for Easy
        // whatever mode was selected; the demand of a higher mode is the separate test that
        // follows.
        if (GetHistoryPvePlotOpenEnum(&user, RomanceId, RomanceProvinceIndex, stageIndex, GdsEnumStageMode::Easy) ==
            PvePlotOpenEnum::Locked)
            return 1500;
        if (!requiredMode.empty() && !UserData::CurrentStageFinishModes(user, StageId, requiredMode, true)) return 308;
        return 0;
    }
    if (!ChallengeEventId.empty()) {
        const GdsChallengeEvent* event = OptionalRecord(GdsManager::IdChallengeEventDictionary, ChallengeEventId);
        if (!event) return 1600;
        const int32_t modes = event->GetModesIndexByStageId(StageId);
        // A stage in none of the event's lists cannot be open.
        if (modes < 0) return 300;
        const std::vector<std::string>& stages = event->GetStagesByModesIndex(modes);
        const int32_t position = IndexOf(stages, StageId);
        // The first stage of a list is open at once; any later one needs the stage just before it
        // cleared. At position 2 the stage at position 1 decides, and earlier ones are not looked
        // at.
        if (position > 0) {
            // The dereference relies on GetResultCode having returned 1600 when the player has no
            // record of the event. A call from elsewhere would need the same test first.
            const PlayerChallengeEvent& record = *FindEntry(*user.ChallengeEvents, ChallengeEventId);
            if (!Cleared(FindStageRecord(record.Stages, stages[static_cast<size_t>(position) - 1]))) return 300;
        }
        return 0;
    }
    // With the ids above also empty, an empty SpQuestSetId leaves a campaign fight, whose position
    // is found from the stage id alone.
    if (SpQuestSetId.empty()) {
        const ::SeasonProvinceStageInfo* position = UserData::GetSeasonProvinceStageInfo(StageId);
        if (!position) return 301;
        if (GetPvePlotOpenEnum(&user, position->Season, position->Province, position->Stage, GdsEnumStageMode::Easy) ==
            PvePlotOpenEnum::Locked)
            return 300;
        if (!requiredMode.empty() && !UserData::CurrentStageFinishModes(user, StageId, requiredMode, false)) return 308;
        return 0;
    }
    // A player without a record of the set, or of the stage in it, passes; just a stage already
    // cleared is refused.
    const SpQuestData* sp = user.SpQuestDataDic ? FindEntry(*user.SpQuestDataDic, SpQuestSetId) : nullptr;
    if (sp && Cleared(FindStageRecord(sp->Stages, StageId))) return 306;
    return 0;
}

// When no cost can be given the list is empty, so the cost check passes and the reply consumes
// nothing. GetResultCode tests the mode index before it calls this.
std::vector<std::shared_ptr<CostItem>> PveFightCommand::ReducedFightCost(const ::UserData& user) const {
    return ReducedStageFightCost(user, *_gdsStage, SelectModeIndex).value_or(std::vector<std::shared_ptr<CostItem>>{});
}

// Notes the stage and mode and marks the player as in battle. The change information is emptied
// because beginning a fight yields nothing to show yet.
void PveFightCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    CommonData::LastChallengeStageId = StageId;
    CommonData::LastChallengeModesDataId = _gdsStageModesData->Id;
    CommonData::InBattle = true;
}

// Stores a copy of the team in CommonData, so a later edit of the team table does not alter the
// team that is fighting. A team that is no longer in its table leaves InBattleTeam null.
void PveFightCommand::KeepFightingTeam(::UserData& user) const {
    auto teamOf = [&](const Dict<TeamData>& teams) -> std::shared_ptr<TeamData> {
        const TeamData* team = FindEntry(teams, _teamId);
        return team ? std::make_shared<TeamData>(*team) : nullptr;
    };
    // Stands in for a missing team table, so the lookup finds nothing instead of dereferencing an
    // empty optional.
    static const Dict<TeamData> none;
    const Dict<TeamData>& normalTeams = user.Teams ? *user.Teams : none;
    // The team-type table is made only where a team type is written.
    auto teamTypes = [&]() -> OrderedMap<GdsEnumTeamType, std::string>& {
        if (!user.TeamTypeDictionary) user.TeamTypeDictionary.emplace();
        return *user.TeamTypeDictionary;
    };
    if (!ChallengeEventId.empty()) {
        CommonData::InBattleTeam = teamOf(user.ChallengeEventTeams());
        CommonData::CurrentChallengeEventId = ChallengeEventId;
        const GdsChallengeEvent* event = OptionalRecord(GdsManager::IdChallengeEventDictionary, ChallengeEventId);
        // -1 marks an event that the game data does not know.
        CommonData::CurrentChallengeEventModes = event ? event->GetModesIndexByStageId(StageId) : -1;
    } else if (!QuestSetId.empty() && IsTavernOfLegendQuestSet(QuestSetId)) {
        CommonData::InBattleTeam = teamOf(user.ToLTeams());
        // Without the team there are no heroes to mark as used.
        if (!CommonData::InBattleTeam) return;
        const auto useType = QuestMode == QuestProvinceEnum::Normal ? GdsEnumHeroUsedType::TavernOfLegendHard
                                                                    : GdsEnumHeroUsedType::TavernOfLegendEasy;
        const int64_t until = user.GetQuestProvinceEndTime(QuestSetId);
        // Marks the heroes of the team as used until the quest province ends, and the hero named
        // by Switch with them, so that neither of the pair stays free. Ids that match no hero of
        // the player are passed over.
        for (const auto& [slot, heroId] : CommonData::InBattleTeam->Heroes) {
            HeroData* hero = user.GetHeroDataByGuid(heroId);
            if (!hero) continue;
            hero->SetActiveUsed(useType, until);
            if (HeroData* partner = user.GetHeroDataByGuid(hero->Switch)) partner->SetActiveUsed(useType, until);
        }
    } else if (!QuestSetId.empty() || !DailyQuestSetId.empty()) {
        // Remembers the team under its type, replacing an earlier choice. Romance and
        // special-quest fights take the branch below and so share WorldTeam with the campaign.
        teamTypes().insert_or_assign(GdsEnumTeamType::QuestTeam, _teamId);
        CommonData::InBattleTeam = teamOf(normalTeams);
    } else {
        teamTypes().insert_or_assign(GdsEnumTeamType::WorldTeam, _teamId);
        CommonData::InBattleTeam = teamOf(normalTeams);
    }
}

// Works in two stages: first the reply is read into locals, then the cost is paid, the team kept
// and the statics filled. Keep new steps that can fail above the payment, or a refused reply could
// leave the player charged for a fight that did not start.
void PveFightCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A null reply is read as an empty object, which then fails below for lack of waves, so it
    // needs no path of its own.
    static const Json empty = Json::object();
    const Json& body = reply ? *reply : empty;
    // Everything is read before anything changes, so a reply that does not read pays nothing.
    std::shared_ptr<::StageEnemyInfo> waves = ReadWaves(body);
    const std::optional<int32_t> seed = ReadSeed(body);
    // Both parts are needed to start the battle. When both are absent, the log names the waves
    // alone.
    if (!waves || !seed) {
        engine::Log::Error(std::string("The reply to \"") + std::string(WireName) + "\" has " +
                           (!waves ? "no \"monsters\" array of waves" : "no 32-bit integer \"seed\""));
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, FightCommand::BadReplyCode);
        return;
    }
    const std::string yieldText = MemberText(body, "yield_result");
    const std::string provinceText = MemberText(body, "province_yield");
    std::shared_ptr<YieldResult> yield;
    std::shared_ptr<YieldResult> provinceYield;
    try {
        // Both reward texts are parsed before either is stored, so a province reward that does not
        // read also holds back the stage reward.
        yield = std::make_shared<YieldResult>(yieldText);
        provinceYield = std::make_shared<YieldResult>(provinceText);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The reply to \"") + std::string(WireName) +
                           "\" has rewards that do not read: " + e.what());
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, FightCommand::BadReplyCode);
        return;
    }
    auto heroes = ReadMember<Instances>(body, "heroes");
    auto troops = ReadMember<Instances>(body, "troops");
    auto equipments = ReadMember<Instances>(body, "equipments");
    const auto resource = ReadMember<int32_t>(body, "resource");
    const auto treasure = ReadMember<int32_t>(body, "treasure");

    // Without a player nothing is paid and no team is kept, yet the statics are still filled and
    // success is reported.
    if (const std::shared_ptr<::UserData> user = UserData()) {
        for (const auto& item : _fightCost) item->Consume(user.get(), nullptr, 0);
        KeepFightingTeam(*user);
    }
    // The find cannot miss, because ReadWaves has already found the array. The text is written
    // anew from the parsed JSON, so its spacing may differ from the reply's.
    StageEnemyInfo = body.find("monsters")->dump();
    StageEnemies = std::move(waves);
    BattleRandomSeed = *seed;
    YieldStr = yieldText;
    RealYieldResult = std::move(yield);
    Heroes = std::move(heroes);
    Troops = std::move(troops);
    Equipments = std::move(equipments);
    Resource = resource;
    Treasure = treasure;
    ProvinceYieldStr = provinceText;
    ProvinceYield = std::move(provinceYield);
    // Raised last, so that listeners find the cost paid, the team kept and the statics filled.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// Compares a province with the player's furthest position f in the given mode; provinces count
// from 1. If f is at province 3 of the same season, province 2 is complete, 3 is in progress, 5 is
// locked, and 4 is in progress once province 3 is finished.
PvePlotOpenEnum PveFightCommand::GetPvePlotOpenEnum(::UserData* userData, int32_t season, int32_t province,
                                                    GdsEnumStageMode stageMode) {
    if (!userData) return PvePlotOpenEnum::Locked;
    const ::SeasonProvinceStageInfo f = UserData::GetSeasonProvinceStageInfo(*userData, stageMode);
    if (f.Season < season && !UserData::FinishCurrentSeason(*userData, std::to_string(f.Season), stageMode))
        return PvePlotOpenEnum::Locked;
    // The player is already in a later season, so the whole of this one counts as complete.
    if (f.Season > season) return PvePlotOpenEnum::Complete;
    if (province > f.Province + 1) return PvePlotOpenEnum::Locked;
    if (province != f.Province + 1)
        return province < f.Province ? PvePlotOpenEnum::Complete : PvePlotOpenEnum::InProgress;
    // The province asked for is the one right after the furthest, so it opens when the furthest is
    // finished in this mode. A province the season data lacks keeps it locked.
    const std::string* furthest = SeasonProvince(season, f.Province);
    return furthest && UserData::FinishCurrentProvince(*userData, *furthest, false, stageMode)
               ? PvePlotOpenEnum::InProgress
               : PvePlotOpenEnum::Locked;
}

// Refines the province's state to a single stage, counted from 1. A province that is locked or
// complete decides for all its stages.
PvePlotOpenEnum PveFightCommand::GetPvePlotOpenEnum(::UserData* userData, int32_t season, int32_t province,
                                                    int32_t stage, GdsEnumStageMode stageMode) {
    const PvePlotOpenEnum provinceState = GetPvePlotOpenEnum(userData, season, province, stageMode);
    if (provinceState != PvePlotOpenEnum::InProgress) return provinceState;
    // The null test is done by the province overload: it answers Locked for a null player, so the
    // line above has already returned.
    const ::SeasonProvinceStageInfo f = UserData::GetSeasonProvinceStageInfo(*userData, stageMode);
    if (province > f.Province + 1) return PvePlotOpenEnum::Locked;
    // The province after the furthest has no progress yet, so just its first stage is open.
    if (province == f.Province + 1) return stage == 1 ? PvePlotOpenEnum::InProgress : PvePlotOpenEnum::Locked;
    if (stage > f.Stage + 1) return PvePlotOpenEnum::Locked;
    // With the furthest stage at 4, stage 5 opens once stage 4 has stars in this mode; stage 6 was
    // locked by the line above.
    if (stage == f.Stage + 1) {
        const GdsStage* furthest = GdsStage::GetGdsStage(f.Season, f.Province, f.Stage);
        return furthest && HasStars(FindStageRecord(userData->Stages, furthest->Id), stageMode)
                   ? PvePlotOpenEnum::InProgress
                   : PvePlotOpenEnum::Locked;
    }
    // Reached for stages up to the furthest one. A player without a single stage record cannot
    // have completed any, so the stage is then in progress.
    return userData->Stages && !userData->Stages->empty() ? PvePlotOpenEnum::Complete : PvePlotOpenEnum::InProgress;
}

PvePlotOpenEnum PveFightCommand::GetHistoryPvePlotOpenEnum(::UserData* userData, std::string_view romanceId,
                                                           int32_t province, GdsEnumStageMode stageMode) {
    if (!userData || romanceId.empty()) return PvePlotOpenEnum::Locked;
    const std::vector<std::string>& visible = userData->VisibleHistoryList;
    const int32_t listed = IndexOf(visible, romanceId);
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    if (listed < 0 || !romance) return PvePlotOpenEnum::Locked;
    const bool anyHistory = userData->HistoryStages && !userData->HistoryStages->empty();
    if (listed > 0) {
        // A romance after the first in the visible list needs a record of the stage named by its
        // unlock condition. The record's existence is enough; whether it was won is not asked.
        if (!FindStageRecord(userData->HistoryStages, romance->UnlockCondition)) return PvePlotOpenEnum::Locked;
    } else {
        const GdsHistorySetting* setting = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
        // A setting without a condition counts as open, a missing setting does not. Check answers
        // 0 when the condition is met.
        const bool open = setting && (!setting->OpenCondition || setting->OpenCondition->Check(userData, nullptr) == 0);
        // Lets a player without any history record enter the very first province, where there is
        // no earlier one to have finished. In other cases the position below decides.
        if (open && province == 0 && !anyHistory) return PvePlotOpenEnum::InProgress;
    }
    const ::SeasonProvinceStageInfo r = userData->RomanceProvinceStageInfo(romanceId, stageMode);
    if (province > r.Province) return PvePlotOpenEnum::Locked;
    if (province < r.Province - 1) return PvePlotOpenEnum::Complete;
    const std::vector<std::string>* provinces = ChapterProvinces(romanceId);
    // Null when the chapter or position is missing, which then counts as not finished.
    const std::string* furthest = provinces ? At(*provinces, r.Province - 1) : nullptr;
    const bool finished = furthest && UserData::FinishCurrentProvince(*userData, *furthest, true, stageMode);
    if (province == r.Province - 1) return finished ? PvePlotOpenEnum::Complete : PvePlotOpenEnum::InProgress;
    return finished ? PvePlotOpenEnum::InProgress : PvePlotOpenEnum::Locked;
}

// Stages count from 0 here too, while r.Stage counts from 1. If r.Stage is 3, stage 1 is complete,
// stage 4 is locked, stage 2 is complete once it has stars in this mode, and stage 3 opens at that
// same moment.
PvePlotOpenEnum PveFightCommand::GetHistoryPvePlotOpenEnum(::UserData* userData, std::string_view romanceId,
                                                           int32_t province, int32_t stage,
                                                           GdsEnumStageMode stageMode) {
    const PvePlotOpenEnum provinceState = GetHistoryPvePlotOpenEnum(userData, romanceId, province, stageMode);
    if (provinceState != PvePlotOpenEnum::InProgress) return provinceState;
    const ::SeasonProvinceStageInfo r = userData->RomanceProvinceStageInfo(romanceId, stageMode);
    // An index equal to r.Province is the province after the furthest. The province state has
    // already shown that the furthest is finished, so its first stage is open and the others wait.
    if (province == r.Province) return stage == 0 ? PvePlotOpenEnum::InProgress : PvePlotOpenEnum::Locked;
    if (stage == 0 && (!userData->HistoryStages || userData->HistoryStages->empty()))
        return PvePlotOpenEnum::InProgress;
    if (stage > r.Stage) return PvePlotOpenEnum::Locked;
    if (stage < r.Stage - 1) return PvePlotOpenEnum::Complete;
    const std::vector<std::string>* provinces = ChapterProvinces(romanceId);
    const std::string* provinceId = provinces ? At(*provinces, r.Province - 1) : nullptr;
    const GdsProvince* record = provinceId ? OptionalRecord(GdsManager::IdProvinceDictionary, *provinceId) : nullptr;
    const std::string* furthest = record ? At(record->Stages, r.Stage - 1) : nullptr;
    // A gap in the chapter, province or stage data leaves furthest null and counts as not won, so
    // the next stage stays locked.
    const bool won = furthest && HasStars(FindStageRecord(userData->HistoryStages, *furthest), stageMode);
    if (stage == r.Stage - 1) return won ? PvePlotOpenEnum::Complete : PvePlotOpenEnum::InProgress;
    return won ? PvePlotOpenEnum::InProgress : PvePlotOpenEnum::Locked;
}

// Quest stages have no furthest position; their state comes from the records kept for the set in
// this mode. A player without the set is treated as having no records.
PvePlotOpenEnum PveFightCommand::GetQuestPvePlotOpenEnum(::UserData* userData, std::string_view questSetId,
                                                         std::string_view stageId, int32_t stageIndex,
                                                         QuestProvinceEnum provinceEnum) {
    if (!userData) return PvePlotOpenEnum::Locked;
    static const OptDict<Stage> none;
    const PlayerQuestSet* set = userData->QuestSets ? FindEntry(*userData->QuestSets, questSetId) : nullptr;
    const OptDict<Stage>& stages = set ? set->StagesOf(provinceEnum) : none;
    const Stage* record = FindStageRecord(stages, stageId);
    // The first stage needs nothing before it, so it is open even when the player has no record of
    // the set.
    if (stageIndex == 0 && !record) return PvePlotOpenEnum::InProgress;
    if (stageId.empty()) return PvePlotOpenEnum::Locked;
    // A record that is not cleared means the stage was reached but not won, so it can be tried
    // again.
    if (record) return Cleared(record) ? PvePlotOpenEnum::Complete : PvePlotOpenEnum::InProgress;
    const size_t count = stages ? stages->size() : 0;
    // A stage without a record can only be the next one, whose index equals the number of records.
    // With two records, both cleared, index 2 is in progress and index 3 is locked; if one of the
    // two is not cleared, index 2 is locked as well. A negative index becomes a huge size_t and
    // ends as locked.
    if (static_cast<size_t>(stageIndex) != count) return PvePlotOpenEnum::Locked;
    const bool allCleared = !stages || std::all_of(stages->begin(), stages->end(),
                                                   [](const auto& entry) { return Cleared(&entry.second); });
    return allCleared ? PvePlotOpenEnum::InProgress : PvePlotOpenEnum::Locked;
}
