#pragma once
// The lucky draw's commands: a single or ten-fold draw at its discounted price ("draw"), a plate refresh by
// coupon, by resource or by the system ("refresh_event_draw"), the draw's state and prize records when its
// page opens ("show_event_draw"), the record read under the empty wire name, and the server's push of a prize
// won ("push_event_draw_record", automatic). Every reply carrying "event_draw" replaces the stored state of
// its draw whole; a reply without it leaves the state as it was.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class Cost;
struct EventDraw;

namespace LuckyDraw {
// The result codes of the draw check.
constexpr int32_t EventDrawNotEnough = 2100;
constexpr int32_t EventDrawNotHaveTen = 2101;
// A coupon refresh without a coupon, or a resource refresh without a price.
constexpr int32_t CostCheckFailed = 100;
constexpr int32_t Single = 1;
constexpr int32_t Ten = 10;

// The amount an entry of n costs under the factor: the floor of the single-precision product, at least 1 of a
// positive amount.
int32_t DiscountedAmount(int32_t amount, float factor);
// The stored state of the draw; null when none.
std::shared_ptr<EventDraw> StoredState(std::string_view drawId);
// Stores a reply's "event_draw" under its draw id, replacing the entry whole; the stored state, or null when
// the reply has none.
std::shared_ptr<EventDraw> StoreReplyState(const nlohmann::ordered_json* reply);
}  // namespace LuckyDraw

class DrawCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "draw";
    DrawCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId, int32_t times, int32_t costIndex);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    // [wire name, {common parameters, "draw_id", "times", "cost_index"}].
    nlohmann::ordered_json RequestData() const override;
    // 0 when the chosen alternative can be paid at the discount (it becomes the price), 2100 when not, 2101 for
    // a ten-draw without ten-draw prices at its tier. A tier or cost index outside the design lists refuses
    // before any lookup: 2101 for a ten-draw, 2100 otherwise.
    int32_t GetResultCode() override;
    // Pays the price at the discount the check used.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // Stores the state, marks an emptied closing draw exhausted, adds the new units, gains the rewards and hands
    // a DrawResult on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string DrawId;
    const int32_t Times;
    const int32_t CostIndex;

private:
    std::shared_ptr<Cost> price_;
    float discount_ = 1.0f;
};

class RefreshEventDrawCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_event_draw";
    // A resource refresh (isSelf without useItem) takes its price here from the refresh prices, by the
    // resource refreshes already done.
    RefreshEventDrawCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId, bool isSelf, bool useItem);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    // [wire name, {common parameters, "draw_id", "is_self", "use_item"}].
    nlohmann::ordered_json RequestData() const override;
    // A system refresh passes; a coupon refresh needs a coupon (100); a resource refresh is the general cost
    // check with the missing resource reported, or 100 without a price.
    int32_t GetResultCode() override;
    // One coupon, or the price once; nothing for a system refresh.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // Stores "event_draw" and hands the new state on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string DrawId;
    const bool IsSelf;
    const bool UseItem;
    const std::shared_ptr<Cost>& Price() const { return price_; }

private:
    std::shared_ptr<Cost> price_;
};

class ShowEventDrawCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "show_event_draw";
    ShowEventDrawCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // [wire name, {common parameters, "id"}].
    nlohmann::ordered_json RequestData() const override;
    // Stores "event_draw", "next_refresh_time" and "remain_charge_times"; hands the "records" list on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string DrawId;
};

// Kept for the record read's response row; no screen sends it.
class ReadEventDrawRecordsCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "";
    ReadEventDrawRecordsCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId, int32_t minScore,
                                int32_t maxScore);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // ["", {common parameters, "draw_id", "min_score", "max_score"}].
    nlohmann::ordered_json RequestData() const override;
    // Hands on the reply's "records", "min_score" and "max_score" as one ReadEventDrawRecordData.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string DrawId;
    const int32_t MinScore;
    const int32_t MaxScore;
};

class PushEventDrawRecordCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_event_draw_record";
    PushEventDrawRecordCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The push's "event_draw_record" as the change information, also raised as a reply's success. A push
    // without a readable record hands nothing on.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json*) override {}

    const nlohmann::ordered_json PushObject;
};

// The lucky draw's catalogue rows: the page's typed builders and the push row.
void RegisterLuckyDrawCommands();
