#pragma once
// "switch_sp_hero": shows the other form of a special hero. The reply's "show_hero_id" takes the place of
// "hide_hero_id": visibility, worn equipment, team places, and the talents when both forms are fully grown
// and both designs have a talent tree. The success event carries the pair (hidden id, shown id).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class HeroData;

class SwitchSpHeroCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "switch_sp_hero";

    SwitchSpHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // At its design's highest ascension, at its active skill's highest level and at the level cap of that
    // ascension; false for a hero without a readable design.
    static bool IsFullyGrown(const HeroData& hero);

    const std::string& HeroId() const { return _heroId; }

private:
    std::string _heroId;
};
