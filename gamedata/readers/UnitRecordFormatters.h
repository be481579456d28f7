#pragma once
// Hand-written readers of the unit records whose table form is not keyed.
//
// GdsHeroAttributes: bare, no nil test: a byte count c; when c is 0 nothing follows and the record is empty;
//   otherwise Id, Name, ABGroup, then c arrays of strings (one formula array per ascension).
// GdsGrowStar: nil is no record; else an array header (its count is not consulted), then Id, Name, ABGroup,
//   GrowStarId, UnlockCost, BlockStarRules, GrowStarMark, AscentCeilingDictionary (a map), and five
//   short-counted pair lists: DecompositionRulesDictionary, AscentRulesDictionary and the three bonus tables.
//   A short-counted pair list is a plain integer count (signed 16-bit, read as unsigned) and that many pairs
//   of a byte key and a value.
// GdsEnemyFormation: nil is no record; else an array header (not consulted), Id, Name, ABGroup, PosList and
//   _posDic as a pair list of slot id to a list of slot ids.

#include <memory>

#include "gamedata/readers/MessagePackReader.h"

class TableWriter;

class GdsHeroAttributes;
class GdsGrowStar;
class GdsEnemyFormation;

struct GdsHeroAttributesFormatter {
    static std::shared_ptr<GdsHeroAttributes> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsHeroAttributes& record);
};

struct GdsGrowStarFormatter {
    static std::shared_ptr<GdsGrowStar> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsGrowStar& record);
};

struct GdsEnemyFormationFormatter {
    static std::shared_ptr<GdsEnemyFormation> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsEnemyFormation& record);
};
