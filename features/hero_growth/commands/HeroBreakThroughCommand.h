#pragma once
// "hero_break_through": a hero becomes the stronger design its record names, consuming copies of a given hero
// and one ascension step. The change is made entirely in the mirror; the before/after record is the change
// information of the local success.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "ui/params/HeroGrowthParams.h"

class HeroBreakThroughCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_break_through";
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t CannotBreakThrough = 228;

    HeroBreakThroughCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId);

    // The ids of the copies a breakthrough of the hero consumes, least developed first: the last hero item of
    // its consume cost names the design and the count. Empty for a hero not held or a cost without a hero item.
    static std::vector<std::string> GetBreakThroughCostHeroIds(::UserData& userData, std::string_view heroId);
    // The ascension a breakthrough leaves: one less, never below 1.
    static int32_t AscensionAfterBreakThrough(int32_t ascension) { return std::max(ascension - 1, 1); }

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string HeroId;
    // Chosen by the local change, before anything is consumed; what the request sends.
    const std::vector<std::string>& ConsumeHeroIds() const { return _consumeHeroIds; }

private:
    std::vector<std::string> _consumeHeroIds;
};
