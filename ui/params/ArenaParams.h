#pragma once
// The arena screen's parameter (which arena to show and whether its search pop-up opens by itself), the
// parameters of the arena challenge screen and of the ranked matchmaking screen (plain records here, so that
// the two screens open each other without including each other), and the team share screen's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/params/ParamRecord.h"

class ArenaPlayerDetailInfo;
class EquipmentData;
class HeroData;
class TroopData;

struct ArenaViewParam : ParamRecord {
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    bool NeedAutoShowSearchPopup = false;

    ArenaViewParam(GdsEnumArenaType arenaType, bool needAutoShowSearchPopup)
        : ArenaType(arenaType), NeedAutoShowSearchPopup(needAutoShowSearchPopup) {}
};

// The challenge screen's opponent and stakes. WinLaurel holds the laurels (junior) or the score (tournament)
// of a win, LoseLaurel the junior laurels of a defeat; WinChange and LoseChange the ranked score changes.
// RecordId names the record a junior revenge answers.
struct ArenaChallengeViewParam : ParamRecord {
    std::shared_ptr<::ArenaPlayerDetailInfo> ArenaPlayerDetailInfo;
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    int32_t WinLaurel = 0;
    int32_t LoseLaurel = 0;
    std::string ClientVersion;
    bool IsRevenge = false;
    std::optional<std::string> RecordId;
    int32_t LoseChange = 0;
    int32_t WinChange = 0;
};

// The matchmaking screen's kind (ranked or tournament); IsResearch marks another search asked for from the
// challenge screen.
struct RankArenaSearchViewParam : ParamRecord {
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Senior;
    bool IsResearch = false;

    RankArenaSearchViewParam() = default;
    RankArenaSearchViewParam(GdsEnumArenaType arenaType, bool isResearch)
        : ArenaType(arenaType), IsResearch(isResearch) {}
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
