/*
 * Builds hero snapshots, carries them through JSON and works out the power their talents add. A
 * snapshot holds the hero's design id, not the design record, so TalentAvailable and
 * GetTalentPower look it up in the GdsManager tables, which must exist by then. GetTalentPower
 * depends on TalentAvailable as its gate and on the talent text for the number of layers set.
 */
#include "net/records/HeroInfo.h"

#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTalent.h"
#include "gamedata/units/TalentText.h"
#include "net/records/RecordJson.h"
#include "player/HeroData.h"

using Json = nlohmann::ordered_json;

HeroInfo::HeroInfo(std::string baseId, int32_t ascend, int32_t level, int32_t skillLevel, int32_t growStar,
                   std::optional<std::vector<EquipmentInfo>> equipmentInfos, int32_t leftHp, std::string talent)
    : BaseId(std::move(baseId)),
      Ascend(ascend),
      Level(level),
      SkillLevel(skillLevel),
      LeftHp(leftHp),
      GrowStar(growStar),
      EquipmentInfos(std::move(equipmentInfos)),
      Talent(std::move(talent)) {}

// EquipmentInfos starts as an empty list and not as nullopt: the loop below dereferences it, and a
// hero wearing nothing stays distinct from a snapshot whose equipment was not given.
HeroInfo::HeroInfo(HeroData& hero)
    : BaseId(hero.BaseId),
      Ascend(hero.AscensionLevel),
      Level(hero.Level),
      SkillLevel(hero.SkillLevel),
      LeftHp(hero.Health),
      GrowStar(hero.GrowStar),
      EquipmentInfos(std::vector<EquipmentInfo>()),
      Talent(hero.Talent()) {
    // Null entries are skipped, so [a, null, b] becomes [a, b] and an index in the snapshot is not
    // a position on the hero.
    for (const auto& piece : hero.EquipmentInfos)
        if (piece) EquipmentInfos->push_back(EquipmentInfo::Of(*piece));
}

int32_t HeroInfo::TalentLevel() const { return talent_text::Level(Talent); }

int32_t HeroInfo::GetTalent(int32_t layer) const { return talent_text::Digit(Talent, layer); }

bool HeroInfo::TalentAvailable() const {
    const GdsHero* hero = GdsManager::IdHeroDictionary->Item(BaseId);
    if (!hero->TalentTree || hero->TalentTree->empty()) return false;
    if (Ascend != hero->GetMaxAscend()) return false;
    // The level cap depends on the ascension, which the line above has already matched to the
    // maximum. These tests are for equality, so a value above its cap also fails.
    if (Level != GdsHero::Hero().GetMaxLevel(hero->Star, Ascend)) return false;
    return SkillLevel == GdsManager::IdSkillDictionary->Item(hero->ActiveSkill)->MaxLevel;
}

int32_t HeroInfo::GetTalentPower() const {
    // This check must come first: it proves that TalentTree is set, which the dereference in the
    // last line relies on.
    if (!TalentAvailable()) return 0;
    int32_t level = TalentLevel();
    if (level == 0) return 0;
    const GdsHero* hero = GdsManager::IdHeroDictionary->Item(BaseId);
    return GdsManager::IdTalentTreeDictionary->Item(*hero->TalentTree)->GetTalentPower(Talent, level);
}

void to_json(Json& json, const HeroInfo& info) {
    json = Json{{"base_id", info.BaseId},     {"ascension_level", info.Ascend},
                {"level", info.Level},        {"skill_level", info.SkillLevel},
                {"left_hp", info.LeftHp},     {"id", info.Id},
                {"grow_star", info.GrowStar}, {"equipments", record_json::Write(info.EquipmentInfos)},
                {"talent", info.Talent}};
}

// MaxHp is not touched here, so a reused object keeps its old value and a fresh one stays at 0.
void from_json(const Json& json, HeroInfo& info) {
    record_json::Read(json, "base_id", info.BaseId);
    record_json::Read(json, "ascension_level", info.Ascend);
    record_json::Read(json, "level", info.Level);
    record_json::Read(json, "skill_level", info.SkillLevel);
    record_json::Read(json, "left_hp", info.LeftHp);
    record_json::Read(json, "id", info.Id);
    record_json::Read(json, "grow_star", info.GrowStar);
    record_json::Read(json, "equipments", info.EquipmentInfos);
    record_json::Read(json, "talent", info.Talent);
}
