/*
 * Orders the signed-in player's equipment and lays it out as a list of strings for a grid. Every
 * list starts from the held pieces that have a design record and is ranked by a chain of
 * comparisons in which the first difference decides. The power and level lists are plain ids,
 * while the star, part and suit lists are cut into groups, each with a header row and padded to
 * whole rows, and end with one row of fillers. Nothing is cached, so a list reflects the player's
 * data at the time of the call.
 */
#include "features/equipment/model/EquipmentFilterManager.h"

#include <array>
#include <memory>

#include "base/ListSort.h"
#include "base/OrderedMap.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"

EquipmentSortEnum EquipmentFilterManager::SortEnum = EquipmentSortEnum::Suit;

namespace {

// The signed-in player's pieces whose design record exists, in the equipment map's order.
std::vector<std::shared_ptr<EquipmentData>> HeldPieces() {
    std::vector<std::shared_ptr<EquipmentData>> pieces;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player the plain lists come out empty, while the grouped ones still hold their
    // closing row.
    if (!user || !user->Equipments) return pieces;
    // The comparisons read star, part and suit through the design record, so a piece without one
    // must be dropped before any sorting or grouping.
    for (const auto& [id, piece] : *user->Equipments)
        if (piece && OptionalRecord(GdsManager::IdEquipmentDictionary, piece->BaseId)) pieces.push_back(piece);
    return pieces;
}

const GdsEquipment& Design(const EquipmentData& piece) { return piece.Gds(); }
int32_t Star(const EquipmentData& piece) { return Design(piece).Star; }
int32_t Part(const EquipmentData& piece) { return static_cast<int32_t>(Design(piece).EquipmentPartType); }
const std::string& Suit(const EquipmentData& piece) { return Design(piece).GetSuitId(); }

// A negative result puts a first: 5 against 3 gives -1, 3 against 5 gives 1 and equal values give
// 0.
template <class T>
int32_t Descending(const T& a, const T& b) {
    return a > b ? -1 : (b > a ? 1 : 0);
}
template <class T>
int32_t Ascending(const T& a, const T& b) {
    return Descending(b, a);
}

using Piece = std::shared_ptr<EquipmentData>;
using Key = int32_t (*)(const Piece&, const Piece&);

int32_t ByPower(const Piece& a, const Piece& b) { return Descending(a->GetEquipmentPower(), b->GetEquipmentPower()); }
int32_t ByStar(const Piece& a, const Piece& b) { return Descending(Star(*a), Star(*b)); }
int32_t ByLevel(const Piece& a, const Piece& b) { return Descending(a->Level, b->Level); }
int32_t BySuit(const Piece& a, const Piece& b) {
    return EquipmentFilterManager::EquipmentCompareBySuit(Suit(*a), Suit(*b));
}
int32_t ByPart(const Piece& a, const Piece& b) { return Ascending(Part(*a), Part(*b)); }

// Sorts by the keys in turn and gives the ids.
template <size_t N>
std::vector<std::string> SortedIds(std::vector<Piece> pieces, const std::array<Key, N>& keys) {
    // A later key is asked only when all earlier ones tie. In the power list, two pieces of equal
    // power are split by star, and level counts only if the stars match too.
    base::SortByComparison(pieces, [&](const Piece& a, const Piece& b) {
        for (Key key : keys)
            if (const int32_t c = key(a, b); c != 0) return c;
        return 0;
    });
    std::vector<std::string> ids;
    ids.reserve(pieces.size());
    for (const Piece& piece : pieces) ids.push_back(piece->Id);
    return ids;
}

// Runs even when no group was added, so a grouped list is never empty.
void CloseList(std::vector<std::string>& result) {
    for (int32_t i = 0; i < EquipmentFilterManager::RowLength; ++i)
        result.emplace_back(EquipmentFilterManager::EmptyStart);
}

}  // namespace

// The header text is joined to the id of the group's first piece, from which a title row can look
// up the part, star or suit. An empty group adds nothing, not even a header. With rows of five,
// for example, seven pieces would take a header row, then seven ids and three end fillers, 15
// cells in all. Every group thus fills whole rows and the next header starts a new one.
void EquipmentFilterManager::AppendGroup(std::vector<std::string>& result, std::string_view header,
                                         const std::vector<std::string>& group) {
    if (group.empty()) return;
    const size_t start = result.size();
    result.push_back(std::string(header) + group.front());
    for (int32_t i = 1; i < RowLength; ++i) result.emplace_back(EmptyStart);
    result.insert(result.end(), group.begin(), group.end());
    while ((result.size() - start) % RowLength != 0) result.emplace_back(EmptyEnd);
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByPower() {
    return SortedIds(HeldPieces(), std::array<Key, 5>{&ByPower, &ByStar, &ByLevel, &BySuit, &ByPart});
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByLevel() {
    return SortedIds(HeldPieces(), std::array<Key, 4>{&ByLevel, &ByStar, &BySuit, &ByPart});
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByStar() {
    std::array<std::vector<Piece>, 5> groups;  // stars 5 to 1
    for (const Piece& piece : HeldPieces()) {
        const int32_t star = Star(*piece);
        // Star 5 goes to index 0 and star 1 to index 4. The check keeps the index within the
        // array, and a piece with another star value is left out of this list.
        if (star >= 1 && star <= 5) groups[static_cast<size_t>(5 - star)].push_back(piece);
    }
    std::vector<std::string> result;
    for (const auto& group : groups)
        AppendGroup(result, StarHeader, SortedIds(group, std::array<Key, 4>{&ByStar, &ByLevel, &BySuit, &ByPart}));
    CloseList(result);
    return result;
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByPart() {
    std::array<std::vector<Piece>, 4> groups;  // weapon, helmet, armour, shoes
    for (const Piece& piece : HeldPieces()) {
        const int32_t part = Part(*piece);
        // Parts count from 1, so shoes, part 4, go to index 3; other part values are left out.
        if (part >= 1 && part <= 4) groups[static_cast<size_t>(part - 1)].push_back(piece);
    }
    std::vector<std::string> result;
    for (const auto& group : groups)
        AppendGroup(result, PartHeader, SortedIds(group, std::array<Key, 3>{&ByStar, &ByLevel, &BySuit}));
    CloseList(result);
    return result;
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentDictSortedBySuit() {
    OrderedMap<std::string, std::vector<Piece>> groups;
    for (const Piece& piece : HeldPieces()) {
        const std::string& suit = Suit(*piece);
        // Pieces without a suit share one named group, because a header and a map key need some
        // text.
        groups[suit.empty() ? std::string(OtherSuit) : suit].push_back(piece);
    }
    std::vector<std::string> keys;
    for (const auto& [key, group] : groups) keys.push_back(key);
    // Sorts a copy of the keys, as the map itself keeps the order in which suits were first met. A
    // key with no suit record goes behind those that have one.
    base::SortByComparison(keys,
                           [](const std::string& a, const std::string& b) { return EquipmentCompareBySuit(a, b); });
    std::vector<std::string> result;
    for (const std::string& key : keys)
        AppendGroup(result, SuitHeader, SortedIds(groups.at(key), std::array<Key, 3>{&ByStar, &ByPart, &ByLevel}));
    CloseList(result);
    return result;
}

// Decides in stages: pieces without a suit go last, then ids without a record go behind known
// suits, then the higher star wins, then the place among the preferred suits, and finally the name
// in ascending order. Two empty ids tie, and so do two unknown ones.
int32_t EquipmentFilterManager::EquipmentCompareBySuit(std::string_view suitId1, std::string_view suitId2) {
    if (suitId1.empty() || suitId2.empty()) return suitId1.empty() == suitId2.empty() ? 0 : (suitId1.empty() ? 1 : -1);
    const GdsEquipmentSuit* suit1 = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, suitId1);
    const GdsEquipmentSuit* suit2 = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, suitId2);
    // At least one record is missing here, so the pointers are equal only when both are.
    if (!suit1 || !suit2) return suit1 == suit2 ? 0 : (suit1 ? -1 : 1);
    if (suit1->Star != suit2->Star) return Descending(suit1->Star, suit2->Star);
    // An id outside the preferred list gets the list's length as its rank, which places it behind
    // every preferred suit of the same star.
    auto rank = [](std::string_view id) {
        for (size_t i = 0; i < std::size(PreferredSuits); ++i)
            if (PreferredSuits[i] == id) return static_cast<int32_t>(i);
        return static_cast<int32_t>(std::size(PreferredSuits));
    };
    const int32_t rank1 = rank(suitId1), rank2 = rank(suitId2);
    if (rank1 != rank2) return Ascending(rank1, rank2);
    return Ascending(suit1->Name, suit2->Name);
}

// Must give the same value as the definition at the top, so that a reset matches a fresh start.
void EquipmentFilterManager::ResetStaticFields() { SortEnum = EquipmentSortEnum::Suit; }
