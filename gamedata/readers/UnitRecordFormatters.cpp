#include "gamedata/readers/UnitRecordFormatters.h"

#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHeroAttributes.h"

namespace {

std::string ReadText(MessagePackReader& reader) { return reader.ReadString().value_or(std::string()); }

// A plain integer count in the signed 16-bit range, taken as unsigned (a negative count asks for 65536 more),
// then that many pairs of a byte key and a value.
template <class K, class V, class ReadValue>
OrderedMap<K, V> ReadShortCountedPairs(MessagePackReader& reader, ReadValue&& readValue) {
    auto count = static_cast<uint16_t>(reader.ReadInt16());
    OrderedMap<K, V> map;
    for (uint32_t i = 0; i < count; ++i) {
        auto key = static_cast<K>(reader.ReadUInt8());
        V value = readValue(reader);
        formatter_detail::AddUnique(map, key, std::move(value));
    }
    return map;
}

// The sequential records: the header's count is not consulted, then the base strings.
void ReadSequentialBase(MessagePackReader& reader, GdsAbstractBase& record) {
    reader.ReadArrayHeader();
    ReadInto(reader, record.Id);
    ReadInto(reader, record.Name);
    ReadInto(reader, record.ABGroup);
}

GdsGrowStar::BonusTable ReadBonusTable(MessagePackReader& reader) {
    return ReadShortCountedPairs<AscentAttrPreferEnum, GdsGrowStar::StepBonuses>(reader, [](MessagePackReader& r) {
        return ReadShortCountedPairs<StarEnum, std::vector<int32_t>>(
            r, [](MessagePackReader& inner) { return Formatter<std::vector<int32_t>>::Deserialize(inner); });
    });
}

}  // namespace

std::shared_ptr<GdsHeroAttributes> GdsHeroAttributesFormatter::Deserialize(MessagePackReader& reader) {
    uint8_t count = reader.ReadUInt8();
    if (count == 0) return std::make_shared<GdsHeroAttributes>();
    auto id = ReadText(reader);
    auto name = ReadText(reader);
    auto group = ReadText(reader);
    std::vector<std::vector<std::string>> formulas;
    formulas.reserve(count);
    for (uint8_t i = 0; i < count; ++i) formulas.push_back(Formatter<std::vector<std::string>>::Deserialize(reader));
    auto record = std::make_shared<GdsHeroAttributes>(std::move(formulas));
    record->Id = std::move(id);
    record->Name = std::move(name);
    record->ABGroup = std::move(group);
    return record;
}

std::shared_ptr<GdsGrowStar> GdsGrowStarFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto record = std::make_shared<GdsGrowStar>();
    ReadSequentialBase(reader, *record);
    ReadInto(reader, record->GrowStarId);
    ReadInto(reader, record->UnlockCost);
    ReadInto(reader, record->BlockStarRules);
    ReadInto(reader, record->GrowStarMark);
    ReadInto(reader, record->AscentCeilingDictionary);
    record->DecompositionRulesDictionary = ReadShortCountedPairs<ElementEnum, GdsGrowStar::StepYields>(
        reader, [](MessagePackReader& r) { return Formatter<GdsGrowStar::StepYields>::Deserialize(r); });
    record->AscentRulesDictionary = ReadShortCountedPairs<ElementEnum, GdsGrowStar::StepCosts>(
        reader, [](MessagePackReader& r) { return Formatter<GdsGrowStar::StepCosts>::Deserialize(r); });
    record->AscentAttr3Dictionary = ReadBonusTable(reader);
    record->AscentAttr4Dictionary = ReadBonusTable(reader);
    record->AscentAttr5Dictionary = ReadBonusTable(reader);
    return record;
}

std::shared_ptr<GdsEnemyFormation> GdsEnemyFormationFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto record = std::make_shared<GdsEnemyFormation>();
    ReadSequentialBase(reader, *record);
    ReadInto(reader, record->PosList);
    using Neighbours = DictionaryListFormatterBase<std::string, std::string, GdsEnemyFormation::NeighbourMap>;
    record->_posDic = Neighbours::Deserialize(reader).value_or(GdsEnemyFormation::NeighbourMap{});
    return record;
}
