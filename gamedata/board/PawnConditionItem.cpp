/*
 * Creates the condition items of a pawn change rule from JSON and answers their checks. Create
 * picks the class from the kind name and calls its Init, which reads the value stored under that
 * same name. A check first looks at which alternative the passed value holds and fails on a
 * foreign type. The list-based items derive a faster lookup form from their list at the first
 * check.
 */
#include "gamedata/board/PawnConditionItem.h"

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

namespace {

// The value sits under its own kind name, as in ["battle_turn", {"battle_turn": 3}]; a missing key
// throws.
const nlohmann::ordered_json& ValueOf(const nlohmann::ordered_json& array, const char* kind) {
    return array.at(1).at(kind);
}

template <class E>
std::vector<E> EnumList(const nlohmann::ordered_json& values, const char* kind) {
    return json_rows::ElementsOf(
        values, kind, [](const nlohmann::ordered_json& value) { return static_cast<E>(value.get<int32_t>()); });
}

}  // namespace

template <class E>
void PawnSetConditionItem<E>::Init(const nlohmann::ordered_json& array) {
    List() = EnumList<E>(ValueOf(array, Type.c_str()), Type.c_str());
    // Makes the next Check rebuild its set; otherwise an item that was already checked would go on
    // answering from the old list.
    _init = false;
}

// Init is defined in this source file, so the three instantiations that other sources can use must
// be generated here.
template class PawnSetConditionItem<ElementEnum>;
template class PawnSetConditionItem<GdsEnumPawnType>;
template class PawnSetConditionItem<GdsEnumPawnStatus>;

int32_t BattleTurnConditionItem::Check(const PawnConditionValue& value) const {
    const int32_t* turn = std::get_if<int32_t>(&value);
    // Only the int32_t alternative can match: with Turn 3, an int32_t 3 passes, while an int64_t 3
    // fails.
    return turn && *turn == Turn ? PawnConditionResult::Pass : PawnConditionResult::Fail;
}

void BattleTurnConditionItem::Init(const nlohmann::ordered_json& array) { Turn = ValueOf(array, Kind).get<int32_t>(); }

int32_t ActionTimeConditionItem::Check(const PawnConditionValue& value) const {
    if (!_init) {
        // Runs before the flags are set, so a bad entry throws while _init is still false.
        Validate();
        for (GdsEnumBattleStatus status : ActionTimes) {
            if (status == GdsEnumBattleStatus::GateInit) HappenInGateInit = true;
            if (status == GdsEnumBattleStatus::PawnFill) HappenInPawnFill = true;
            if (status == GdsEnumBattleStatus::RoundSettlement) HappenInRoundSettlement = true;
        }
        _init = true;
    }
    const GdsEnumBattleStatus* status = std::get_if<GdsEnumBattleStatus>(&value);
    // A value of another type, the absent value included, fails rather than throws.
    if (!status) return PawnConditionResult::Fail;
    bool happens = (*status == GdsEnumBattleStatus::GateInit && HappenInGateInit) ||
                   (*status == GdsEnumBattleStatus::PawnFill && HappenInPawnFill) ||
                   (*status == GdsEnumBattleStatus::RoundSettlement && HappenInRoundSettlement);
    return happens ? PawnConditionResult::Pass : PawnConditionResult::Fail;
}

void ActionTimeConditionItem::Init(const nlohmann::ordered_json& array) {
    ActionTimes = EnumList<GdsEnumBattleStatus>(ValueOf(array, Kind), Kind);
    _init = false;
    // Checking here makes a bad entry stop the load, not a later battle.
    Validate();
}

void ActionTimeConditionItem::Validate() const {
    for (GdsEnumBattleStatus status : ActionTimes) {
        auto number = static_cast<int32_t>(status);
        if (number < 0 || number > 2) {
            throw ArgumentOutOfRangeException(
                "action_time entry " + std::to_string(number) + " is not a battle status (0 to 2)", "ActionTimes");
        }
    }
}

std::shared_ptr<PawnConditionItem> PawnConditionItem::Create(const nlohmann::ordered_json& array) {
    std::string kind = array.at(0).get<std::string>();
    std::shared_ptr<PawnConditionItem> item;
    if (kind == PawnElementConditionItem::Kind) {
        item = std::make_shared<PawnElementConditionItem>();
    } else if (kind == PawnTypeConditionItem::Kind) {
        item = std::make_shared<PawnTypeConditionItem>();
    } else if (kind == PawnStatusConditionItem::Kind) {
        item = std::make_shared<PawnStatusConditionItem>();
    } else if (kind == BattleTurnConditionItem::Kind) {
        item = std::make_shared<BattleTurnConditionItem>();
    } else if (kind == ActionTimeConditionItem::Kind) {
        item = std::make_shared<ActionTimeConditionItem>();
    } else {
        throw ArgumentException("not implements PawnConditionItem: " + kind);
    }
    // Init is virtual, so it runs on the finished object after the class is chosen; its exceptions
    // reach the caller and no item is returned.
    item->Init(array);
    return item;
}
