#pragma once
// The dice board's commands: the event's record ("create_hopscotch"), a single normal or lucky throw
// ("throw_dice"), ten normal dice at once ("throw_multi_dice"), a star prize ("collect_hopscotch") and the
// purchase of normal dice ("buy_active_item"). The server decides every outcome; each reply is mirrored into
// the player's record of the event. None refuses locally, none is stashed, and the dice or the price taken
// before the reply stay taken when the server refuses.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class GdsHopscotch;
struct HopscotchData;
struct ThrowDiceData;

// Request key "active_type" of the purchase.
enum class BuyActiveItemEnum : int32_t { Hopscotch = 0 };

namespace Hopscotch {
// The dice the ten-dice button throws, whatever count the request carries.
constexpr int32_t MultiDiceCount = 10;

// The price of buying `number` normal dice with `bought` already bought in the period: the first resource
// amount of each price in turn, past the end of the ladder its last price; 0 on an empty ladder.
int32_t DicePrice(const GdsHopscotch& design, int32_t bought, int32_t number);
// The player's record of the event; null when none.
HopscotchData* Record(std::string_view id);
}  // namespace Hopscotch

class CreateHopscotchCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_hopscotch";
    CreateHopscotchCommand(int64_t time, std::shared_ptr<::Data> data, std::string id);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // [wire name, {common parameters, "id"}].
    nlohmann::ordered_json RequestData() const override;
    // Stores "hopscotch" under the command's id, replacing any record, and hands the new record on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string Id;
};

class ThrowDiceHopscotchCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "throw_dice";
    // A normal throw sends no point: point is sent as 0 whatever is passed.
    ThrowDiceHopscotchCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, bool isLuckyDice,
                              int32_t point);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // One lucky or one normal die taken.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // [wire name, {common parameters, "id", "is_lucky_dice", "point"}].
    nlohmann::ordered_json RequestData() const override;
    // Moves the piece by one subtraction round the ring, merges the tile levels, gains the rewards and hands a
    // ThrowDiceData on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string Id;
    const bool IsLuckyDice;
    const int32_t Point;
};

class ThrowMultiDiceCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "throw_multi_dice";
    ThrowMultiDiceCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t count);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // Ten normal dice taken.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // [wire name, {common parameters, "id", "count"}].
    nlohmann::ordered_json RequestData() const override;
    // As a single throw, with the total step reduced round the ring first and the star points gained kept.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string Id;
    const int32_t Count;
};

class CollectHopscotchCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "collect_hopscotch";
    CollectHopscotchCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t index);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // [wire name, {common parameters, "id", "index"}].
    nlohmann::ordered_json RequestData() const override;
    // The star level, remaining points and prize states (a new record holds only the points and states); then
    // the rewards gained and handed on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string Id;
    const int32_t Index;
};

class HopscotchBuyActiveItemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "buy_active_item";
    HopscotchBuyActiveItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId,
                                  BuyActiveItemEnum activeType, int32_t number, std::string activeId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // For the dice board: each die pays its place on the price ladder once, then the period's purchases grow.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // [wire name, {common parameters, "item_id", "active_type", "num", "active_id"}].
    nlohmann::ordered_json RequestData() const override;
    // Gains "yield_result" (the bought dice) and hands it on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string ItemId;
    const BuyActiveItemEnum ActiveType;
    const int32_t Number;
    const std::string ActiveId;
};

// The dice board's catalogue rows, with the typed builders its screens use.
void RegisterHopscotchCommands();
