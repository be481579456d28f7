#include "net/records/HeroInfo.h"

#include "gamedata/units/TalentText.h"
#include "net/records/RecordJson.h"

using Json = nlohmann::ordered_json;

HeroInfo::HeroInfo(std::string baseId, int32_t ascend, int32_t level, int32_t skillLevel, int32_t growStar,
                   std::vector<EquipmentInfo> equipmentInfos, int32_t leftHp, std::string talent)
    : BaseId(std::move(baseId)),
      Ascend(ascend),
      Level(level),
      SkillLevel(skillLevel),
      LeftHp(leftHp),
      GrowStar(growStar),
      EquipmentInfos(std::move(equipmentInfos)),
      Talent(std::move(talent)) {}

int32_t HeroInfo::TalentLevel() const { return talent_text::Level(Talent); }

int32_t HeroInfo::GetTalent(int32_t layer) const { return talent_text::Digit(Talent, layer); }

void to_json(Json& json, const HeroInfo& info) {
    json = Json{{"base_id", info.BaseId},   {"ascension_level", info.Ascend},  {"level", info.Level},
                {"skill_level", info.SkillLevel}, {"left_hp", info.LeftHp},  {"id", info.Id},
                {"grow_star", info.GrowStar},  {"equipments", info.EquipmentInfos}, {"talent", info.Talent}};
}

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
