/*
 * Reads and writes a building as a fixed sequence of values, with no field names in the stream.
 * GdsBuildingFormatter handles the record and loops over its extra attributes, handing each
 * non-null one to ExtraAttrItemFormatter, which picks the payload by a shape code. Because
 * position alone identifies a value, any change of order or type must be made in both Deserialize
 * and Serialize.
 */
#include "gamedata/readers/BuildingFormatters.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/GdsBuilding.h"

std::shared_ptr<GdsBuilding> GdsBuildingFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    // Lives until the method returns, so the nested reads run inside this level. A nil record
    // returns earlier and opens none.
    DepthScope depth(reader);
    reader.ReadArrayHeader();  // the count is not consulted: ten values always follow
    auto building = std::make_shared<GdsBuilding>();
    building->Id = Formatter<std::string>::Deserialize(reader);
    building->Name = Formatter<std::string>::Deserialize(reader);
    building->ABGroup = Formatter<std::string>::Deserialize(reader);
    building->BasicAttr = Formatter<std::vector<std::shared_ptr<BasicAttrItem>>>::Deserialize(reader);
    building->Desc = Formatter<std::string>::Deserialize(reader);
    building->DisplayName = Formatter<std::string>::Deserialize(reader);
    building->FixedPos = reader.ReadInt32();
    // decltype keeps the reader in step with the declared type of the member.
    building->UpgradeBuff = Formatter<decltype(GdsBuilding::UpgradeBuff)>::Deserialize(reader);
    building->MaxLevel = reader.ReadInt32();
    // Nil leaves ExtraAttr as constructed. Serialize does not write nil for the map: an empty one
    // gets a header of 0, which comes back as zero rounds of the loop.
    if (!reader.TryReadNil()) {
        DepthScope inner(reader);
        uint32_t count = reader.ReadMapHeader();
        for (uint32_t i = 0; i < count; ++i) {
            auto kind = formatter_detail::ReadKey<ExtraAttrEnum>(reader);
            // May be null for a stored nil; the entry is still added under its key, and Serialize
            // writes that null as nil again.
            auto item = ExtraAttrItemFormatter::Deserialize(reader);
            formatter_detail::AddUnique(building->ExtraAttr, std::move(kind), std::move(item));
        }
    }
    return building;
}

// Without an array header, an item takes one value if nil, two if it has no payload and three
// otherwise. For example 2, 5, 30 is kind 2, shape 5 and the integer 30.
std::shared_ptr<ExtraAttrItem> ExtraAttrItemFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    auto item = std::make_shared<ExtraAttrItem>();
    item->ExtraAttrEnum = Formatter<ExtraAttrEnum>::Deserialize(reader);
    // A list payload stored as nil leaves the data empty, so its view answers none.
    auto assign = [&](auto&& list) {
        if (list) item->_data = std::move(*list);
    };
    // These codes must match the ones Serialize derives from the payload type.
    switch (reader.ReadUInt8()) {
        case 1:
            assign(Formatter<std::optional<ExtraAttrItem::IntList>>::Deserialize(reader));
            break;
        case 2:
            assign(Formatter<std::optional<ExtraAttrItem::DictionaryList>>::Deserialize(reader));
            break;
        case 3:
            assign(Formatter<std::optional<ExtraAttrItem::TextListList>>::Deserialize(reader));
            break;
        case 4:
            assign(Formatter<std::optional<ExtraAttrItem::IntListList>>::Deserialize(reader));
            break;
        case 5:
            item->_data = reader.ReadInt32();
            break;
        // Code 0, which Serialize writes for std::monostate, ends here, as does any code above 5.
        default:
            break;  // no payload follows
    }
    return item;
}

void GdsBuildingFormatter::Serialize(TableWriter& writer, const GdsBuilding& building) {
    // The header counts ten: the nine values written here and the ExtraAttr map written next.
    writer.ArrayHeader(10).WriteAll(building.Id, building.Name, building.ABGroup, building.BasicAttr, building.Desc,
                                    building.DisplayName, building.FixedPos, building.UpgradeBuff, building.MaxLevel);
    writer.MapHeader(static_cast<uint32_t>(building.ExtraAttr.size()));
    for (const auto& [kind, item] : building.ExtraAttr) {
        writer.Write(kind);
        if (item)
            ExtraAttrItemFormatter::Serialize(writer, *item);
        else
            writer.Nil();
    }
}

void ExtraAttrItemFormatter::Serialize(TableWriter& writer, const ExtraAttrItem& item) {
    writer.Write(item.ExtraAttrEnum);
    // The shape code is not stored in the item but follows from the alternative held now. An item
    // read with code 1 and a nil list is therefore written with 0 if its data is std::monostate.
    std::visit(
        [&]<class P>(const P& payload) {
            if constexpr (std::is_same_v<P, std::monostate>) {
                writer.UInt(0);
            } else if constexpr (std::is_same_v<P, ExtraAttrItem::IntList>) {
                writer.UInt(1).Write(payload);
            } else if constexpr (std::is_same_v<P, ExtraAttrItem::DictionaryList>) {
                writer.UInt(2).Write(payload);
            } else if constexpr (std::is_same_v<P, ExtraAttrItem::TextListList>) {
                writer.UInt(3).Write(payload);
            } else if constexpr (std::is_same_v<P, ExtraAttrItem::IntListList>) {
                writer.UInt(4).Write(payload);
            } else if constexpr (std::is_same_v<P, int32_t>) {
                writer.UInt(5).Write(payload);
            } else {
                // Thrown at run time, after the kind and all earlier values have gone to the
                // writer, so the output is incomplete by then. A new alternative without a branch
                // of its own would also end here.
                throw InvalidOperationException("a yield attribute of a building has no table form");
            }
        },
        item._data);
}
