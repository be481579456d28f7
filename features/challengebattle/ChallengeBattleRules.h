#pragma once
// The challenge battle's season rules that its screens, the team editor and the PVE hub share: the season
// phase, the stage kinds, a stage's fight cost and energy figure, and the season's favoured element, realm and
// boosted attribute with the hero multiplier they give. The record's indexes are the server's: one outside the
// design record's lists gives no favoured value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"

struct ChallengeBattle;
struct ChallengeBattleStage;
class Cost;
class GdsChallengeBattle;
class UnifiedAttr;
class UserData;

enum class StageTypeEnum : int32_t { Normal = 0, Elite = 1, Boss = 2 };

// The season's phase at a time: Status 1 while fighting (FightBeginTime <= t < FightEndTime), 2 while the
// results are out (until ViewEndTime), else 0; LeftTime is the time to the phase's end, 0 in phase 0.
struct ChallengeBattleSeasonPhase {
    int32_t Status = 0;
    int64_t LeftTime = 0;
};

// The favoured hero element and realm with their multipliers, and the boosted battle attribute; each none
// without a season, a design record or an entry at the record's index.
struct ChallengeBattleSeasonRules {
    std::optional<ElementEnum> Element;
    int32_t ElementValue = 1;
    std::optional<RealmEnum> Realm;
    int32_t RealmValue = 1;
    std::shared_ptr<UnifiedAttr> BoostedAttribute;
    std::string SpecialRule;  // the rule text the attribute was built from

    // The boosted attribute's name; empty without one.
    std::string BoostedAttributeName() const;
    // ElementValue for a hero of the favoured element (else 1) times RealmValue for one of the favoured realm.
    int32_t HeroMultiplier(ElementEnum element, RealmEnum realm) const;
};

class ChallengeBattleRules {
public:
    static ChallengeBattleSeasonPhase SeasonPhase(const ChallengeBattle* battle, int64_t time);

    // The last stage of the ladder: its level is the number of stages.
    static bool IsFinalStage(const ChallengeBattle& battle, const ChallengeBattleStage& stage);
    // Boss before elite by ladder position StageLevel - 1 in the mode's settings; Normal without settings.
    static StageTypeEnum StageType(int32_t stageLevel);

    // The fight cost of a stage level; null when the settings have no entry for it.
    static std::shared_ptr<Cost> FightCost(int32_t stageLevel);
    // The challenge-battle energy a fight of the level asks; 0 without such an item or without a cost.
    static int32_t EnergyCost(int32_t stageLevel);
    // Whether the player's challenge-battle energy covers the level's energy figure.
    static bool EnergyIsEnough(const UserData& user, int32_t stageLevel);
    // Whether the level has a fight cost and the player meets it.
    static bool CanPayFightCost(UserData& user, int32_t stageLevel);

    // The rules of the held season; all none without one.
    static ChallengeBattleSeasonRules SeasonRules(const ChallengeBattle* battle);
    static ChallengeBattleSeasonRules SeasonRules(const ChallengeBattle& battle, const GdsChallengeBattle& record);
};
