#pragma once
// The condition items of a pawn change rule: when a rule applies (battle status, battle turn) and to which
// pawns (colour, kind, state). JSON form [kind name, {kind name: value}]; binary form a union by kind key.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/board/PawnEnums.h"
#include "gamedata/store/GdsSharedEnums.h"

// A value handed to a condition check; the alternative held selects the item that answers. monostate is
// the absent value; int64_t, double and text stand for values of any other type.
using PawnConditionValue = std::variant<std::monostate, ElementEnum, GdsEnumPawnType, GdsEnumPawnStatus, int32_t,
                                        GdsEnumBattleStatus, int64_t, double, std::string>;

// What an item holds: its list, or the turn of a battle-turn item.
using PawnConditionData = std::variant<std::vector<ElementEnum>, std::vector<GdsEnumPawnType>,
                                       std::vector<GdsEnumPawnStatus>, int32_t, std::vector<GdsEnumBattleStatus>>;

// Check results.
namespace PawnConditionResult {
inline constexpr int32_t Pass = 0;
inline constexpr int32_t Fail = 4;
inline constexpr int32_t NoItemForValue = 5;  // an absent value, or one of a type no item checks
}  // namespace PawnConditionResult

class PawnConditionItem {
public:
    virtual ~PawnConditionItem() = default;

    std::string Type;  // the kind name; not stored

    // 0 when the value passes, 4 when it fails.
    virtual int32_t Check(const PawnConditionValue& value) const = 0;
    virtual PawnConditionData GetValue() const = 0;
    // Reads the value from element 1 of [kind name, {kind name: value}].
    virtual void Init(const nlohmann::ordered_json& array) = 0;

    // The item of the kind named by element 0, initialised from the array.
    static std::shared_ptr<PawnConditionItem> Create(const nlohmann::ordered_json& array);

protected:
    explicit PawnConditionItem(std::string type) : Type(std::move(type)) {}
};

// An item that passes values of one enumeration found in its list; the set is built on the first check.
template <class E>
class PawnSetConditionItem : public PawnConditionItem {
public:
    int32_t Check(const PawnConditionValue& value) const override {
        const E* e = std::get_if<E>(&value);
        if (!e) return PawnConditionResult::Fail;
        if (!_init) {
            set_.clear();
            for (E entry : List()) set_.insert(entry);
            _init = true;
        }
        return set_.count(*e) ? PawnConditionResult::Pass : PawnConditionResult::Fail;
    }
    PawnConditionData GetValue() const override { return List(); }
    void Init(const nlohmann::ordered_json& array) override;

protected:
    using PawnConditionItem::PawnConditionItem;
    virtual std::vector<E>& List() = 0;
    virtual const std::vector<E>& List() const = 0;

private:
    struct Hash {
        size_t operator()(E e) const { return std::hash<int32_t>()(static_cast<int32_t>(e)); }
    };
    mutable bool _init = false;
    mutable std::unordered_set<E, Hash> set_;
};

class PawnElementConditionItem : public PawnSetConditionItem<ElementEnum> {
public:
    static constexpr const char* Kind = "pawn_color";
    PawnElementConditionItem() : PawnSetConditionItem(Kind) {}
    std::vector<ElementEnum> Elements;  // key 0

protected:
    std::vector<ElementEnum>& List() override { return Elements; }
    const std::vector<ElementEnum>& List() const override { return Elements; }
};

class PawnTypeConditionItem : public PawnSetConditionItem<GdsEnumPawnType> {
public:
    static constexpr const char* Kind = "pawn_type";
    PawnTypeConditionItem() : PawnSetConditionItem(Kind) {}
    std::vector<GdsEnumPawnType> PawnTypeList;  // key 0

protected:
    std::vector<GdsEnumPawnType>& List() override { return PawnTypeList; }
    const std::vector<GdsEnumPawnType>& List() const override { return PawnTypeList; }
};

class PawnStatusConditionItem : public PawnSetConditionItem<GdsEnumPawnStatus> {
public:
    static constexpr const char* Kind = "pawn_status";
    PawnStatusConditionItem() : PawnSetConditionItem(Kind) {}
    std::vector<GdsEnumPawnStatus> PawnStatusList;  // key 0

protected:
    std::vector<GdsEnumPawnStatus>& List() override { return PawnStatusList; }
    const std::vector<GdsEnumPawnStatus>& List() const override { return PawnStatusList; }
};

class BattleTurnConditionItem : public PawnConditionItem {
public:
    static constexpr const char* Kind = "battle_turn";
    BattleTurnConditionItem() : PawnConditionItem(Kind) {}
    int32_t Turn = 0;  // key 0

    int32_t Check(const PawnConditionValue& value) const override;
    PawnConditionData GetValue() const override { return Turn; }
    void Init(const nlohmann::ordered_json& array) override;
};

class ActionTimeConditionItem : public PawnConditionItem {
public:
    static constexpr const char* Kind = "action_time";
    ActionTimeConditionItem() : PawnConditionItem(Kind) {}
    std::vector<GdsEnumBattleStatus> ActionTimes;  // key 0

    int32_t Check(const PawnConditionValue& value) const override;
    PawnConditionData GetValue() const override { return ActionTimes; }
    void Init(const nlohmann::ordered_json& array) override;
    // Every entry must be a battle status (0 to 2); checked when the item loads, so a check never fails on
    // bad data in the middle of a battle.
    void Validate() const;
    void OnAfterDeserialize() { Validate(); }

private:
    mutable bool _init = false;
    mutable bool HappenInGateInit = false;
    mutable bool HappenInPawnFill = false;
    mutable bool HappenInRoundSettlement = false;
};
