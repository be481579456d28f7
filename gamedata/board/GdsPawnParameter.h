#pragma once
// The look of one combination of pawn colour, kind and state (table "PawnParameter"), and the static lookup
// of those looks that the battle consults.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/board/PawnEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsPawnParameter : public GdsAbstractBase {
public:
    // [Idle, Delete, PawnExtraEffect, Icon, Description]
    using DataList = std::array<std::string, 5>;

    GdsPawnParameter() = default;
    // "pawn_status" is optional (Normal when absent); the enumerations are numbers or numeric texts.
    explicit GdsPawnParameter(const GdsJsonRow& row);

    ElementEnum PawnColor = ElementEnum::None;                 // key 3
    GdsEnumPawnType PawnType = GdsEnumPawnType::Normal;        // key 4
    GdsEnumPawnStatus PawnStatus = GdsEnumPawnStatus::Normal;  // key 5
    std::string Idle;                                          // key 6, resting effect template
    std::string Delete;                                        // key 7, elimination effect template
    std::string PawnExtraEffect;                               // key 8, skill id fired on elimination
    std::string Icon;                                          // key 9
    std::string Description;                                   // key 10, text key

    // Builds the lookup from the records of table "PawnParameter" in table order, after the tables load.
    static void Init();
    // Builds the lookup from records in the order given; a later record of a combination wins.
    static void Init(const std::vector<const GdsPawnParameter*>& records);
    static void ResetStaticFields();

    // The five strings of a combination, or none when no record has it.
    static const DataList* GetPawnParameterDataList(ElementEnum color, GdsEnumPawnType type, GdsEnumPawnStatus status);
    static std::optional<std::string> GetPawnIdleTemplate(ElementEnum color, GdsEnumPawnType type,
                                                          GdsEnumPawnStatus status);
    static std::optional<std::string> GetPawnDeleteTemplate(ElementEnum color, GdsEnumPawnType type,
                                                            GdsEnumPawnStatus status);
    static std::optional<std::string> GetPawnExtraSkill(ElementEnum color, GdsEnumPawnType type,
                                                        GdsEnumPawnStatus status);
    static std::optional<std::string> GetPawnIcon(ElementEnum color, GdsEnumPawnType type, GdsEnumPawnStatus status);
    static std::optional<std::string> GetPawnDescription(ElementEnum color, GdsEnumPawnType type,
                                                         GdsEnumPawnStatus status);

private:
    using Key = std::tuple<ElementEnum, GdsEnumPawnType, GdsEnumPawnStatus>;
    static std::map<Key, DataList> _pawnParameterDictionary;
    static std::optional<std::string> Entry(size_t index, ElementEnum color, GdsEnumPawnType type,
                                            GdsEnumPawnStatus status);
};
