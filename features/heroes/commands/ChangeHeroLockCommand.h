#pragma once
// "change_hero_lock": flips a hero's lock at once. The request carries only the hero id, so the server flips
// its copy as well; a missing hero fails locally with HeroNotAvailable.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class HeroData;

class ChangeHeroLockCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "change_hero_lock";
    static constexpr int32_t HeroNotAvailable = 200;

    ChangeHeroLockCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string& HeroId() const { return _heroId; }

private:
    std::string _heroId;
    std::shared_ptr<HeroData> _heroData;
};
