// The attribute indexer of the player state: one table from attribute name to the field it reaches. The
// design data addresses the player only through these names; a write is a plain store unless the row says
// otherwise, and no change listener is raised.

#include <algorithm>
#include <type_traits>

#include "base/NumberParse.h"
#include "gamedata/settings/BuildingEnum.h"
#include "player/UserData.h"

namespace {

// Holds plain function pointers, so a row can be a template instance or a lambda without captures.
// Item calls Read without checking it, so each row in the table must supply one.
struct IndexerRow {
    int64_t (*Read)(const UserData&) = nullptr;
    // Null for the names that read but are not written.
    void (*Write)(UserData&, int64_t) = nullptr;
};

// The field is a template argument, so each field gets its own function with the one signature the
// table needs. The value is widened to int64.
template <auto Member>
int64_t ReadField(const UserData& user) {
    return static_cast<int64_t>(user.*Member);
}

// An int32 field keeps the low 32 bits of the value.
template <auto Member>
void StoreField(UserData& user, int64_t value) {
    using T = std::remove_cvref_t<decltype(user.*Member)>;
    // For an int32 field, a value of 4294967297 (2^32 + 1) is stored as 1. Rows that need a limit
    // use their own writer.
    user.*Member = static_cast<T>(value);
}

template <auto Member>
constexpr IndexerRow Plain() {
    return {&ReadField<Member>, &StoreField<Member>};
}

// For a field that the design data may read but not set. The null writer makes SetItem pass over
// it.
template <auto Member>
constexpr IndexerRow ReadOnly() {
    return {&ReadField<Member>, nullptr};
}

// Computed from the buildings at each read, so there is no stored field behind these names to fall
// out of date.
template <BuildingEnum Kind>
int64_t HighestLevel(const UserData& user) {
    return user.GetHighestBuildingLevelByBuildingType(Kind);
}

constexpr IndexerRow HighestOf(int64_t (*read)(const UserData&)) { return {read, nullptr}; }

void WriteRecruits(UserData& user, int64_t value) {
    // Narrowed first, so that the increase is measured against the value really stored and not
    // against the wider input.
    const int32_t stored = static_cast<int32_t>(value);
    // Only an increase counts towards the recruits collected.
    const int64_t increase = static_cast<int64_t>(stored) - user.Recruits;
    // With 100 recruits, writing 130 adds 30 to the total and writing 80 adds nothing. The
    // difference has to be taken before Recruits is overwritten below, and it is taken in 64 bits
    // so that it cannot overflow.
    if (increase > 0) user.AccumulateOwnPopulationCount += increase;
    user.Recruits = stored;
}

// The speed-up right is capped at 20000 (ten-thousandths: twice the normal speed).
constexpr int64_t MaxBattleSpeedUp = 20000;

void WriteBattleSpeedUp(UserData& user, int64_t value) {
    // The cap is applied in 64 bits before narrowing, so 4294967297 becomes 20000 and not 1. There
    // is no lower limit: a negative value passes through.
    user.BattleSpeedUp = static_cast<int32_t>(std::min(MaxBattleSpeedUp, value));
}

// Goes through the setter and not a plain store, because a write may also have to create a team.
void WriteExtraNormalTeam(UserData& user, int64_t value) { user.SetExtraNormalTeam(static_cast<int32_t>(value)); }

// Recomputed from the calendar; a write is accepted and changes nothing.
void IgnoreWrite(UserData&, int64_t) {}

// Built once, on the first call, and constant afterwards. The names are the keys the design data
// uses, so changing one here breaks the data that refers to it. A name often differs from its
// field: "craft_items" reaches AccumulateCollectPropCount.
const StringMap<IndexerRow>& Table() {
    using U = UserData;
    static const StringMap<IndexerRow> table{
        {"active_gve_energy", Plain<&U::ActiveGveEnergy>()},
        {"active_gve_hero_active_times", Plain<&U::ActiveGveHeroActiveTimes>()},
        {"afk_days", Plain<&U::AfkDays>()},
        {"age", Plain<&U::Age>()},
        {"arena_challenge_times", Plain<&U::ArenaTimes>()},
        {"arena_energy", Plain<&U::ArenaEnergy>()},
        {"arena_energy_time", Plain<&U::ArenaEnergyTime>()},
        {"arena_failed_streak", Plain<&U::ArenaFailedStreak>()},
        {"arena_win_times", Plain<&U::ArenaWinTimes>()},
        {"arena_winning_streak", Plain<&U::ArenaWinningStreak>()},
        {"barrack_highest_lvl", HighestOf(&HighestLevel<BuildingEnum::Barrack>)},
        {"battle_speed_up", {&ReadField<&U::BattleSpeedUp>, &WriteBattleSpeedUp}},
        {"buff_max_hero_num", Plain<&U::BuffMaxHeroNum>()},
        {"challenge_battle_energy", Plain<&U::ChallengeBattleEnergy>()},
        {"challenge_battle_energy_time", Plain<&U::ChallengeBattleEnergyTime>()},
        {"challenge_battle_failed_streak", Plain<&U::ChallengeBattleFailedStreak>()},
        {"challenge_battle_level", ReadOnly<&U::ChallengeBattleLevel>()},
        {"collect_food", Plain<&U::AccumulateCollectFoodCount>()},
        {"collect_iron", Plain<&U::AccumulateCollectIronCount>()},
        {"collect_recruits", Plain<&U::AccumulateOwnPopulationCount>()},
        {"craft_items", Plain<&U::AccumulateCollectPropCount>()},
        {"exp", Plain<&U::Exp>()},
        {"extra_build_slot", Plain<&U::ExtraBuildSlot>()},
        {"extra_equipment_num", Plain<&U::ExtraEquipmentNum>()},
        {"extra_free_daily_summon_times", Plain<&U::ExtraFreeDailySummonTimes>()},
        {"extra_max_hero_num", Plain<&U::ExtraMaxHeroNum>()},
        {"extra_normal_team", {&ReadField<&U::_extraNormalTeam>, &WriteExtraNormalTeam}},
        {"food", Plain<&U::Food>()},
        {"food_storage_highest_lvl", HighestOf(&HighestLevel<BuildingEnum::FoodStorage>)},
        {"forge_highest_lvl", HighestOf(&HighestLevel<BuildingEnum::Forge>)},
        {"free_summon_time", Plain<&U::SummonLastFreeTime>()},
        {"gem_point", Plain<&U::GemPoint>()},
        {"hero_max_ascension", Plain<&U::HeroMaxAscension>()},
        {"hero_max_level", Plain<&U::HeroMaxLevel>()},
        {"house_highest_lvl", HighestOf(&HighestLevel<BuildingEnum::House>)},
        {"iron", Plain<&U::Iron>()},
        {"iron_storage_highest_lvl", HighestOf(&HighestLevel<BuildingEnum::IronStorage>)},
        {"join_alliance_times", Plain<&U::JoinAllianceTimes>()},
        {"kingdom_open_age", {&ReadField<&U::KingdomOpenAge>, &IgnoreWrite}},
        {"level", Plain<&U::Level>()},
        {"max_alliance_war_energy", Plain<&U::MaxAllianceWarEnergy>()},
        {"max_arena_energy", Plain<&U::MaxArenaEnergy>()},
        {"max_barrack", Plain<&U::MaxBarrack>()},
        {"max_challenge_battle_energy", Plain<&U::MaxChallengeBattleEnergy>()},
        {"max_construct_tasks", Plain<&U::MaxConstructTasks>()},
        {"max_farm", Plain<&U::MaxFarm>()},
        {"max_food", Plain<&U::MaxFood>()},
        {"max_food_storage", Plain<&U::MaxFoodStorage>()},
        {"max_forge", Plain<&U::MaxForge>()},
        {"max_house", Plain<&U::MaxHouse>()},
        {"max_iron", Plain<&U::MaxIron>()},
        {"max_iron_storage", Plain<&U::MaxIronStorage>()},
        {"max_mine", Plain<&U::MaxMine>()},
        {"max_recruits", Plain<&U::MaxRecruits>()},
        {"max_team_cost", Plain<&U::MaxTeamCost>()},
        {"max_titan_energy", Plain<&U::MaxTitanEnergy>()},
        {"max_train_tower_ticket", Plain<&U::MaxTrainTowerTickets>()},
        {"max_training_camp", Plain<&U::MaxTrainingCamp>()},
        {"max_world_energy", Plain<&U::MaxWorldEnergy>()},
        {"normal_gve_energy", Plain<&U::NormalGveEnergy>()},
        {"normal_gve_hero_active_times", Plain<&U::NormalGveHeroActiveTimes>()},
        {"pve_failed_streak", Plain<&U::PveFailedStreak>()},
        {"rank_arena_fight_times", Plain<&U::RankArenaFightTimes>()},
        {"recruits", {&ReadField<&U::Recruits>, &WriteRecruits}},
        {"register_time", Plain<&U::RegisterTime>()},
        {"rename_times", Plain<&U::RenameTimes>()},
        {"romance_failed_streak", Plain<&U::RomanceFailedStreak>()},
        {"stronghold_lvl", {[](const U& user) -> int64_t { return user.StrongHoldLevel(); }, nullptr}},
        {"summon_hero_count", Plain<&U::AccumulateSummonHeroCount>()},
        {"titan_energy", Plain<&U::TitanEnergy>()},
        {"titan_energy_time", Plain<&U::TitanEnergyTime>()},
        {"titan_fight_times", Plain<&U::TitanFightTimes>()},
        {"toad_coin", Plain<&U::ToadCoin>()},
        {"tournament_fight_times", Plain<&U::TournamentFightTimes>()},
        {"train_heroes", Plain<&U::AccumulateTrainHeroCount>()},
        {"train_tower_failed_streak", Plain<&U::TrainTowerFailedStreak>()},
        {"train_tower_level", {[](const U& user) -> int64_t { return user.TrainTowerLevel(); }, nullptr}},
        {"train_tower_ticket", Plain<&U::TrainTowerTicket>()},
        {"training_camp_highest_lvl", HighestOf(&HighestLevel<BuildingEnum::TrainingCamp>)},
        {"update_time", Plain<&U::UpdateTime>()},
        {"use_battle_items", Plain<&U::AccumulateExpendPropCount>()},
        {"world_boss_energy", Plain<&U::WorldBossEnergy>()},
        {"world_energy", Plain<&U::WorldEnergy>()},
        {"world_energy_time", Plain<&U::WorldEnergyTime>()},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid for the rest of the program. Null
// means the name is unknown.
const IndexerRow* Find(std::string_view attrName) {
    const auto& table = Table();
    auto it = table.find(attrName);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// An unknown name reads as 0, which a caller cannot tell from a field that holds 0. A misspelt
// name in the data therefore raises no error.
int64_t UserData::Item(std::string_view attrName) const {
    const IndexerRow* row = Find(attrName);
    return row ? row->Read(*this) : 0;
}

// Writes to unknown names and to rows without a writer are dropped silently. Setting
// "stronghold_lvl", for example, leaves the player unchanged.
void UserData::SetItem(std::string_view attrName, int64_t value) {
    const IndexerRow* row = Find(attrName);
    if (row && row->Write) row->Write(*this, value);
}

// Stores the value and then adds at most one team per call, whatever the size of the value.
void UserData::SetExtraNormalTeam(int32_t value) {
    _extraNormalTeam = value;
    if (!Teams) Teams.emplace();
    // The next id is the current number of teams: with "0", "1" and "2" present the new team is
    // "3".
    std::string id = std::to_string(Teams->size());
    // When the ids have a gap, the number may already be taken: "0" and "2" make two teams, and
    // "2" exists. The existing team is then left as it is and none is added.
    if (Teams->find(id) != Teams->end()) return;
    TeamData team;
    team.Id = id;
    team.TeamName = "ui_team";
    // The id is moved into the key only now, after team.Id has taken its copy.
    Teams->emplace(std::move(id), std::move(team));
}

// Gives the level below the current stage, or the stage's own level when it is marked Defaulted:
// stage level 5 gives 4, or 5 with the mark. Without tower data or a stage the result is 0.
int32_t UserData::TrainTowerLevel() const {
    if (!TrainTower || !TrainTower->Stage()) return 0;
    const ChallengeBattleStage& stage = *TrainTower->Stage();
    return stage.StageLevel - 1 + (stage.Defaulted ? 1 : 0);
}
