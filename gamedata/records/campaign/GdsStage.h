#pragma once
// A campaign stage (table "Stage") and the static queries that turn campaign positions into stages and find
// the next playable position. Read from the binary table by its own reader
// (gamedata/readers/GdsStageFormatter.h).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/GdsStageFormatter.h"
#include "gamedata/readers/StageValueLayouts.h"
#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsStageSkill.h"

// Kinds of drops that result screens show apart.
enum class DropItemEnum : int32_t {
    Unknown = 0,
    Exp = 1,
    Gem = 2,
    Item = 3,
    Hero = 4,
    Troop = 5,
    Recruits = 6,
    Food = 7,
    Iron = 8,
    ToadCoin = 9,
};

template <>
struct EnumNames<DropItemEnum> {
    using E = DropItemEnum;
    static constexpr std::array<std::pair<E, std::string_view>, 10> Items{{{E::Unknown, "Unknown"},
                                                                           {E::Exp, "Exp"},
                                                                           {E::Gem, "Gem"},
                                                                           {E::Item, "Item"},
                                                                           {E::Hero, "Hero"},
                                                                           {E::Troop, "Troop"},
                                                                           {E::Recruits, "Recruits"},
                                                                           {E::Food, "Food"},
                                                                           {E::Iron, "Iron"},
                                                                           {E::ToadCoin, "ToadCoin"}}};
};

class GdsStage : public GdsAbstractBase {
public:
    using CostItemList = std::vector<std::shared_ptr<CostItem>>;
    using StageSkillList = std::vector<std::shared_ptr<GdsStageSkill>>;
    using ResourceData = std::tuple<DropItemEnum, int32_t, bool>;

    // The board-rule introduction keys, cleared together when one of them is shown.
    static constexpr std::array<std::string_view, 4> FirstOpenPopKeys{"winter_rule_desc", "spring_festival_rule_desc",
                                                                      "south_savage_rule_desc", "mid_autumn_rule_desc"};

    std::string Title;
    std::string DisplayName;
    std::string BattleView;
    std::vector<std::string> ModesData;  // index = stage mode
    std::optional<StageSkillList> StageSkills;
    std::optional<StageSkillList> LordSkills;
    std::vector<CostItemList> FightCost;  // per stage mode, the cost items of one fight
    std::vector<CostItemList> LootCost;   // per stage mode, the extra cost items of one raid
    std::string PreviewImg;
    std::vector<std::string> YieldShown;
    std::string AssignedBgm;
    int32_t YieldShownNum = 0;
    int32_t TeamPower = 0;
    ElementEnum ReflectIcon = ElementEnum::None;
    std::vector<std::string> PawnChangeRules;
    std::shared_ptr<PawnChangeRuleDisplay> PawnChangeRulesDisplay;
    std::string FirstOpenShowPopKey;

    GdsStage() = default;
    explicit GdsStage(const nlohmann::ordered_json& row);

    // The stage at a campaign position, or null for an unknown season, a number outside its list or an id
    // that a table lacks.
    static const GdsStage* GetGdsStage(int32_t season, int32_t province, int32_t stage);
    // The stage of that id, or null.
    static const GdsStage* GetGdsStage(std::string_view stageId);

    // The next playable position after the given one in the mode; with no progress (stages null or empty)
    // the first position. Only three candidates are tried: the next stage, the next province's first stage,
    // the next season's first stage.
    static std::optional<SeasonProvinceStageInfo> GetNextSeasonProvinceStageInfo(
        const SeasonProvinceStageInfo& seasonProvinceStageInfo, const std::vector<std::string>* stages,
        int32_t stageMode);
    // The position itself when it is playable in the mode, else none. A stage whose battle layout id the
    // "BattleView" table lacks fails with the table's error.
    static std::optional<SeasonProvinceStageInfo> NextSeasonProvinceStageInfo(int32_t season, int32_t province,
                                                                              int32_t stage, int32_t stageMode);
    // The stage's place in the first province (in table order) that lists it; (0, 0) when none does.
    static StageUpInfo GetStageUpInfoByStageId(std::string_view stageId);

    static DropItemEnum GetDropItemEnumByResourceEnum(PlayerResourceEnum resourceEnum);
    // Moves the first reward item of the resource out of the result into the list, as (kind, value, false).
    static void SeparateResourceFromYieldResult(PlayerResourceEnum resourceEnum, YieldResult& yieldResult,
                                                std::vector<ResourceData>& resourceDataList);
    // A skill list of a JSON row: untouched when the row lacks the key; otherwise a new list, filled when
    // the value is an array.
    static void InitStageSkills(const nlohmann::ordered_json& jObject, std::string_view key,
                                std::optional<StageSkillList>& skills);
};

template <>
struct HandWrittenReader<GdsStage> {
    using Formatter = GdsStageFormatter;
};
