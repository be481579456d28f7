#pragma once
// "hero_grow_star": a hero moves one step along the grow-star progression and pays the step's cost. The change
// is made entirely in the mirror; five stars and beyond lock the hero.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/rules/Cost.h"
#include "net/AbstractUserCommand.h"

class HeroGrowStarCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_grow_star";
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t GrowStarLocked = 230;
    static constexpr int32_t NotGrowable = 231;
    static constexpr int32_t AtCeiling = 232;
    static constexpr int32_t CostNotMet = 233;
    // Grow-star values from here on (five stars) lock the hero.
    static constexpr int32_t LockingGrowStar = 50;

    // Takes the cost of reaching nextStar for the hero's element; none when the hero or that entry is missing,
    // which the check then refuses.
    HeroGrowStarCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId, int32_t nextStar);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string HeroId;
    const int32_t NextStar;

private:
    // The step's cost fixed at construction; both checked and paid.
    std::shared_ptr<Cost> _stepCost;
};
