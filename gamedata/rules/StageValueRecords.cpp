/*
 * Turns JSON objects of stage design rows into value records in two ways. The FromJson factories
 * start from a default record and overwrite the members whose key is found, while the constructors
 * pass every key through Require. Rewards and costs become separately allocated shared objects.
 */
#include "gamedata/rules/StageValueRecords.h"

#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

namespace {
using Json = nlohmann::ordered_json;
using json_rows::Assign;
using json_rows::Member;
}  // namespace

std::shared_ptr<ExtraDifficulty> ExtraDifficulty::FromJson(const Json& object) {
    auto extra = std::make_shared<ExtraDifficulty>();
    // A text goes through GetEnum; any other value is read as the number and cast as it stands.
    // Without the key the mode stays Easy.
    if (const Json* difficulty = Member(object, "difficulty")) {
        extra->Difficulty = difficulty->is_string()
                                ? GdsAbstractBase::GetEnum<GdsEnumStageMode>(difficulty->get<std::string>())
                                : static_cast<GdsEnumStageMode>(difficulty->get<int32_t>());
    }
    Assign(object, "popup_prefab", extra->PopupTemplate);
    Assign(object, "furthest_province", extra->FurthestProvince);
    Assign(object, "map_tint", extra->MapTint);
    Assign(object, "preview_tint", extra->PreviewTint);
    if (const Json* full = Member(object, "full_star_to_loot")) extra->FullStarToLoot = full->get<bool>();
    // Stays null when the key is not found, so a reader must test the pointer; the same holds for
    // the cost.
    if (const Json* yield = Member(object, "unlock_yield")) extra->UnlockYield = std::make_shared<Yield>(*yield);
    if (const Json* cost = Member(object, "unlock_cost")) extra->UnlockCost = std::make_shared<Cost>(*cost);
    return extra;
}

// Members initialise in declaration order, so when several keys are missing, star_condition is the
// first one to be required.
StarsConfig::StarsConfig(const Json& object)
    : EnumStarCondition(
          static_cast<GdsEnumStarCondition>(GdsAbstractBase::Require(object, "star_condition").get<int32_t>())),
      Variable(GdsAbstractBase::Require(object, "variable").get<int32_t>()),
      StarDesc(json_rows::TextOrEmpty(GdsAbstractBase::Require(object, "star_desc"))) {}

PawnChangeRuleDisplay::PawnChangeRuleDisplay(const Json& object)
    : Description(json_rows::TextOrEmpty(GdsAbstractBase::Require(object, "description"))),
      PawnDisplay(GdsAbstractBase::GetListFromData<std::string>(GdsAbstractBase::Require(object, "pawn_display"))) {}

std::shared_ptr<StarReward> StarReward::FromJson(const Json& object) {
    auto reward = std::make_shared<StarReward>();
    if (const Json* count = Member(object, "star_count")) reward->StarCount = count->get<int32_t>();
    // A box without a reward keeps a null pointer, not an empty Yield.
    if (const Json* yield = Member(object, "star_reward")) reward->StarRewardYield = std::make_shared<Yield>(*yield);
    return reward;
}
