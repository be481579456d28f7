#include "features/equipment/model/EquipmentFilterManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

EquipmentPartFilterEnum EquipmentFilterManager::PartFilterEnum = EquipmentPartFilterEnum::All;
EquipmentStarFilterEnum EquipmentFilterManager::StarFilterEnum = EquipmentStarFilterEnum::All;
EquipmentTypeFilterEnum EquipmentFilterManager::TypeFilterEnum = EquipmentTypeFilterEnum::All;
EquipmentSortEnum EquipmentFilterManager::SortEnum = EquipmentSortEnum::Suit;

namespace {

using Piece = std::shared_ptr<EquipmentData>;
using Key = int32_t (*)(const Piece&, const Piece&);

bool HasDesign(const EquipmentData& piece) {
    return OptionalRecord(GdsManager::IdEquipmentDictionary, piece.BaseId) != nullptr;
}

const GdsEquipment& Design(const EquipmentData& piece) { return piece.Gds(); }
int32_t Star(const EquipmentData& piece) { return Design(piece).Star; }
int32_t Part(const EquipmentData& piece) { return static_cast<int32_t>(Design(piece).EquipmentPartType); }
const std::string& Suit(const EquipmentData& piece) { return Design(piece).GetSuitId(); }
int32_t LockKey(const EquipmentData& piece) { return (piece.LockStatus ? 1 : 0) + (piece.IsWear() ? 2 : 0); }

// A bit of a flag filter: None never passes, All always.
bool FlagHolds(int32_t filter, int32_t all, int32_t number) {
    if (filter == 0) return false;
    if (filter == all) return true;
    return number >= 1 && number <= 30 && (filter & (1 << (number - 1))) != 0;
}

// a - b, held to the 32-bit range so that design numbers far apart cannot overflow it.
int32_t Difference(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) - b, INT32_MIN, INT32_MAX));
}

template <class T>
int32_t Descending(const T& a, const T& b) {
    return a > b ? -1 : (b > a ? 1 : 0);
}
template <class T>
int32_t Ascending(const T& a, const T& b) {
    return Descending(b, a);
}

int32_t ByPower(const Piece& a, const Piece& b) { return Descending(a->GetEquipmentPower(), b->GetEquipmentPower()); }
int32_t ByStar(const Piece& a, const Piece& b) { return Descending(Star(*a), Star(*b)); }
int32_t ByLevel(const Piece& a, const Piece& b) { return Descending(a->Level, b->Level); }
int32_t BySuit(const Piece& a, const Piece& b) { return EquipmentFilterManager::EquipmentCompareBySuit(*a, *b); }
int32_t ByPart(const Piece& a, const Piece& b) { return Ascending(Part(*a), Part(*b)); }
int32_t ByLock(const Piece& a, const Piece& b) { return Ascending(LockKey(*a), LockKey(*b)); }

// Sorts by the keys in turn, stably, and gives the ids.
std::vector<std::string> SortedIds(std::vector<Piece> pieces, const std::vector<Key>& keys) {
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

struct Filters {
    EquipmentPartFilterEnum part;
    EquipmentStarFilterEnum star;
    EquipmentTypeFilterEnum type;
    const std::vector<std::string>* leaveOut = nullptr;
};

Filters Current() {
    return {EquipmentFilterManager::PartFilterEnum, EquipmentFilterManager::StarFilterEnum,
            EquipmentFilterManager::TypeFilterEnum};
}

// The signed-in player's pieces with a design record that pass the filters, in the equipment map's order. A
// filter of All is not tested.
std::vector<Piece> Select(const Filters& f) {
    std::vector<Piece> pieces;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->Equipments) return pieces;
    for (const auto& [id, piece] : *user->Equipments) {
        if (!piece || !HasDesign(*piece)) continue;
        if (f.leaveOut && std::find(f.leaveOut->begin(), f.leaveOut->end(), id) != f.leaveOut->end()) continue;
        if (f.part != EquipmentPartFilterEnum::All && !EquipmentFilterManager::CheckEquipmentPart(*piece, f.part))
            continue;
        if (f.star != EquipmentStarFilterEnum::All && !EquipmentFilterManager::CheckEquipmentStar(*piece, f.star))
            continue;
        if (f.type != EquipmentTypeFilterEnum::All && !EquipmentFilterManager::CheckEquipmentType(*piece, f.type))
            continue;
        pieces.push_back(piece);
    }
    return pieces;
}

// The selected pieces in N groups by slot(piece), 0 to N - 1; a piece of any other slot is left out.
template <size_t N, class Slot>
std::array<std::vector<Piece>, N> Buckets(const Filters& f, Slot slot) {
    std::array<std::vector<Piece>, N> groups;
    for (const Piece& piece : Select(f)) {
        const int32_t i = slot(*piece);
        if (i >= 0 && static_cast<size_t>(i) < N) groups[static_cast<size_t>(i)].push_back(piece);
    }
    return groups;
}

std::array<std::vector<Piece>, 5> StarGroups(const Filters& f) {  // stars 5 to 1
    return Buckets<5>(f, [](const EquipmentData& piece) {
        const int32_t star = Star(piece);
        return star >= 1 && star <= 5 ? 5 - star : -1;
    });
}

std::array<std::vector<Piece>, 4> PartGroups(const Filters& f) {  // weapon, helmet, armour, shoes
    return Buckets<4>(f, [](const EquipmentData& piece) {
        const int32_t part = Part(piece);
        return part >= 1 && part <= 4 ? part - 1 : -1;
    });
}

OrderedMap<std::string, std::vector<Piece>> SuitGroups(const Filters& f) {
    OrderedMap<std::string, std::vector<Piece>> groups;
    for (const Piece& piece : Select(f)) {
        const std::string& suit = Suit(*piece);
        groups[suit.empty() ? std::string(EquipmentFilterManager::OtherSuit) : suit].push_back(piece);
    }
    return groups;
}

std::vector<std::string> Ids(const std::vector<Piece>& pieces) {
    std::vector<std::string> ids;
    ids.reserve(pieces.size());
    for (const Piece& piece : pieces) ids.push_back(piece->Id);
    return ids;
}

template <size_t N>
std::array<std::vector<std::string>, N> IdLists(const std::array<std::vector<Piece>, N>& groups) {
    std::array<std::vector<std::string>, N> lists;
    for (size_t i = 0; i < N; ++i) lists[i] = Ids(groups[i]);
    return lists;
}

void CloseList(std::vector<std::string>& result) {
    for (int32_t i = 0; i < EquipmentFilterManager::RowLength; ++i)
        result.emplace_back(EquipmentFilterManager::EmptyStart);
}

// A comparison of two held pieces by id; an id not held (or without a design) comes last.
template <class Compare>
int32_t CompareIds(std::string_view id1, std::string_view id2, Compare compare) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Piece a = user ? user->GetEquipment(id1) : nullptr;
    Piece b = user ? user->GetEquipment(id2) : nullptr;
    if (a && !HasDesign(*a)) a = nullptr;
    if (b && !HasDesign(*b)) b = nullptr;
    if (!a || !b) return a == b ? 0 : (a ? -1 : 1);
    return compare(*a, *b);
}

}  // namespace

bool EquipmentFilterManager::CheckEquipmentPart(const EquipmentData& piece, EquipmentPartFilterEnum filter) {
    return FlagHolds(static_cast<int32_t>(filter), static_cast<int32_t>(EquipmentPartFilterEnum::All), Part(piece));
}

bool EquipmentFilterManager::CheckEquipmentStar(const EquipmentData& piece, EquipmentStarFilterEnum filter) {
    return FlagHolds(static_cast<int32_t>(filter), static_cast<int32_t>(EquipmentStarFilterEnum::All), Star(piece));
}

bool EquipmentFilterManager::CheckEquipmentType(const EquipmentData& piece, EquipmentTypeFilterEnum filter) {
    switch (filter) {
        case EquipmentTypeFilterEnum::Suit:
            return !Suit(piece).empty();
        case EquipmentTypeFilterEnum::Single:
            return Suit(piece).empty();
        case EquipmentTypeFilterEnum::All:
            return true;
        default:
            return false;
    }
}

int32_t EquipmentFilterManager::EquipmentCompareByStar(std::string_view id1, std::string_view id2) {
    return CompareIds(id1, id2,
                      [](const EquipmentData& a, const EquipmentData& b) { return Difference(Star(a), Star(b)); });
}

int32_t EquipmentFilterManager::EquipmentCompareByLevel(std::string_view id1, std::string_view id2) {
    return CompareIds(id1, id2,
                      [](const EquipmentData& a, const EquipmentData& b) { return Ascending(a.Level, b.Level); });
}

int32_t EquipmentFilterManager::EquipmentCompareByPower(std::string_view id1, std::string_view id2) {
    return CompareIds(id1, id2, [](EquipmentData& a, EquipmentData& b) {
        return Ascending(a.GetEquipmentPower(), b.GetEquipmentPower());
    });
}

int32_t EquipmentFilterManager::EquipmentCompareByPart(std::string_view id1, std::string_view id2) {
    return CompareIds(id1, id2,
                      [](const EquipmentData& a, const EquipmentData& b) { return Difference(Part(a), Part(b)); });
}

int32_t EquipmentFilterManager::EquipmentCompareByLock(std::string_view id1, std::string_view id2) {
    return CompareIds(
        id1, id2, [](const EquipmentData& a, const EquipmentData& b) { return Difference(LockKey(a), LockKey(b)); });
}

int32_t EquipmentFilterManager::EquipmentCompareBySuit(const EquipmentData& piece1, const EquipmentData& piece2) {
    return EquipmentCompareBySuit(std::string_view(Suit(piece1)), std::string_view(Suit(piece2)));
}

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
    return SortedIds(Select(Current()), {&ByPower, &ByStar, &ByLevel, &BySuit, &ByPart});
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByLevel() {
    return SortedIds(Select(Current()), {&ByLevel, &ByStar, &BySuit, &ByPart});
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByStar() {
    std::vector<std::string> result;
    for (const auto& group : StarGroups(Current()))
        AppendGroup(result, StarHeader, SortedIds(group, {&ByStar, &ByLevel, &BySuit, &ByPart}));
    CloseList(result);
    return result;
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentListSortedByPart() {
    std::vector<std::string> result;
    for (const auto& group : PartGroups(Current()))
        AppendGroup(result, PartHeader, SortedIds(group, {&ByStar, &ByLevel, &BySuit}));
    CloseList(result);
    return result;
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentDictSortedBySuit() {
    return GetEquipmentDictSortedBySuit(PartFilterEnum, StarFilterEnum, TypeFilterEnum, nullptr, false);
}

std::vector<std::string> EquipmentFilterManager::GetEquipmentDictSortedBySuit(EquipmentPartFilterEnum part,
                                                                              EquipmentStarFilterEnum star,
                                                                              EquipmentTypeFilterEnum type,
                                                                              const std::vector<std::string>* leaveOut,
                                                                              bool orderByLock) {
    OrderedMap<std::string, std::vector<Piece>> groups = SuitGroups({part, star, type, leaveOut});
    std::vector<std::string> keys;
    for (const auto& [key, group] : groups) keys.push_back(key);
    base::SortByComparison(keys,
                           [](const std::string& a, const std::string& b) { return EquipmentCompareBySuit(a, b); });
    std::vector<Key> order;
    if (orderByLock) order.push_back(&ByLock);
    order.insert(order.end(), {&ByStar, &ByPart, &ByLevel});
    std::vector<std::string> result;
    for (const std::string& key : keys) AppendGroup(result, SuitHeader, SortedIds(groups.at(key), order));
    CloseList(result);
    return result;
}

std::array<std::vector<std::string>, 5> EquipmentFilterManager::GetStarFilterList(EquipmentPartFilterEnum part,
                                                                                  EquipmentStarFilterEnum star,
                                                                                  EquipmentTypeFilterEnum type) {
    return IdLists(StarGroups({part, star, type}));
}

std::array<std::vector<std::string>, 4> EquipmentFilterManager::GetPartFilterList(EquipmentPartFilterEnum part,
                                                                                  EquipmentStarFilterEnum star,
                                                                                  EquipmentTypeFilterEnum type) {
    return IdLists(PartGroups({part, star, type}));
}

OrderedMap<std::string, std::vector<std::string>> EquipmentFilterManager::GetSuitFilterList(
    EquipmentPartFilterEnum part, EquipmentStarFilterEnum star, EquipmentTypeFilterEnum type,
    const std::vector<std::string>* leaveOut) {
    OrderedMap<std::string, std::vector<std::string>> lists;
    for (const auto& [key, group] : SuitGroups({part, star, type, leaveOut})) lists.insert_or_assign(key, Ids(group));
    return lists;
}

int32_t EquipmentFilterManager::EquipmentCompareBySuit(std::string_view suitId1, std::string_view suitId2) {
    if (suitId1.empty() || suitId2.empty()) return suitId1.empty() == suitId2.empty() ? 0 : (suitId1.empty() ? 1 : -1);
    const GdsEquipmentSuit* suit1 = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, suitId1);
    const GdsEquipmentSuit* suit2 = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, suitId2);
    if (!suit1 || !suit2) return suit1 == suit2 ? 0 : (suit1 ? -1 : 1);
    if (suit1->Star != suit2->Star) return Descending(suit1->Star, suit2->Star);
    auto rank = [](std::string_view id) {
        for (size_t i = 0; i < std::size(PreferredSuits); ++i)
            if (PreferredSuits[i] == id) return static_cast<int32_t>(i);
        return static_cast<int32_t>(std::size(PreferredSuits));
    };
    const int32_t rank1 = rank(suitId1), rank2 = rank(suitId2);
    if (rank1 != rank2) return Ascending(rank1, rank2);
    return Ascending(suit1->Name, suit2->Name);
}

void EquipmentFilterManager::ResetStaticFields() {
    PartFilterEnum = EquipmentPartFilterEnum::All;
    StarFilterEnum = EquipmentStarFilterEnum::All;
    TypeFilterEnum = EquipmentTypeFilterEnum::All;
    SortEnum = EquipmentSortEnum::Suit;
}
