#pragma once
// The alliance mirror: the player's alliance as the client last heard it. The holder keeps the current one in
// UserDataUpdateManager::AllianceInstance; the alliance commands merge the server's state into it.

#include <cstdint>
#include <memory>
#include <string>

#include "features/alliance/Titan.h"
#include "features/alliancewar/AllianceWarInfo.h"
#include "net/Data.h"

class GdsMonster;

class AllianceData : public Data {
public:
    AllianceData() = default;
    AllianceData(std::string allianceId, int64_t updateTime, std::string playerId);

    // The player whose alliance this is.
    std::string PlayerId;
    // The alliance's state has been loaded from the server.
    bool GetData = false;
    // The alliance's statement changed since the player last read it.
    bool ChangeStatement = false;

    // The alliance titan; null while the alliance has none.
    std::shared_ptr<::Titan> Titan;
    // The current war; null until the first war information arrives.
    std::shared_ptr<::AllianceWarInfo> AllianceWarInfo;

    // The player left: an empty alliance in place of the old one, not loaded.
    void LeaveAlliance();
    // A titan exists with Hp of 0 or more and can be attacked.
    bool CheckTitanAvailable() const;
    // The titan's monster record: the first boss of its stage's battle layout (the old stage while the old
    // titan data is in use); null without a titan or when the stage, the layout or the monster is missing.
    const GdsMonster* GetTitanMonster() const;
    // The titan on show is the one just finished: its State is WaitingNext. False without a titan.
    bool NeedUseOldTitanData() const;
};
