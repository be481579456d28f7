#pragma once
// "hero_level_up": the target hero consumes other heroes and food. Food is paid and the consumed heroes are
// removed at once; the new level, experience and skill level come only with the reply's hero record, which
// replaces the target's. The before/after record travels with the reply's success event.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "ui/params/HeroGrowthParams.h"

class GdsHero;
class HeroData;

class HeroLevelUpCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_level_up";
    // Result codes of the level-up rules (beside 101, not enough food).
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t MaxLevelAndSkill = 201;
    static constexpr int32_t ConsumedHeroInTeam = 202;
    static constexpr int32_t TargetConsumed = 203;
    static constexpr int32_t TooManyConsumed = 204;
    static constexpr int32_t NotEnoughFood = 101;
    // A hero at its highest level can still be fed for its skill until the skill stands at this level.
    static constexpr int32_t FeedableSkillLevelLimit = 8;

    HeroLevelUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId,
                       std::vector<std::string> consumeHeroIds);

    // The experience gained from (oldLevel, oldExp) to (newLevel, newExp); every level is looked up at the old
    // ascension.
    static int32_t GetChangeExp(int32_t oldLevel, int32_t oldExp, int32_t newLevel, int32_t newExp, int32_t star,
                                int32_t ascension);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Reads "hero"; a reply without a hero record of a known design changes nothing and fails as unreadable.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string TargetId;
    const std::vector<std::string> ConsumeHeroIds;
    const std::shared_ptr<HeroLevelUpOrAscendParam> Param = std::make_shared<HeroLevelUpOrAscendParam>();

private:
    // Remembered by the rule check for the local change and the reply.
    std::shared_ptr<HeroData> _targetHero;
    const GdsHero* _gdsHero = nullptr;
    std::vector<std::shared_ptr<HeroData>> _consumedHeroes;
    int32_t _foodCost = 0;
};
