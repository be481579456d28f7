#pragma once
// The arena screen's parameter (which arena to show and whether its search pop-up opens by itself) and the
// team share screen's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/params/ParamRecord.h"

class EquipmentData;
class HeroData;
class TroopData;

struct ArenaViewParam : ParamRecord {
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    bool NeedAutoShowSearchPopup = false;

    ArenaViewParam(GdsEnumArenaType arenaType, bool needAutoShowSearchPopup)
        : ArenaType(arenaType), NeedAutoShowSearchPopup(needAutoShowSearchPopup) {}
};

// The team share screen's parameter. An own team (from the team editor) holds only its key; a received team
// (from a chat message) has no key and holds the shared team JSON with the records and positions read from it,
// the sender's nickname and its power.
struct TeamShareData : ParamRecord {
    std::string TeamId;
    std::optional<nlohmann::ordered_json> TeamInfo;
    std::string PlayerNickName;
    Dict<std::shared_ptr<HeroData>> HeroDataDic;
    Dict<std::shared_ptr<TroopData>> TroopDataDic;
    Dict<std::shared_ptr<EquipmentData>> EquipmentDataDic;
    Dict<std::string> HeroSortInfoDic;   // position key "0" to "4" -> hero id
    Dict<std::string> TroopSortInfoDic;  // position key -> troop id
    int32_t TeamPower = 0;

    TeamShareData() = default;
    explicit TeamShareData(std::string teamId) : TeamId(std::move(teamId)) {}

    // An empty key marks a received team.
    bool IsReceived() const { return TeamId.empty(); }
};
