#pragma once
// "hero_ascension_level_up": a hero at the highest level of its ascension rises one ascension, back to level 1,
// and its active skill gains a level up to the star's ascension limit. The change is made entirely in the
// mirror; the reply corrects nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "ui/params/HeroGrowthParams.h"

class Cost;
class GdsHero;
class GdsSkill;
class HeroData;

class HeroAscendCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_ascension_level_up";
    // Result codes of the ascension rules (beside the cost check's).
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t MaxAscension = 205;
    static constexpr int32_t NotMaxLevel = 221;

    HeroAscendCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId);

    // The skill level an ascension leads to: one more while below both the star's ascension limit and the
    // skill's highest level; a star the settings give no limit for raises nothing.
    static int32_t SkillLevelAfterAscension(int32_t star, int32_t skillLevel, int32_t skillMaxLevel);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    // The change information is the complete before/after record.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string HeroId;

private:
    // Remembered by the rule check for the local change.
    std::shared_ptr<HeroData> _heroData;
    const GdsHero* _gdsHero = nullptr;
    const GdsSkill* _gdsSkill = nullptr;
    std::shared_ptr<Cost> _cost;
};
