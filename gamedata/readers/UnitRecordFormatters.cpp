/*
 * Reads and writes three unit records whose stored form is spelled out by hand. Values are found
 * by position alone, so each Deserialize and its Serialize must handle the same members in the
 * same order; a value added to one side shifts everything after it on the other. Two of the
 * records open with an array header and share the base-string helpers, while the third opens with
 * a count of its formula lists. The nested tables of GdsGrowStar go through two short-count
 * helpers, one per direction.
 */
#include "gamedata/readers/UnitRecordFormatters.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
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
    // The cast undoes the wrap of the writing side: -25536 becomes 40000. A byte key has only 256
    // distinct values, so a larger count cannot complete: a repeated key or the end of the data
    // throws first.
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
    // Called for its effect on the cursor, which has to move past the header to reach the id.
    reader.ReadArrayHeader();
    ReadInto(reader, record.Id);
    ReadInto(reader, record.Name);
    ReadInto(reader, record.ABGroup);
}

// Two levels of short-counted pairs: each outer key leads to a table of its own, whose values are
// ordinary MessagePack integer lists.
GdsGrowStar::BonusTable ReadBonusTable(MessagePackReader& reader) {
    return ReadShortCountedPairs<AscentAttrPreferEnum, GdsGrowStar::StepBonuses>(reader, [](MessagePackReader& r) {
        return ReadShortCountedPairs<StarEnum, std::vector<int32_t>>(
            r, [](MessagePackReader& inner) { return Formatter<std::vector<int32_t>>::Deserialize(inner); });
    });
}

}  // namespace

std::shared_ptr<GdsHeroAttributes> GdsHeroAttributesFormatter::Deserialize(MessagePackReader& reader) {
    uint8_t count = reader.ReadUInt8();
    // A zero count is the whole record: no strings follow, and reading them would eat into the
    // next value.
    if (count == 0) return std::make_shared<GdsHeroAttributes>();
    // The strings precede the formulas in the data, but the constructor needs the formulas, so the
    // strings wait in locals.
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
    // When the pair list reader returns no value, the record gets an empty map.
    record->_posDic = Neighbours::Deserialize(reader).value_or(GdsEnemyFormation::NeighbourMap{});
    return record;
}

namespace {

// The short-counted pairs of ReadShortCountedPairs: a count, then a byte key and a value per pair.
template <class Map, class WriteValue>
void WriteShortCountedPairs(TableWriter& writer, const Map& map, WriteValue&& writeValue) {
    if (map.size() > static_cast<size_t>(UINT16_MAX)) throw InvalidOperationException("too many pairs to store");
    writer.Int(static_cast<int16_t>(static_cast<uint16_t>(map.size())));
    for (const auto& [key, value] : map) {
        auto number = static_cast<int64_t>(key);
        // The reader takes keys as unsigned bytes, so 256 or -1 could not come back. The count and
        // any earlier pairs are already in the writer when this throws.
        if (number < 0 || number > UINT8_MAX) throw InvalidOperationException("a pair key does not fit a byte");
        writer.UInt(static_cast<uint64_t>(number));
        writeValue(value);
    }
}

void WriteSequentialBase(TableWriter& writer, const GdsAbstractBase& record, uint32_t values) {
    writer.ArrayHeader(values).WriteAll(record.Id, record.Name, record.ABGroup);
}

void WriteBonusTable(TableWriter& writer, const GdsGrowStar::BonusTable& table) {
    WriteShortCountedPairs(writer, table, [&](const GdsGrowStar::StepBonuses& steps) {
        WriteShortCountedPairs(writer, steps, [&](const std::vector<int32_t>& values) { writer.Write(values); });
    });
}

}  // namespace

void GdsHeroAttributesFormatter::Serialize(TableWriter& writer, const GdsHeroAttributes& record) {
    // The count is read back as an unsigned byte, so 255 formula lists is the limit.
    if (record.AttrFormulas.size() > UINT8_MAX) throw InvalidOperationException("too many ascensions to store");
    writer.UInt(record.AttrFormulas.size());
    // Without formulas the record is the number 0 alone: id, name and group are not stored, and
    // reading gives a default record.
    if (record.AttrFormulas.empty()) return;
    writer.WriteAll(record.Id, record.Name, record.ABGroup);
    for (const auto& formulas : record.AttrFormulas) writer.Write(formulas);
}

void GdsGrowStarFormatter::Serialize(TableWriter& writer, const GdsGrowStar& record) {
    // 13 is three base strings, five plain members, two rule tables and three bonus tables. A pair
    // table counts as one although its count, keys and values are separate tokens, so the header
    // does not tell where the record ends.
    WriteSequentialBase(writer, record, 13);
    writer.WriteAll(record.GrowStarId, record.UnlockCost, record.BlockStarRules, record.GrowStarMark,
                    record.AscentCeilingDictionary);
    WriteShortCountedPairs(writer, record.DecompositionRulesDictionary,
                           [&](const GdsGrowStar::StepYields& yields) { writer.Write(yields); });
    WriteShortCountedPairs(writer, record.AscentRulesDictionary,
                           [&](const GdsGrowStar::StepCosts& costs) { writer.Write(costs); });
    WriteBonusTable(writer, record.AscentAttr3Dictionary);
    WriteBonusTable(writer, record.AscentAttr4Dictionary);
    WriteBonusTable(writer, record.AscentAttr5Dictionary);
}

void GdsEnemyFormationFormatter::Serialize(TableWriter& writer, const GdsEnemyFormation& record) {
    // 5 is the three base strings, the position list and the pair list.
    WriteSequentialBase(writer, record, 5);
    // The pair list is an array header with the number of pairs, then keys and values in turn: two
    // pairs give a header of 2 followed by four values.
    writer.Write(record.PosList).PairList(record._posDic);
}
