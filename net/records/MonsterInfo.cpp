/*
 * Builds the snapshot of a wave monster and answers talent questions from its talent text; the
 * power calculation goes from the monster's record to its talent tree through the GdsManager
 * tables.
 */
#include "net/records/MonsterInfo.h"

#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTalent.h"
#include "gamedata/units/TalentText.h"
#include "net/EngineGuid.h"
#include "net/records/RecordJson.h"

// Each call draws a fresh GUID, so two monsters built from equal arguments still differ in OnlyId;
// a default-constructed one keeps it empty.
MonsterInfo::MonsterInfo(std::string id, int32_t level, int32_t skillLevel,
                         std::optional<std::vector<EquipmentInfo>> equipmentInfos, std::string talent)
    : EquipmentInfos(std::move(equipmentInfos)),
      id_(std::move(id)),
      level_(level),
      skillLevel_(skillLevel),
      talent_(std::move(talent)),
      onlyId_(NewEngineGuid()) {}

int32_t MonsterInfo::TalentLevel() const { return talent_text::Level(talent_); }

int32_t MonsterInfo::GetTalent(int32_t layer) const { return talent_text::Digit(talent_, layer); }

int32_t MonsterInfo::GetTalentPower() const {
    int32_t level = TalentLevel();
    // Level 0 ends here, before id_ is looked up in the monster table.
    if (level == 0) return 0;
    const GdsMonster* monster = GdsManager::IdMonsterDictionary->Item(id_);
    // A talent text on a monster without a tree names nothing to count.
    if (!monster->TalentTree || monster->TalentTree->empty()) return 0;
    return GdsManager::IdTalentTreeDictionary->Item(*monster->TalentTree)->GetTalentPower(talent_, level);
}

void to_json(nlohmann::ordered_json& json, const MonsterInfo& info) {
    // Absent equipment is written as null, so the key is present either way.
    json = nlohmann::ordered_json{{"equipments", record_json::Write(info.EquipmentInfos)}};
}
