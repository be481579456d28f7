#pragma once
// "summon": 1, 10 or 30 pulls (times index 0, 1, 2) in one pool, paid with one of the pool's alternative costs.
// The check picks and tests the alternative; nothing changes when the request goes out; the reply charges the
// alternative and applies the pool, box, month-hero, guarantee and extra-loot counters and the new units.
// Alternatives come in a fixed layout: one; items then gems; or free, item, gems.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "features/summon/SummonCostChoice.h"
#include "net/AbstractUserCommand.h"

class Cost;
class GdsSummon;

class UserSummonCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "summon";
    // The first cost item of the free alternative.
    static constexpr std::string_view FreeSummonCostId = "c-p-free_summon_times";
    // The first-pull mark of a guide pool and the pool guarantee counter, keys of the player's SummonClass.
    static constexpr std::string_view FirstPullKey = "1";
    static constexpr std::string_view GuaranteeKey = "hero5";

    // The pool list is the tutorial's guide list; the summon screen copies the tutorial's flag into it.
    static inline bool IsGuideSummonPoolList = false;
    // Raised, when someone listens, with a pull's pool that is no longer open.
    static inline Event<std::string> SummonOverTimeEvent;

    UserSummonCommand(int64_t time, std::shared_ptr<::Data> data, std::string summonId, int32_t times,
                      int32_t costIndex);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    // The cost choice over the pool's alternatives for the pull size (none for a size the pool lacks).
    static SummonCostChoice GetSummonCanUsedItem(const GdsSummon& pool, int32_t timesIndex, int64_t time,
                                                 ::UserData& user);
    // Which alternative a pull takes and whether the player can pay it; changes nothing.
    static SummonCostChoice CostResponse(const std::vector<std::shared_ptr<Cost>>& alternatives, int64_t time,
                                         ::UserData& user, std::string_view summonId, int32_t timesIndex);
    // The pull count of a times index; 0 outside 0 to 2.
    static int32_t PullCount(int32_t timesIndex);
    // The first single pull of a server-guide pool whose first-pull mark is not set is free.
    static bool IsGuideFree(const ::UserData& user, std::string_view summonId, int32_t timesIndex);
    // The pool's alternatives for a pull size; null for a size it lacks.
    static const std::vector<std::shared_ptr<Cost>>* Alternatives(const GdsSummon& pool, int32_t timesIndex);

    static void ResetStaticFields();

    std::string _summonId;
    int32_t _times = 0;
    int32_t _costIndex = 0;
    std::shared_ptr<Cost> _inputData;
    bool _canUsedFreeTimes = false;
    bool _isGuideSummonFree = false;

private:
    int32_t GetCostResponseEnum(::UserData& user, const GdsSummon& pool);
};
