#pragma once
// A snapshot of a unit's buffs and status flags, taken when its buffs change, for the presentation. The
// premier-buff and minion lists are the unit's own lists (later changes show through); every other value is
// frozen when the snapshot is taken.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleBuff;
class BattleUnit;
class Minion;

class BuffChangeData {
public:
    BuffChangeData() = default;

    // The snapshot of unit (BattleUnit or a kind of it).
    template <typename Unit>
    explicit BuffChangeData(const std::shared_ptr<Unit>& unit) {
        Snapshot(*unit);
        BattleUnit = unit;
    }

    // Fills every member but BattleUnit from the unit. Buffs with no turns left are left out; the buffs of the
    // equipment, talent and stage lists are never part of it.
    template <typename Unit>
    void Snapshot(const Unit& unit) {
        Attack = static_cast<int32_t>(unit.Attack());
        Defence = static_cast<int32_t>(unit.Defence());
        Accuracy = static_cast<int32_t>(unit.Accuracy());
        Dodge = static_cast<int32_t>(unit.Dodge());
        MaxMana = static_cast<int32_t>(unit.MaxMana());
        PremierBuffs = &unit.PremierBuffs;
        IsSelfExplosion = unit.IsSelfExplosion;
        IsWillRevive = unit.IsWillRevive();
        WillReviveHp = unit.WillReviveHp;
        for (const auto& buff : unit.BuffList) {
            if (buff->Turns == 0) continue;
            BuffIdList.push_back(buff->Id);
            BuffTurnsList.push_back(buff->Turns);
            BuffTotalTurnsList.push_back(buff->TotalTurns);
            BuffLevelList.push_back(buff->Level);
            BuffCasterBaseAtkList.push_back(buff->CasterBaseAtk);
            BuffCasterMaxHPList.push_back(buff->CasterMaxHP);
            BuffMultiplyList.push_back(buff->Multiply);
            StackableValueList.push_back(buff->GetStackableValue());
            OrderedMap<ElementEnum, int32_t> pawns;
            pawns.insert_or_assign(ElementEnum::Yellow, buff->YellowPawnNum);
            pawns.insert_or_assign(ElementEnum::Purple, buff->PurplePawnNum);
            pawns.insert_or_assign(ElementEnum::Red, buff->RedPawnNum);
            pawns.insert_or_assign(ElementEnum::Blue, buff->BluePawnNum);
            pawns.insert_or_assign(ElementEnum::Green, buff->GreenPawnNum);
            PawnNumDicList.push_back(std::move(pawns));
        }
        Minions = &unit.Minions;
        IsSilence = unit.IsSilence();
        IsStopManaGeneration = unit.IsStopManaGeneration();
        IsTaunt = unit.IsTaunt;
        IsInProtectedByTaunt = unit.IsInProtectedByTaunt();
        IsGhost = unit.IsGhost;
    }

    int32_t Attack = 0;
    // Parallel lists: entry i of each describes the same buff.
    std::vector<std::string> BuffIdList;
    std::vector<int32_t> BuffLevelList;
    std::vector<int32_t> BuffTotalTurnsList;
    std::vector<int32_t> BuffTurnsList;
    std::vector<int32_t> BuffCasterBaseAtkList;
    std::vector<int32_t> BuffCasterMaxHPList;
    std::vector<int32_t> BuffMultiplyList;
    std::vector<int64_t> StackableValueList;
    std::vector<OrderedMap<ElementEnum, int32_t>> PawnNumDicList;
    int32_t Defence = 0;
    bool IsSilence = false;
    bool IsStopManaGeneration = false;
    bool IsTaunt = false;
    bool IsInProtectedByTaunt = false;
    bool IsGhost = false;
    bool IsSelfExplosion = false;
    bool IsWillRevive = false;
    int32_t WillReviveHp = 0;
    // The unit's own lists, kept alive by BattleUnit; null in an empty record.
    const std::vector<std::shared_ptr<BattleBuff>>* PremierBuffs = nullptr;
    const std::vector<std::shared_ptr<::Minion>>* Minions = nullptr;
    int32_t Accuracy = 0;
    int32_t Dodge = 0;
    int32_t MaxMana = 0;
    std::shared_ptr<::BattleUnit> BattleUnit;
};
