#pragma once
// The texts of the resource and stat tips: a player resource's name, description and the resource that holds
// its cap, and a stat's title and description, all looked up in the language table.

#include <span>
#include <string>

#include "base/CompositeFormat.h"
#include "gamedata/rules/PlayerResourceEnum.h"

// The stats that hero, stage and event screens explain with a tip.
enum class GameAttrEnum : int32_t {
    TeamCost = 0,
    TeamPower = 1,
    HeroLevel = 2,
    HeroAscension = 3,
    Attack = 4,
    Denfense = 5,
    Health = 6,
    HeroRarity = 7,
    Class = 8,
    RecommendPower = 9,
    Critical = 10,
    ManaBonus = 11,
    HealthBonus = 12,
    XpHero = 13,
    ArenaInfo = 14,
    MonthHeroDesc = 15,
    HeroBreakThrough = 16,
};

class FloatViewManager {
public:
    // A resource without a tip row is an ArgumentOutOfRangeException naming "resourceEnum".
    static std::string GetResourceNameByResourceEnum(PlayerResourceEnum resourceEnum);
    // The description formatted with args (the train tower ticket takes one, the war energy three).
    static std::string GetResourceDescByResourceEnum(PlayerResourceEnum resourceEnum,
                                                     std::span<const base::FormatArg> args = {});
    // The resource that holds the cap of resourceEnum: MaxFood, MaxIron, MaxRecruits, MaxWorldEnergy,
    // MaxChallengeBattleEnergy, MaxTrainTowerTicket, MaxTournamentFightTimes, else itself.
    static PlayerResourceEnum GetMaxResourceEnumByResourceEnum(PlayerResourceEnum resourceEnum);
    // Whether the resource's tip shows a capacity line (Food, Iron, Recruits, Exp, ToadCoin, TrainTowerTicket).
    static bool ShowsMaxCount(PlayerResourceEnum resourceEnum);

    // A stat outside the enumeration is an ArgumentOutOfRangeException naming "attrEnum".
    static std::string GetAttrNameByEnum(GameAttrEnum attrEnum);
    static std::string GetAttrDescByEnum(GameAttrEnum attrEnum);
};
