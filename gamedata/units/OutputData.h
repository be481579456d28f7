#pragma once
// What one shop item gives: its reward list, classified into fixed player resources, shares of a player
// attribute, items and other player attributes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"

class FixedResourceOutputData {
public:
    FixedResourceOutputData() = default;
    FixedResourceOutputData(PlayerResourceEnum resourceType, int32_t resourceNum)
        : ResourceType(resourceType), ResourceNum(resourceNum) {}

    PlayerResourceEnum ResourceType = PlayerResourceEnum::None;  // 0
    int32_t ResourceNum = 0;                                     // 1
};

class CommonItemOutputData {
public:
    CommonItemOutputData() = default;
    CommonItemOutputData(std::string itemId, int32_t itemNumber) : ItemId(std::move(itemId)), ItemNumber(itemNumber) {}

    std::string ItemId;      // 0
    int32_t ItemNumber = 0;  // 1
};

class AttributeItemOutputData {
public:
    AttributeItemOutputData() = default;
    AttributeItemOutputData(std::string type, int32_t number) : ItemId(std::move(type)), ItemNumber(number) {}

    std::string ItemId;      // 0: the attribute name
    int32_t ItemNumber = 0;  // 1
};

class OutputData {
public:
    OutputData() = default;
    // A reward array; classified at once.
    explicit OutputData(const nlohmann::ordered_json& rewards);

    std::shared_ptr<Yield> MYield;  // 0
    // Not stored: filled by Init from MYield.
    std::vector<std::shared_ptr<FixedResourceOutputData>> FixedResourceList;
    std::vector<std::shared_ptr<YieldItemAttrPercentage>> ProportionResourceList;
    std::vector<std::shared_ptr<CommonItemOutputData>> CommonItemList;
    std::vector<std::shared_ptr<AttributeItemOutputData>> AttributeItemList;

    // Walks MYield in order and appends each reward to its list; rewards of other kinds stay only in MYield.
    // Without a reward list the four lists stay empty.
    void Init();

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { Init(); }
};
