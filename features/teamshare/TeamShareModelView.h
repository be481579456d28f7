#pragma once
// The team share pop-up's model: the team's title, power, cost and equipment power and its five positions,
// from the team editor's working copy for an own team or from the shared records of a received team. Also the
// power formula of a received team, which the chat's team card uses when it builds the record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ArenaParams.h"

class EquipmentData;
class HeroData;
class TroopData;

class TeamShareModelView : public ModelViewBase {
public:
    static constexpr const char* TitleKey = "ui_team_share_title";

    const std::shared_ptr<::TeamShareData>& TeamShareData() const { return _teamShareData; }
    // A different record announces the change.
    void SetTeamShareData(std::shared_ptr<::TeamShareData> data) { SetValue(_teamShareData, std::move(data)); }
    // The own team's key; empty for a received team.
    std::string TeamId() const { return _teamShareData ? _teamShareData->TeamId : std::string(); }

    std::string TeamName;
    int32_t TeamPower = 0;
    int32_t TeamCost = 0;
    int32_t EquipmentPower = 0;
    // Own team only: the team editor's team record.
    std::optional<::TeamData> TeamData;
    Dict<std::string> HeroSortInfoDic;
    Dict<std::string> TroopSortInfoDic;
    Dict<std::shared_ptr<HeroData>> HeroDataDic;
    Dict<std::shared_ptr<TroopData>> TroopDataDic;
    std::vector<std::shared_ptr<EquipmentData>> EquipmentDataList;

    bool DataReady() const override { return _teamShareData != nullptr; }
    void UpdateInternalData() override;
    // Forgets the record.
    void Deactivate() override;

    // The power of a received team: its heroes (a hero's talent power computed once and stored in its record),
    // their equipment with suit stars, and every troop of the map whatever its position. A record whose design
    // is unknown adds nothing.
    static int32_t GetTeamPower(const Dict<std::shared_ptr<HeroData>>& heroes,
                                const Dict<std::shared_ptr<TroopData>>& troops,
                                const Dict<std::shared_ptr<EquipmentData>>& equipment);
    static int32_t GetTeamCost(const Dict<std::shared_ptr<HeroData>>& heroes);
    static int32_t GetEquipmentPower(const Dict<std::shared_ptr<HeroData>>& heroes,
                                     const std::vector<std::shared_ptr<EquipmentData>>& equipment);
    // The equipment of the list the hero wears, through the equipment settings' hero formula.
    static int32_t GetEquipmentPower(const std::string& heroId,
                                     const std::vector<std::shared_ptr<EquipmentData>>& equipment);
    // The special team kind of the team editor's current mode; None for a mode without one.
    static GdsEnumSpecialTeamType GetSpecialTeamType();

private:
    void UpdateReceived(const ::TeamShareData& data);
    void UpdateOwn(const ::TeamShareData& data);

    std::shared_ptr<::TeamShareData> _teamShareData;
};
