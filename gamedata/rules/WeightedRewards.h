#pragma once
// Weighted reward values: a reward with a weight, a drop group of rewards with weights, and the tournament's
// reward display, which turns its drop groups into chance texts and a random sample to show.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/rules/YieldItem.h"

class YieldWithWeight {
public:
    YieldWithWeight() = default;
    // [reward description, weight].
    explicit YieldWithWeight(const nlohmann::ordered_json& array);
    std::shared_ptr<YieldItem> Item;
    int32_t Weight = 0;
};

// One drop group; MayEmpty when an entry has amount 0.
class YieldItemList {
public:
    YieldItemList() = default;
    // [[reward description, weight], ...].
    explicit YieldItemList(const nlohmann::ordered_json& array);
    std::vector<std::shared_ptr<YieldItem>> YieldItems;
    bool MayEmpty = false;
    std::vector<int32_t> YieldItemWeight;
};

// Summed weights by amount of one item.
class DropInfoLayer2 {
public:
    OrderedMap<int32_t, int32_t> Dic;
};
// Per item id, the weights by amount.
class DropInfoLayer1 {
public:
    OrderedMap<std::string, std::shared_ptr<DropInfoLayer2>> Dic;
};

class TournamentRewardDisplay {
public:
    static constexpr std::string_view TokenType = "yield_type_token";

    TournamentRewardDisplay() = default;
    // [{"yield_item": [...], "type_key": text}, ...]; the derived maps are built here only (the binary form
    // stores them). The first group of each type key must hold item rewards only.
    explicit TournamentRewardDisplay(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<YieldItemList>> YieldList;
    int32_t MinDropCount = 0;
    int32_t MaxDropCount = 0;
    OrderedMap<std::string, int32_t> DropTypeTimesDic;
    OrderedMap<std::string, int32_t> DropTypeTotalWeightDic;
    OrderedMap<std::string, std::shared_ptr<DropInfoLayer1>> DropTypeItemsDic;

    // One uniformly drawn entry per group (weights unused) from the shared generator; amount 0 drops out.
    std::vector<std::shared_ptr<YieldItem>> GetRandomDisplayList() const;
    // One heading per type key and one line per item, amount or star with its percentage.
    std::string GetDescription() const;

    // weight x 100 / total in single precision, rounded half to even.
    static int32_t Percentage(int32_t weight, int32_t total);
};
