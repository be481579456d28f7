#pragma once
// The ordered lists of card ids that the equipment grids show, built from the signed-in player's equipment.
// The grouped lists (by star, part and suit) lay each group out for rows of four cells: a header cell
// (prefix + the group's first id), three "empty_start" blanks, the pieces, "empty_end" pads up to the end of
// the row; the list ends with a row of four "empty_start". The flat lists (power, level) have no headers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/equipment/model/EquipmentSortEnum.h"

class EquipmentData;

class EquipmentFilterManager {
public:
    static constexpr int32_t RowLength = 4;
    static constexpr std::string_view EmptyStart = "empty_start";
    static constexpr std::string_view EmptyEnd = "empty_end";
    static constexpr std::string_view StarHeader = "star-";
    static constexpr std::string_view PartHeader = "part-";
    static constexpr std::string_view SuitHeader = "suit-";
    // The group of pieces without a suit.
    static constexpr std::string_view OtherSuit = "other";
    // Suits listed before every other suit of the same star, in this order.
    static constexpr std::string_view PreferredSuits[] = {"10", "6", "5"};

    // The order the hero list's equipment tab shows; from start-up until the soft reload.
    static EquipmentSortEnum SortEnum;

    static std::vector<std::string> GetEquipmentListSortedByPower();
    static std::vector<std::string> GetEquipmentListSortedByLevel();
    // Groups of 5 stars down to 1.
    static std::vector<std::string> GetEquipmentListSortedByStar();
    // Groups of weapons, helmets, armour and shoes.
    static std::vector<std::string> GetEquipmentListSortedByPart();
    // Suit groups in suit order, "other" after every suit.
    static std::vector<std::string> GetEquipmentDictSortedBySuit();

    // Suit order of two suit ids: a suit before none, a suit with a record first, higher suit star, the
    // preferred suits, then the records' names in ordinal order.
    static int32_t EquipmentCompareBySuit(std::string_view suitId1, std::string_view suitId2);

    static void ResetStaticFields();

private:
    static void AppendGroup(std::vector<std::string>& result, std::string_view header,
                            const std::vector<std::string>& group);
};
