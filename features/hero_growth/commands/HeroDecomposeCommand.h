#pragma once
// "hero_decompose": gives up ordinary heroes of three stars or more, none locked or in a team, for the reward the
// server returns. The heroes leave the mirror at once; the reply's reward ("yield_result", "heroes", "troops",
// "equipments") is granted, the pieces the heroes wore are left without a wearer, and the success event of the
// reply carries the reward's YieldResult.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class HeroDecomposeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_decompose";
    // Result codes of the decomposition rules, tested hero by hero in list order.
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t HeroInTeam = 202;
    static constexpr int32_t GrowStarLocked = 230;
    static constexpr int32_t NotDecomposable = 234;
    static constexpr int32_t HeroLocked = 235;

    HeroDecomposeCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> heroIds);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    using AbstractCommand::ResponseProcess;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::vector<std::string> HeroIds;
};
