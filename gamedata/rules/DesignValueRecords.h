#pragma once
// Small value records that design rows hold: challenge set-ups and rules, rank and laurel bands (closed on
// both ends), item limits, talent attributes and levels, texts per language. Each has an empty constructor
// for the binary reader (layouts in gamedata/readers/DesignValueLayouts.h) and one from its JSON object,
// which requires every key it reads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"

class ChallengeRankingReward {
public:
    ChallengeRankingReward() = default;
    explicit ChallengeRankingReward(const nlohmann::ordered_json& object);
    int32_t RankingBegin = 0;
    int32_t RankingEnd = 0;
    std::shared_ptr<Yield> Rewards;
};

class ChallengeModes {
public:
    ChallengeModes() = default;
    explicit ChallengeModes(const nlohmann::ordered_json& object);
    std::string Province;
    std::vector<std::shared_ptr<ChallengeRankingReward>> RankingReward;
    std::shared_ptr<Constraint> HeroConstraint;
    std::shared_ptr<Constraint> TroopConstraint;
    std::shared_ptr<Constraint> ItemConstraint;
};

class ChallengeRule {
public:
    ChallengeRule() = default;
    explicit ChallengeRule(const nlohmann::ordered_json& object);
    std::string SpecialRule;
    int32_t Min = 0;
    int32_t Max = 0;
};

// One text in one language; "999" marks the entry shown when none has the current language.
class GdsI18NText {
public:
    static constexpr std::string_view FallbackLanguage = "999";

    GdsI18NText() = default;
    explicit GdsI18NText(const nlohmann::ordered_json& object);
    std::string Language;
    // None when the row or record stores null, which some readers tell apart from an empty text.
    std::optional<std::string> Content;

    // The entry of the language, else the fallback entry, else the empty text.
    static std::string Pick(const std::vector<std::shared_ptr<GdsI18NText>>& texts, std::string_view language);
};

class ItemLimit {
public:
    ItemLimit() = default;
    // "item", "num", "CD", "show_limit" (a JSON boolean), "desc".
    explicit ItemLimit(const nlohmann::ordered_json& object);
    std::string Item;
    int32_t Num = 0;
    int32_t CD = 0;
    bool ShowLimit = false;
    std::string Desc;
};

class TalentPointAttr {
public:
    TalentPointAttr() = default;
    // "attr" (an address text), "num".
    explicit TalentPointAttr(const nlohmann::ordered_json& object);
    std::shared_ptr<UnifiedAttr> Attr;
    int32_t Num = 0;
};

enum class GdsTalentTreeLevelType : int32_t { Switch = 0, Select = 1 };

class TalentTreeLevel {
public:
    TalentTreeLevel() = default;
    // "TalentPoints", "LevelType", "UnlockCost".
    explicit TalentTreeLevel(const nlohmann::ordered_json& object);
    std::vector<std::string> TalentPoints;
    GdsTalentTreeLevelType LevelType = GdsTalentTreeLevelType::Switch;
    std::shared_ptr<Cost> UnlockCost;
};

// An arena band by laurel count, min and max included.
class LaurelStage {
public:
    LaurelStage() = default;
    explicit LaurelStage(const nlohmann::ordered_json& object);
    std::string Stage;
    int32_t _min = 0;
    int32_t _max = 0;
    bool InRange(int32_t laurel) const { return _min <= laurel && laurel <= _max; }
};

// The reward of a band of ranks, min and max included.
class RankReward {
public:
    RankReward() = default;
    explicit RankReward(const nlohmann::ordered_json& object);
    std::shared_ptr<Yield> Rewards;
    int32_t _min = 0;
    int32_t _max = 0;
    bool InRange(int32_t value) const { return _min <= value && value <= _max; }
};

// A star cost, reward and description; no binary form. Member by member: a key the object lacks leaves
// its member as it is.
struct StageStars {
    std::shared_ptr<Cost> StarCost;
    std::shared_ptr<Yield> StarYeild;
    std::string StarDesc;
    static StageStars FromJson(const nlohmann::ordered_json& object);
};

// The alternative costs of one pull option of a summon pool; absent when the option names none.
struct CostAndDependentDataList {
    std::optional<std::vector<std::shared_ptr<Cost>>> CostList;
};
