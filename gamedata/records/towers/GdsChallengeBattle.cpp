/*
 * Turns one JSON row into a challenge battle with its three stage lists, rules, enum lists and
 * optional unlock cost. The base class reads its part first, then the constructor fills the
 * members, sending stage arrays through one helper and enum arrays through another. The premier
 * buff is kept as an id and resolved on request, so building a battle does not look it up.
 */
#include "gamedata/records/towers/GdsChallengeBattle.h"

#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Text;

namespace {

// An array of stage objects, required.
GdsChallengeBattle::StageList Stages(const Json& row, std::string_view key) {
    const Json& array = json_rows::ArrayOf(GdsAbstractBase::Require(row, key), key);
    GdsChallengeBattle::StageList stages;
    stages.reserve(array.size());
    // A null element becomes a null pointer in the list instead of being dropped, so later stages
    // keep their positions; code that walks the list must expect it.
    for (const auto& element : array) stages.push_back(GdsChallengeStage::FromJson(element));
    return stages;
}

// An array of enum numbers, required; each number is taken as it is.
template <class E>
std::vector<E> EnumNumbers(const Json& row, std::string_view key) {
    std::vector<E> values;
    for (int32_t number : GdsAbstractBase::GetDataFromArray<int32_t>(row, key))
        values.push_back(static_cast<E>(number));
    return values;
}

}  // namespace

std::shared_ptr<GdsChallengeStage> GdsChallengeStage::FromJson(const Json& object) {
    // Null is let through before the object check, as it stands for an empty slot.
    if (object.is_null()) return nullptr;
    json_rows::ObjectOf(object, "the stages");
    auto stage = std::make_shared<GdsChallengeStage>();
    stage->MonsterLevel = Text(object, "monster_level_formula");
    stage->BossLevel = Text(object, "boss_level_formula");
    // A missing key and an explicit null both leave the optional unset.
    if (const Json* views = json_rows::Find(object, "battle_views"); views && !views->is_null())
        stage->BattleViewIdList = GdsAbstractBase::GetListFromData<std::string>(*views);
    return stage;
}

GdsChallengeBattle::GdsChallengeBattle(const Json& row) : GdsAbstractBase(row) {
    GdsStage::InitStageSkills(row, "battle_skill", StageSkills);
    DisplayName = Text(row, "display_name");
    SpecialRules = json_rows::ObjectEntries<ChallengeRule>(row, "special_rules");
    SpecialRealm = EnumNumbers<RealmEnum>(row, "special_realm");
    SpecialElement = EnumNumbers<ElementEnum>(row, "special_element");
    ExchangeShop = Text(row, "exchange_shop");
    ThemeImg = Text(row, "theme_img");
    EnemySkillLevel = json_rows::Int32(row, "enemy_skill_lv");
    BossSkillLevel = json_rows::Int32(row, "boss_skill_lv");
    PremierBuffId = Text(row, "boss_premier_buff");
    ThemeStory = Text(row, "theme_story");
    // The row's text comes without the mark: "ff8800" becomes "#ff8800".
    ThemeTint = "#" + Text(row, "theme_tint");
    AbGroup = GetDataFromObject<int32_t>(row, "ab_group");
    NormalStages = Stages(row, "normal_stages");
    EliteStages = Stages(row, "elite_stages");
    BossStages = Stages(row, "boss_stages");
    // A missing key or a value that is not an array leaves the pointer null, so callers must test
    // it first.
    if (const Json* cost = json_rows::Find(row, "unlock_cost"); cost && cost->is_array())
        UnlockCost = std::make_shared<Cost>(*cost);
}

const GdsBattleBuff* GdsChallengeBattle::PremierBattleBuff() const {
    if (PremierBuffId.empty()) return nullptr;
    return campaign_tables::FindBattleBuff(PremierBuffId);
}
