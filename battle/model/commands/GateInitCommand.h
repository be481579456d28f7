#pragma once
// The set-up command "G": everything a battle needs besides the design data. Constructing it installs the new
// battle; its text is always the first entry of a battle log.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/commands/AbstractBattleCommand.h"

class NewAttackResult;
class StageEnemyInfo;

// The special rule of a fight; element and realm by their numbers.
struct SpecialRuleConfig {
    std::string SpecialRule;
    int32_t SpecialElement = 0;
    int32_t SpecialElementValue = 0;
    int32_t SpecialRealm = 0;
    int32_t SpecialRealmValue = 0;

    bool operator==(const SpecialRuleConfig&) const = default;
};

class GateInitCommand : public AbstractBattleCommand {
public:
    static constexpr const char* Command = "G";
    // The text of an empty hero, troop or item slot.
    static constexpr const char* NullHeroTroopOrItem = "Null";
    static constexpr int HeroSlotCount = 5;
    static constexpr int TroopSlotCount = 5;
    static constexpr int ItemSlotCount = 4;

    // A hero slot as the log carries it. Equipment is the JSON text of the equipment list, absent for none.
    struct HeroSlot {
        std::string BaseId;
        int32_t Ascend = 0;
        int32_t Level = 0;
        int32_t SkillLevel = 0;
        int32_t GrowStar = 0;
        std::string Talent;
        std::optional<std::string> Equipment;
        bool operator==(const HeroSlot&) const = default;
    };
    struct TroopSlot {
        std::string BaseId;
        int32_t Level = 0;
        bool operator==(const TroopSlot&) const = default;
    };
    struct ItemSlot {
        std::string Id;
        int32_t Count = 0;
        bool operator==(const ItemSlot&) const = default;
    };

    struct GateInitCommandParam {
        int32_t Seed = 0;
        std::string StageId;
        std::string ModesDataId;
        std::string BattleViewId;
        std::string GveId;
        std::string EventTowerId;
        // Empty slots are absent; live play gives 5, 5 and 4 slots.
        std::vector<std::optional<HeroSlot>> HeroInfoList;
        std::vector<std::optional<TroopSlot>> TroopInfoList;
        std::vector<std::optional<ItemSlot>> ItemInfoList;
        std::shared_ptr<const ::StageEnemyInfo> EnemyInfo;
        int32_t FightType = 0;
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

    // Installs a new battle data seeded from the parameters.
    explicit GateInitCommand(GateInitCommandParam param);
    // Reads the pieces of a "G" text (piece 0 is the name); what the text does not carry comes from the battle
    // data current now. Too few pieces raise an index error, a bad number a format error.
    static std::unique_ptr<GateInitCommand> FromLogParameters(const std::vector<std::string_view>& pieces);

    std::string CommandName() const override { return Command; }
    std::vector<std::string> CommandParams() const override;
    bool NeedTurnSettlement() const override { return false; }
    void DirectUpdate() override;
    // A set-up is always accepted.
    BattleEventResponseEnum CheckBattleEnd() const override { return BattleEventResponseEnum::Success; }
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override { return BattleEventResponseEnum::Success; }

    int32_t Seed() const { return _seed; }
    int32_t FightType() const { return _fightType; }
    float StartFightTime() const { return _startFightTime; }
    const std::vector<std::optional<HeroSlot>>& HeroInfos() const { return _heroInfoList; }
    const std::vector<std::optional<TroopSlot>>& TroopInfos() const { return _troopInfoList; }
    const std::vector<std::optional<ItemSlot>>& ItemInfos() const { return _itemInfoList; }
    const std::shared_ptr<const ::StageEnemyInfo>& EnemyInfo() const { return _enemyInfo; }
    const std::optional<::SpecialRuleConfig>& SpecialRule() const { return _specialRuleConfig; }
    const std::optional<std::vector<std::string>>& AbGroups() const { return _abGroups; }

    std::string StageId;
    int32_t HeroTeamPower = 0;
    int32_t EnemyTeamPower = 0;

private:
    int32_t _seed;
    std::string _modesDataId;
    std::vector<std::optional<HeroSlot>> _heroInfoList;
    std::vector<std::optional<TroopSlot>> _troopInfoList;
    std::vector<std::optional<ItemSlot>> _itemInfoList;
    std::shared_ptr<const ::StageEnemyInfo> _enemyInfo;
    int32_t _fightType;
    float _startFightTime;
    std::optional<::SpecialRuleConfig> _specialRuleConfig;
    std::optional<std::vector<std::string>> _abGroups;
    std::string _gveId;
    std::string _battleViewId;
    std::string _eventTowerId;
};
