#include "features/alliance/AllianceData.h"

#include <utility>

AllianceData::AllianceData(std::string allianceId, int64_t updateTime, std::string playerId)
    : PlayerId(std::move(playerId)) {
    Id = std::move(allianceId);
    UpdateTime = updateTime;
}

void AllianceData::LeaveAlliance() {
    Id.clear();
    ChangeStatement = false;
    GetData = false;
}

bool AllianceData::CheckTitanAvailable() const {
    return Titan && Titan->Hp >= 0 && Titan->State == TitanState::Available;
}
