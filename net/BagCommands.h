#pragma once
// The bag's item commands. "use_item" pays the item's use cost for the count of uses and removes that many of
// the item; its rule checks one use (the cost, then room for the use reward). "open_conditional_loot" opens a
// lucky loot item, needing LuckyCostNum pieces per use. Both are stashed; their replies carry the rewards.
// An item without a design record fails the check with the generic shortage.

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "net/AbstractUserCommand.h"

class Cost;
class GdsItem;
class Yield;
class YieldResult;

class BagUseItemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "use_item";

    // The reward choice map (choice index -> count) is copied; none gives an empty one.
    BagUseItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId,
                      const OrderedMap<int32_t, int32_t>* yieldIndexes, int32_t count);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The reward reply, items granted after the new units; the success event carries the reward result.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

private:
    std::string _itemId;
    OrderedMap<int32_t, int32_t> _yieldIndexes;
    int32_t _count = 0;
    std::shared_ptr<const Cost> _useCost;
    std::shared_ptr<const Yield> _useYield;
    bool _known = false;
};

// The change information of a lucky loot reply.
struct LuckyLootReturn {
    std::shared_ptr<::YieldResult> YieldResult;
    std::vector<std::string> HeroList;   // new hero ids in reply order
    std::vector<std::string> TroopList;  // new troop ids in reply order
};

class OpenConditionalLootCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "open_conditional_loot";

    OpenConditionalLootCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId, int32_t count);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // 100 while the held pieces are fewer than LuckyCostNum times the count.
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The reward reply, items granted first; the success event carries a LuckyLootReturn.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

private:
    int32_t Pieces() const;
    std::string _itemId;
    int32_t _count = 0;
};
