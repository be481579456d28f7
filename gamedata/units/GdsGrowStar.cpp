/*
 * Reads the star-growth record from its design row. The rule tables are nested JSON objects with
 * decimal text keys, so two helpers call each other's level: the outer one reads a named member of
 * the row, and the inner one reads an object already in hand. Each level turns its keys into an
 * enum and passes its values to a callback, which either builds the final value or opens the next
 * level.
 */
#include "gamedata/units/GdsGrowStar.h"

namespace {

int32_t ParseKey(const std::string& name) { return base::ParseInt32(name); }

// An optional object of decimal keys whose values are read by readValue.
template <class K, class V, class ReadValue>
OrderedMap<K, V> OptionalKeyedObject(const GdsJsonRow& row, std::string_view key, ReadValue&& readValue) {
    OrderedMap<K, V> map;
    // An absent member gives an empty map, not an error.
    if (!row.contains(key)) return map;
    auto object = GdsAbstractBase::GetDataFromObject<int32_t, GdsJsonRow>(
        row, key, [](const std::string& name) { return ParseKey(name); });
    // The cast does not check the number against the enum's names, so an unlisted step is kept
    // under its own number.
    for (const auto& [number, value] : object) map.emplace(static_cast<K>(number), readValue(value));
    return map;
}

template <class K, class V, class ReadValue>
OrderedMap<K, V> KeyedObject(const GdsJsonRow& object, ReadValue&& readValue) {
    // Wraps the object as member "v" of a temporary row, so that nested levels go through the same
    // key parsing as members of the record.
    GdsJsonRow holder = {{"v", object}};
    return OptionalKeyedObject<K, V>(holder, "v", readValue);
}

// Two levels deep: preference column, then step, then the list of bonuses. A path of "2", "51"
// ends at the list for Attack at Star51.
GdsGrowStar::BonusTable BonusTableFrom(const GdsJsonRow& row, std::string_view key) {
    return OptionalKeyedObject<AscentAttrPreferEnum, GdsGrowStar::StepBonuses>(row, key, [](const GdsJsonRow& steps) {
        return KeyedObject<StarEnum, std::vector<int32_t>>(
            steps, [](const GdsJsonRow& values) { return GdsAbstractBase::GetListFromData<int32_t>(values); });
    });
}

}  // namespace

GdsGrowStar::GdsGrowStar(const GdsJsonRow& row) : GdsAbstractBase(row) {
    GrowStarId = GetText(row, "id");
    DecompositionRulesDictionary =
        OptionalKeyedObject<ElementEnum, StepYields>(row, "decomposition_rules", [](const GdsJsonRow& steps) {
            return KeyedObject<StarEnum, std::shared_ptr<YieldResult>>(steps, [](const GdsJsonRow& entries) {
                // Element 2 of every entry is the reward; together they are one granted reward.
                GdsJsonRow rewards = GdsJsonRow::array();
                // Entries [a, b, r1] and [c, d, r2] become the array [r1, r2], which is passed on
                // as JSON text. An entry with fewer than three elements throws.
                for (const auto& entry : GetListFromData<GdsJsonRow>(entries)) rewards.push_back(entry.at(2));
                return std::make_shared<YieldResult>(rewards.dump());
            });
        });
    AscentCeilingDictionary = OptionalKeyedObject<RealStarEnum, StarEnum>(
        row, "ascent_ceiling", [](const GdsJsonRow& step) { return static_cast<StarEnum>(ParseKey(ReadText(step))); });
    AscentRulesDictionary =
        OptionalKeyedObject<ElementEnum, StepCosts>(row, "ascent_rules", [](const GdsJsonRow& steps) {
            return KeyedObject<StarEnum, std::shared_ptr<Cost>>(
                steps, [](const GdsJsonRow& cost) { return std::make_shared<Cost>(cost); });
        });
    AscentAttr3Dictionary = BonusTableFrom(row, "ascent_attr_3");
    AscentAttr4Dictionary = BonusTableFrom(row, "ascent_attr_4");
    AscentAttr5Dictionary = BonusTableFrom(row, "ascent_attr_5");
    auto unlock = row.find("unlock_cost");
    // One element is pushed even when the row has no unlock cost; it is then built from a null
    // row, so element 0 exists in every record read this way.
    UnlockCost.push_back(std::make_shared<Cost>(unlock == row.end() ? GdsJsonRow() : *unlock));
    BlockStarRules = GetDataFromArray<int32_t>(row, "block_star_rules");
    GrowStarMark = GetDataFromArray<int32_t>(row, "grow_star_mark");
}

// The pointer refers to a member of this record and is valid only as long as the record is.
const GdsGrowStar::BonusTable* GdsGrowStar::BonusTableOfStar(int32_t star) const {
    switch (star) {
        case 3:
            return &AscentAttr3Dictionary;
        case 4:
            return &AscentAttr4Dictionary;
        case 5:
            return &AscentAttr5Dictionary;
        default:
            return nullptr;
    }
}
