#pragma once
// The set-up command "G": everything a battle needs besides the design data. Constructing it installs the new
// battle; running it builds the fight, lays out the first board, fires the skills that act at once and gives
// out the premier buffs. Its text is always the first entry of a battle log.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/FightRuleConfig.h"
#include "battle/model/fight/FightType.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"

class BattleUnit;
class GdsBattleBuff;
class NewAttackResult;
class StageEnemyInfo;

class GateInitCommand final : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "G";
    // The text of an empty hero, troop or item slot.
    static constexpr const char* NullHeroTroopOrItem = "Null";
    static constexpr int HeroSlotCount = 5;
    static constexpr int TroopSlotCount = 5;
    static constexpr int ItemSlotCount = 4;

    struct GateInitCommandParam {
        int32_t Seed = 0;
        std::string StageId;
        std::string ModesDataId;
        std::string BattleViewId;
        std::string GveId;
        std::string EventTowerId;
        // Null for an empty slot; live play gives 5, 5 and 4 slots.
        std::vector<std::shared_ptr<::HeroInfo>> HeroInfoList;
        std::vector<std::shared_ptr<::TroopInfo>> TroopInfoList;
        std::vector<std::shared_ptr<::ItemInfo>> ItemInfoList;
        std::shared_ptr<const ::StageEnemyInfo> EnemyInfo;
        ::FightType FightType = ::FightType::None;
        float StartFightTime = 0;
        std::optional<::SpecialRuleConfig> SpecialRuleConfig;
        std::optional<std::vector<std::string>> AbGroup;
        // The id of a scripted tutorial board, or empty.
        std::string SpecialPawnId;
        std::shared_ptr<OrderedMap<std::string, int32_t>> UserUseItemDic =
            std::make_shared<OrderedMap<std::string, int32_t>>();
        int32_t UserUseGem = 0;
    };

    // The payload of "G".
    struct PostData {
        std::vector<std::shared_ptr<NewAttackResult>> StageSkillResults;
        std::vector<std::shared_ptr<NewAttackResult>> EquipmentSkillResults;
        std::shared_ptr<NewAttackResult> PremierBuffResult;
    };

    // Installs a new battle data seeded from the parameters. A text field holding a log separator ('@' or '#')
    // would corrupt the log, which escapes nothing: such a set-up is refused with an ArgumentException before
    // the running battle is replaced.
    explicit GateInitCommand(GateInitCommandParam param);
    // Reads the pieces of a "G" text (piece 0 is the name); what the text does not carry comes from the battle
    // data current now. Too few pieces raise an index error, a bad number a format error.
    static std::unique_ptr<GateInitCommand> FromLogParameters(const std::vector<std::string_view>& pieces);

    std::string CommandName() const override { return Command; }
    ParamList CommandParams() const override;
    // The text built at construction, where its fields were checked for separators.
    std::string ToString() const override { return _text; }
    bool NeedTurnSettlement() const override { return false; }
    void DirectUpdate() override;
    // A set-up is always accepted.
    BattleEventResponseEnum CheckBattleEnd() const override { return BattleEventResponseEnum::Success; }
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override { return BattleEventResponseEnum::Success; }

    // The battle settings turn the board strategy on for the fight type.
    static bool StrategyOn(::FightType fightType);
    // HeroTeamPower x 10000 / EnemyTeamPower: the product wraps in 32 bits as the server computes it, the
    // division truncates, and a zero enemy power gives 0.
    static int32_t TeamPowerRatio(int32_t heroTeamPower, int32_t enemyTeamPower);
    // The board strategy for a fight type, from the power ratio of both sides.
    static PawnStrategyType StrategyType(::FightType fightType, int32_t heroTeamPower, int32_t enemyTeamPower);
    // The element of at least three heroes of the team (their hero records'), in slot order; none gives Blue.
    static ElementEnum MainElement(const std::vector<std::shared_ptr<::HeroInfo>>& heroes, bool& hasMainElement);

    int32_t Seed() const { return _seed; }
    const std::string& ModesDataId() const { return _modesDataId; }
    ::FightType FightType() const { return _fightType; }
    float StartFightTime() const { return _startFightTime; }
    const std::vector<std::shared_ptr<::HeroInfo>>& HeroInfos() const { return _heroInfoList; }
    const std::vector<std::shared_ptr<::TroopInfo>>& TroopInfos() const { return _troopInfoList; }
    const std::vector<std::shared_ptr<::ItemInfo>>& ItemInfos() const { return _itemInfoList; }
    const std::shared_ptr<const ::StageEnemyInfo>& EnemyInfo() const { return _enemyInfo; }
    const std::vector<std::vector<std::shared_ptr<::EnemyInfo>>>& EnemyInfos() const { return _enemyInfos; }
    const std::optional<::SpecialRuleConfig>& SpecialRule() const { return _specialRuleConfig; }
    const std::optional<std::vector<std::string>>& AbGroups() const { return _abGroups; }
    const std::string& BattleViewId() const { return _battleViewId; }

    // Fixed at construction, as every field the text holds.
    const std::string StageId;
    int32_t HeroTeamPower = 0;
    int32_t EnemyTeamPower = 0;

private:
    // The set-up steps after the fight is built, in their order; each appends its results to the payload.
    void FireStageSkills(PostData& postData) const;
    static void FireEquipmentSkills(PostData& postData);
    void GivePremierBuffs(PostData& postData) const;
    static void GivePremierBuff(PostData& postData, const std::shared_ptr<BattleUnit>& unit,
                                const GdsBattleBuff& record);

    int32_t _seed;
    std::string _modesDataId;
    std::vector<std::vector<std::shared_ptr<::EnemyInfo>>> _enemyInfos;
    std::vector<std::shared_ptr<::HeroInfo>> _heroInfoList;
    std::vector<std::shared_ptr<::TroopInfo>> _troopInfoList;
    std::vector<std::shared_ptr<::ItemInfo>> _itemInfoList;
    std::shared_ptr<const ::StageEnemyInfo> _enemyInfo;
    ::FightType _fightType;
    float _startFightTime;
    std::optional<::SpecialRuleConfig> _specialRuleConfig;
    std::optional<std::vector<std::string>> _abGroups;
    std::string _gveId;
    std::string _battleViewId;
    std::string _eventTowerId;
    std::string _text;
};
