#pragma once
// "activate_hero": activates a collected hero design in the handbook. The reply marks the design activated (2)
// and brings the handbook reward: "yield_result" and the new "heroes", "troops" and "equipments" instances,
// which are added to the player and listed in the result for the reward display. The success event carries
// that YieldResult.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class YieldResult;

class ActivateHeroCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "activate_hero";
    // The handbook marks of ActivateHero (and of HandbookRewards): collected and waiting, then done.
    static constexpr int32_t Collected = 1;
    static constexpr int32_t Activated = 2;

    ActivateHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string baseId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The handbook reward intake both handbook commands share: adds the reply's instances, then grants the
    // whole result (the instance entries grant nothing) and returns it. A member the reply lacks is logged
    // under command and adds nothing.
    static std::shared_ptr<YieldResult> GainHandbookReward(std::string_view command, ::UserData* user,
                                                           const nlohmann::ordered_json* reply);

    const std::string& BaseId() const { return _baseId; }

private:
    std::string _baseId;
};
