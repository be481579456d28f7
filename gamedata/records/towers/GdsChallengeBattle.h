#pragma once
// A challenge battle (table "ChallengeBattle"): a ladder of stages fought under a rotating special rule,
// element and realm, with stage skills, a premier buff for bosses and enemy strength by player group. The
// event tower, the trial tower and the co-op stages fight on these records too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsStageSkill.h"

class GdsBattleBuff;

// One stage of the ladder. The level formulas are carried as text; the client does not evaluate them.
class GdsChallengeStage {
public:
    GdsChallengeStage() = default;
    // "monster_level_formula", "boss_level_formula", "battle_views"; a missing key leaves its member null.
    static std::shared_ptr<GdsChallengeStage> FromJson(const nlohmann::ordered_json& object);

    std::string MonsterLevel;                                  // 0
    std::string BossLevel;                                     // 1
    std::optional<std::vector<std::string>> BattleViewIdList;  // 2: ids of table "BattleView"
};

template <>
struct RecordLayout<GdsChallengeStage> {
    using R = GdsChallengeStage;
    using Fields = FieldList<Field<0, &R::MonsterLevel>, Field<1, &R::BossLevel>, Field<2, &R::BattleViewIdList>>;
};

class GdsChallengeBattle : public GdsAbstractBase {
public:
    using StageSkillList = std::vector<std::shared_ptr<GdsStageSkill>>;
    using StageList = std::vector<std::shared_ptr<GdsChallengeStage>>;

    GdsChallengeBattle() = default;
    explicit GdsChallengeBattle(const nlohmann::ordered_json& row);

    std::optional<StageSkillList> StageSkills;  // null when the JSON row has no "battle_skill"
    std::string DisplayName;
    std::vector<std::shared_ptr<ChallengeRule>> SpecialRules;
    std::vector<RealmEnum> SpecialRealm;
    std::vector<ElementEnum> SpecialElement;
    std::string ExchangeShop;
    std::string ThemeImg;
    int32_t EnemySkillLevel = 0;
    int32_t BossSkillLevel = 0;
    std::string PremierBuffId;  // id of table "BattleBuff"; empty when none
    std::string ThemeStory;
    std::string ThemeTint;                     // "#" and the hex colour
    OrderedMap<std::string, int32_t> AbGroup;  // player group -> enemy strength in 1/10000
    StageList NormalStages;                    // the ladder, in order
    StageList EliteStages;
    StageList BossStages;
    std::shared_ptr<Cost> UnlockCost;  // null when the JSON row has no cost array

    // The buff record of PremierBuffId, looked up on every call; null for an empty or unknown id.
    const GdsBattleBuff* PremierBattleBuff() const;
};

template <>
struct RecordLayout<GdsChallengeBattle> {
    using R = GdsChallengeBattle;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::StageSkills>, Field<4, &R::DisplayName>, Field<5, &R::SpecialRules>,
                             Field<6, &R::SpecialRealm>, Field<7, &R::SpecialElement>, Field<8, &R::ExchangeShop>,
                             Field<9, &R::ThemeImg>, Field<10, &R::EnemySkillLevel>, Field<11, &R::BossSkillLevel>,
                             Field<12, &R::PremierBuffId>, Field<13, &R::ThemeStory>, Field<14, &R::ThemeTint>,
                             Field<15, &R::AbGroup>, Field<16, &R::NormalStages>, Field<17, &R::EliteStages>,
                             Field<18, &R::BossStages>, Field<19, &R::UnlockCost>>;
};
