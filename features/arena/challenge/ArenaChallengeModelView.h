#pragma once
// The display model of the arena challenge screen: the opponent and the stakes handed over by the opener, and
// what the kind of arena derives from them (the battle stage, the fight type, the opponent's team key) with the
// player's alliance name. While active it takes the reply of the kind's fight-begin command.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/model/fight/FightType.h"
#include "net/AbstractCommand.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"

class ArenaFightBeginResponseData;
class ArenaPlayerDetailInfo;

class ArenaChallengeModelView : public ModelViewBase {
public:
    // What the screen hands over from its parameter.
    struct ModelViewData {
        std::shared_ptr<::ArenaPlayerDetailInfo> ArenaPlayerDetailInfo;
        GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
        int32_t WinLaurel = 0;
        int32_t LoseLaurel = 0;
        std::string ClientVersion;
    };

    // Team keys of the opponent's defence team by kind.
    static constexpr const char* JuniorEnemyTeamKey = "0";
    static constexpr const char* RankedEnemyTeamKey = "1";
    static constexpr const char* TournamentEnemyTeamKey = "3";

    std::shared_ptr<::ArenaPlayerDetailInfo> PlayerDetailInfo;
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    int32_t WinLaurel = 0;
    int32_t LoseLaurel = 0;
    std::string ClientVersion;
    // None while no laurel stage (junior) or special rule (ranked, tournament) names one.
    std::optional<std::string> StageId;
    ::FightType FightType = ::FightType::Arena;
    std::string EnemyTeamKey = JuniorEnemyTeamKey;
    // None without an alliance mirror.
    std::optional<std::string> MyAllianceName;
    // The begin reply; null until it arrives.
    std::shared_ptr<ArenaFightBeginResponseData> ResponseData;

    bool DataReady() const override { return PlayerDetailInfo != nullptr; }
    void SetData(const ModelViewData& data);
    void UpdateInternalData() override;
    void ClearData() override;
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};
