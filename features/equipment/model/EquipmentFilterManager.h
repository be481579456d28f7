#pragma once
// The ordered lists of card ids that the equipment grids show, built from the signed-in player's equipment.
// The grouped lists (by star, part and suit) lay each group out for rows of four cells: a header cell
// (prefix + the group's first id), three "empty_start" blanks, the pieces, "empty_end" pads up to the end of
// the row; the list ends with a row of four "empty_start". The flat lists (power, level) have no headers.
// Every builder walks the equipment map in its order and keeps the pieces that pass the filters; the sorts
// are stable, so pieces equal on every key keep that order and the lists are reproducible.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "features/equipment/model/EquipmentFilterEnums.h"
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

    // The player's choice for the hero list's equipment tab; from start-up until the soft reload.
    static EquipmentPartFilterEnum PartFilterEnum;
    static EquipmentStarFilterEnum StarFilterEnum;
    static EquipmentTypeFilterEnum TypeFilterEnum;
    static EquipmentSortEnum SortEnum;

    // Filter tests on a piece with a design record: None never passes, All always.
    static bool CheckEquipmentPart(const EquipmentData& piece, EquipmentPartFilterEnum filter);
    static bool CheckEquipmentStar(const EquipmentData& piece, EquipmentStarFilterEnum filter);
    // Suit for a design of a suit, Single for one of none, All for both.
    static bool CheckEquipmentType(const EquipmentData& piece, EquipmentTypeFilterEnum filter);

    // Comparers of two of the player's piece ids: negative when the first comes first. An id the player does
    // not hold, or whose design is missing, comes last.
    static int32_t EquipmentCompareByStar(std::string_view id1, std::string_view id2);  // star difference
    // Levels and powers are the server's numbers, whose difference can overflow: these give its sign.
    static int32_t EquipmentCompareByLevel(std::string_view id1, std::string_view id2);
    static int32_t EquipmentCompareByPower(std::string_view id1, std::string_view id2);
    static int32_t EquipmentCompareByPart(std::string_view id1, std::string_view id2);  // part difference
    // Unlocked unworn first, then locked unworn, unlocked worn, locked worn.
    static int32_t EquipmentCompareByLock(std::string_view id1, std::string_view id2);
    // Suit order of two pieces' designs, or of two suit ids: a suit before none, a suit with a record first,
    // higher suit star, the preferred suits, then the records' names in ordinal order.
    static int32_t EquipmentCompareBySuit(const EquipmentData& piece1, const EquipmentData& piece2);
    static int32_t EquipmentCompareBySuit(std::string_view suitId1, std::string_view suitId2);

    // The builders with the current filters.
    static std::vector<std::string> GetEquipmentListSortedByPower();
    static std::vector<std::string> GetEquipmentListSortedByLevel();
    // Groups of 5 stars down to 1.
    static std::vector<std::string> GetEquipmentListSortedByStar();
    // Groups of weapons, helmets, armour and shoes.
    static std::vector<std::string> GetEquipmentListSortedByPart();
    // Suit groups in suit order, "other" after every suit; nothing left out, no lock order.
    static std::vector<std::string> GetEquipmentDictSortedBySuit();
    // The suit groups with filters of the caller's, without the ids to leave out (null: none), and with the
    // lock order first within a group when asked.
    static std::vector<std::string> GetEquipmentDictSortedBySuit(EquipmentPartFilterEnum part,
                                                                 EquipmentStarFilterEnum star,
                                                                 EquipmentTypeFilterEnum type,
                                                                 const std::vector<std::string>* leaveOut,
                                                                 bool orderByLock);

    // The unsorted groups: stars 5, 4, 3, 2, 1; parts 1 to 4; suit id (or "other") in the map's order.
    static std::array<std::vector<std::string>, 5> GetStarFilterList(EquipmentPartFilterEnum part,
                                                                     EquipmentStarFilterEnum star,
                                                                     EquipmentTypeFilterEnum type);
    static std::array<std::vector<std::string>, 4> GetPartFilterList(EquipmentPartFilterEnum part,
                                                                     EquipmentStarFilterEnum star,
                                                                     EquipmentTypeFilterEnum type);
    static OrderedMap<std::string, std::vector<std::string>> GetSuitFilterList(
        EquipmentPartFilterEnum part, EquipmentStarFilterEnum star, EquipmentTypeFilterEnum type,
        const std::vector<std::string>* leaveOut);

    static void ResetStaticFields();

private:
    static void AppendGroup(std::vector<std::string>& result, std::string_view header,
                            const std::vector<std::string>& group);
};
