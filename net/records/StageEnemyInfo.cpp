/*
 * Fills the lists of an enemy set-up from one of three sources and looks formations and stage
 * records up in the GdsManager tables through RequiredRecord. The wave constructor walks
 * positional JSON arrays with ReadSuits and ReadEquip, while the two stage constructors both start
 * from StageBossWave. In the wave and boss forms the per-wave lists run in parallel: index n means
 * the same wave in each of them. The health setters belong after construction, because ReadWaveHp
 * reads no further than WaveCount.
 */
#include "net/records/StageEnemyInfo.h"

#include "base/Exceptions.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "net/records/ArenaPlayerDetailInfo.h"

using Json = nlohmann::ordered_json;

namespace {

// The pointer refers to a record the set-up does not own, so it is good only as long as that
// record stays loaded.
const GdsEnemyFormation* Formation(std::string_view id) {
    return &RequiredRecord(GdsManager::IdEnemyFormationDictionary, id);
}

// An optional element of a wave or an equipment entry: missing or not an array reads as empty.
const Json* OptionalArray(const Json& array, size_t index) {
    // The size test has to come first: indexing a const JSON array past its end is undefined.
    if (index >= array.size() || !array[index].is_array()) return nullptr;
    return &array[index];
}

// The entry is positional: ["e1", 3, [["b1", 5]]] gives BaseId e1, Level 3 and one buff b1 with
// value 5. The first two elements are required, since at() throws when one is missing.
StageEnemyInfo::Equip ReadEquip(const Json& entry) {
    StageEnemyInfo::Equip equip;
    equip.BaseId = entry.at(0).get<std::string>();
    equip.Level = entry.at(1).get<int32_t>();
    if (const Json* buffs = OptionalArray(entry, 2))
        for (const Json& buff : *buffs)
            equip.BuffList.push_back({buff.at(0).get<std::string>(), buff.at(1).get<int32_t>()});
    return equip;
}

std::vector<StageEnemyInfo::EquipSuit> ReadSuits(const Json& wave) {
    std::vector<StageEnemyInfo::EquipSuit> suits;
    if (const Json* list = OptionalArray(wave, 3)) {
        for (const Json& suit : *list) {
            // The suit is added before its type is checked, so an entry that is not an array still
            // takes its place. With [[...], null, [...]] the third monster's suit stays at index
            // 2.
            StageEnemyInfo::EquipSuit& built = suits.emplace_back();
            if (!suit.is_array()) continue;
            for (const Json& entry : suit) built.Equips.push_back(ReadEquip(entry));
        }
    }
    return suits;
}

// The stage's battle view and the formation of its boss wave, which both the boss and the opponent forms use.
struct BossWave {
    const GdsStage* Stage;
    const GdsBattleView* BattleView;
    const StageFormation* Boss;
};

// Follows the stage to its battle view and on to the boss wave. The returned pointers are not
// null, so callers use them unchecked.
BossWave StageBossWave(std::string_view stageId) {
    const GdsStage* stage = &RequiredRecord(GdsManager::IdStageDictionary, stageId);
    const GdsBattleView* view = &RequiredRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    if (!view->BossWaveFormation)
        throw ArgumentException("battle view " + view->Id + " has no boss wave formation", "stageId");
    return {stage, view, view->BossWaveFormation.get()};
}

}  // namespace

StageEnemyInfo::StageEnemyInfo(const Json& waves) {
    if (waves.is_null()) return;
    if (!waves.is_array()) throw ArgumentException("the enemy wave text is not a JSON array", "waves");
    OriginalEnemyInfo = waves.dump();
    WaveCount = static_cast<int32_t>(waves.size());
    for (const Json& wave : waves) {
        // Stopping here, and not skipping, keeps list indexes equal to wave numbers: [w0, null,
        // w2] yields only w0.
        if (!wave.is_array()) break;
        auto ids = wave.at(1).get<std::vector<std::string>>();
        auto levels = wave.at(2).get<std::vector<int32_t>>();
        // The battle reads a monster's level by its slot: a wave whose lists do not pair is refused.
        if (ids.size() != levels.size())
            throw ArgumentException("wave " + std::to_string(WaveEnemyId.size()) + " lists " +
                                        std::to_string(ids.size()) + " monsters but " + std::to_string(levels.size()) +
                                        " levels",
                                    "waves");
        // From here each wave adds exactly one entry to all five lists, and the pairing check
        // above runs before the first of them grows.
        WaveFormationInfo.push_back(Formation(wave.at(0).get<std::string>()));
        WaveEnemyId.push_back(std::move(ids));
        WaveEnemyLevel.push_back(std::move(levels));
        WaveEquipSuits.push_back(ReadSuits(wave));
        const Json* talents = OptionalArray(wave, 4);
        // A wave without talents still gets an empty list, or the talents of later waves would
        // move down by one.
        WaveTalentInfo.push_back(talents ? talents->get<std::vector<std::string>>() : std::vector<std::string>{});
    }
    // The loop may have ended early, so the array's size gives way to the number of waves read.
    // ReadWaveHp relies on this count.
    WaveCount = static_cast<int32_t>(WaveEnemyId.size());
}

StageEnemyInfo::StageEnemyInfo(std::string_view stageId, int32_t leftHp) {
    BossWave boss = StageBossWave(stageId);
    // The form fills exactly one wave; a layout with more would send the battle to waves that do not exist.
    if (boss.BattleView->MaxWave != 1)
        throw ArgumentException("battle view " + boss.BattleView->Id + " of a boss stage has " +
                                    std::to_string(boss.BattleView->MaxWave) + " waves instead of 1",
                                "stageId");
    if (boss.Stage->ModesData.empty())
        throw ArgumentException("stage " + boss.Stage->Id + " has no stage mode", "stageId");
    const auto* mode = &RequiredRecord(GdsManager::IdStageModesDataDictionary, boss.Stage->ModesData.front());
    if (boss.Boss->EnemyId.empty())
        throw ArgumentException("battle view " + boss.BattleView->Id + " names no boss", "stageId");
    if (mode->BossLevelRange.empty())
        throw ArgumentException("stage mode " + mode->Id + " has no boss level", "stageId");

    WaveCount = boss.BattleView->MaxWave;
    WaveFormationInfo = {Formation(boss.Boss->Formation)};
    // The outer braces are the list of waves and the inner ones the monsters of that wave. The
    // empty inner lists below still count as one wave each.
    WaveEnemyId = {{boss.Boss->EnemyId.front()}};
    WaveEnemyLevel = {{mode->BossLevelRange.front()}};
    WaveEquipSuits = {{}};
    WaveTalentInfo = {{}};
    TitanLeftHp = leftHp;
}

StageEnemyInfo::StageEnemyInfo(std::string_view stageId, const ArenaPlayerDetailInfo& playerDetailInfo) {
    BossWave boss = StageBossWave(stageId);
    WaveCount = boss.BattleView->MaxWave;
    // The boss wave's formation is the fallback; it stays when no team is found or the team's
    // formation id is empty or unknown.
    WaveFormationInfo = {Formation(boss.Boss->Formation)};

    const ArenaPlayerTeam* team = nullptr;
    // The keys are tried in this order and "2" is not among them. Without a match both target
    // lists stay empty.
    for (std::string_view key : {"0", "1", "3"})
        if ((team = playerDetailInfo.Teams.get(key))) break;
    if (!team) return;

    // The table is asked first because Formation demands an existing record, and here an unknown
    // id is no error.
    if (!team->formation.empty() && GdsManager::IdEnemyFormationDictionary &&
        GdsManager::IdEnemyFormationDictionary->ContainsKey(team->formation))
        WaveFormationInfo = {Formation(team->formation)};

    for (std::string_view key : KeyList) {
        const auto* hero = team->Heroes.get(key);
        const auto* troop = team->Troops.get(key);
        const int32_t* health = playerDetailInfo.LeftHp.get(key);
        std::shared_ptr<HeroInfo> heroInfo = hero ? *hero : nullptr;
        if (heroInfo) {
            heroInfo->EquipmentInfos = team->EquipmentFor(heroInfo->Id);
            heroInfo->LeftHp = health ? *health : 0;
        }
        // Both lists grow for every key, so the index is the position: heroes at "1" and "3" only
        // give null, hero, null, hero, null.
        ArenaTargetHeroInfos.push_back(std::move(heroInfo));
        ArenaTargetTroopInfos.push_back(troop ? *troop : nullptr);
    }
}

void StageEnemyInfo::SetEnemyRemainHp(const Json& waves) { ReadWaveHp(waves, EnemyRemainHp); }

void StageEnemyInfo::SetEnemyTotalHp(const Json& waves) { ReadWaveHp(waves, EnemyTotalHp); }

// Values are collected in a local list and moved over at the end, so a wave that throws leaves the
// target as it was. With WaveCount 3 and a null second wave, the target ends up with one wave.
void StageEnemyInfo::ReadWaveHp(const Json& waves, std::vector<std::vector<int32_t>>& target) const {
    if (waves.is_null()) return;
    if (!waves.is_array()) throw ArgumentException("the wave health text is not a JSON array", "waves");
    std::vector<std::vector<int32_t>> read;
    for (size_t wave = 0; wave < static_cast<size_t>(WaveCount); ++wave) {
        if (wave >= waves.size() || !waves[wave].is_array()) break;
        read.push_back(waves[wave].at(1).get<std::vector<int32_t>>());
    }
    target = std::move(read);
}
