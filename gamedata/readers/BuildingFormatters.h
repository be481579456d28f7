#pragma once
// Hand-written readers of the building record and its extra attribute items.
//
// GdsBuilding: nil is no record; else an array header (its count is not consulted) and ten values in order:
//   Id, Name, ABGroup, BasicAttr (list of keyed BasicAttrItem), Desc, DisplayName, FixedPos (int),
//   UpgradeBuff (map BuffEffectEnum -> BuffEffect), MaxLevel (int, kept as stored), ExtraAttr (map
//   ExtraAttrEnum -> ExtraAttrItem in the form below).
// ExtraAttrItem: nil is no item; else, without an enclosing array, the kind (int), a shape code (byte) and
//   the payload the code selects: 1 list of int, 2 array header m then m maps string -> int, 3 list of lists
//   of string, 4 list of lists of int, 5 int; any other code has no payload.

#include <memory>

#include "gamedata/readers/MessagePackReader.h"

class GdsBuilding;
class ExtraAttrItem;
class TableWriter;

struct GdsBuildingFormatter {
    static std::shared_ptr<GdsBuilding> Deserialize(MessagePackReader& reader);
    static void Serialize(TableWriter& writer, const GdsBuilding& record);
};

// A yield attribute exists only in the JSON form: writing one fails.
struct ExtraAttrItemFormatter {
    static std::shared_ptr<ExtraAttrItem> Deserialize(MessagePackReader& reader);
    static void Serialize(TableWriter& writer, const ExtraAttrItem& item);
};
