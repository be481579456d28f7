#pragma once
// "hero_decompose": gives up ordinary heroes of three stars or more for the reward the server returns. The
// heroes leave the mirror at once; the reply grants the reward and frees what they wore. Stashed until
// answered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class HeroDecomposeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_decompose";
    // Result codes of the decomposition rules.
    static constexpr int32_t PlayerLevelTooLow = 230;
    static constexpr int32_t NotDecomposable = 234;
    static constexpr int32_t HeroLocked = 235;
    static constexpr int32_t HeroInTeam = 202;
    // A listed id the player does not own (the screens pass owned heroes only).
    static constexpr int32_t HeroNotAvailable = 200;

    HeroDecomposeCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> heroIds);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "consume_hero_ids"}].
    nlohmann::ordered_json RequestData() const override;
    // Per hero in list order: 230 below the grow-star unlock level, 234 under three stars or not ordinary, 235
    // locked, 202 in a team. An empty list passes.
    int32_t GetResultCode() override;
    // Removes the heroes; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    using AbstractCommand::ResponseProcess;
    // Grants the reply's reward, frees the heroes' pieces and raises Response with the reward's YieldResult.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::vector<std::string> HeroIds;
};
