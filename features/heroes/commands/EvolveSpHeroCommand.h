#pragma once
// "evolve_sp_hero": a hero that finished its special training becomes its special form. The local change pays
// the training cost; the reply hides and locks the old instance and adds the new one ("heroes"), which takes
// the old hero's equipment, talents and team places, the two naming each other as their switch forms. The
// success event carries an SpEvolveData.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class GdsSpTrainHero;
class HeroData;

class EvolveSpHeroCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "evolve_sp_hero";
    static constexpr int32_t HeroNotAvailable = 200;

    EvolveSpHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    // HeroNotAvailable for a hero the player does not own or whose design names no special-training record,
    // so nothing is paid or sent for it.
    int32_t GetResultCode() override;
    // Pays the training cost once.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    using AbstractCommand::ResponseProcess;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string& HeroId() const { return _heroId; }

private:
    std::string _heroId;
    std::shared_ptr<HeroData> _heroData;
    const GdsSpTrainHero* _train = nullptr;
};
