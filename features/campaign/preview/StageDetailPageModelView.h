#pragma once
// Everything the stage preview shows of one stage before a fight: the stage itself (from the campaign map's
// selection or a history-book entry), its ordinary enemies and bosses, a random sample of its drops, the
// difficulty modes offered with the selected one and its open state, the stars gained in it, the background
// tint of the chosen difficulty, the lord skill, the selected mode's boss buffs and a running season event's
// extra loot with its time left. Choosing a campaign stage's mode also saves it as the season's difficulty.
//
// A stage's ModesData is ordered by mode, so a mode value indexes it and an index is passed on as a mode.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "features/campaign/preview/StageModesSelectModelView.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/ChallengeBattleStage.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"

class GdsBattleView;
class GdsProvince;
class GdsSeason;
class GdsStage;
class UserData;
class Yield;
struct GdsStageSkill;

class StageDetailPageModelView : public ModelViewBase {
public:
    using OpenedModes = OrderedMap<GdsEnumStageMode, bool>;

    // Campaign: the 1-based province and stage numbers of the map's selection. History: 0-based indices into
    // the chapter's province list and the province's stage list.
    int32_t Province = 0;
    std::string ProvinceName;
    int32_t StageNumber = 0;
    std::vector<std::string> MonsterIds;
    std::vector<std::string> BossMonsterIds;
    std::vector<std::string> ItemIds;
    std::vector<StageModesSelectParam> ModeDatas;
    std::string BgTop;
    bool ShowDifficulty = false;
    bool ShowStar = false;
    int32_t StarNum = 0;  // one bit per star
    std::optional<std::string> SelectModesDataId;
    int32_t SelectModesDataIndex = 0;
    const ::GdsProvince* GdsProvince = nullptr;
    const ::GdsStage* GdsStage = nullptr;  // null while the stage is not resolved
    const ::GdsBattleView* GdsBattleView = nullptr;
    PvePlotOpenEnum CurStageModeOpenEnum = PvePlotOpenEnum::Locked;
    bool IsHistoryStage = false;
    engine::Color BgTintColor{1, 1, 1, 1};
    std::vector<std::string> BossBuffList;
    std::optional<std::string> SeasonEventId;
    std::shared_ptr<Yield> SeasonEventExtraLoot;
    int64_t SeasonEventLeftTime = 0;
    const GdsStageSkill* LordSkill = nullptr;

    const std::string& RomanceId() const { return romanceId; }
    // Also forgets the selected mode.
    void RomanceId(std::string value);
    bool InSeasonEvent() const { return SeasonEventId && !SeasonEventId->empty(); }
    bool HasSeasonEventExtraLoot() const { return SeasonEventExtraLoot != nullptr; }
    static std::shared_ptr<::UserData> UserData();

    bool DataReady() const override { return dataReady; }
    void ReadyToRefresh();
    void ClearData() override;
    void UpdateInternalData() override;
    // The page closed: no romance, campaign stage, no selected mode.
    void ViewClose();

    // The player picked a difficulty; a campaign stage saves it for the season.
    void SetSelectMode(const std::string& modesDataId);
    // Sends the season's difficulty for a campaign stage; nothing for an empty or unknown id.
    void SaveUserSelectMode(const std::string& modesId);
    // The highest extra mode unlocked in the map; 0 for none, a missing or an empty map.
    static int32_t GetCurSeasonMaxStageMode(const OpenedModes* openedModes);

    // Resolve the stage; false when it cannot be (nothing selected, or an id that its table lacks).
    bool InitMapStageData();
    bool InitHistoryStageData();

private:
    void InitEnemies();
    // Whether the reach of the opened extra modes covers the stage's province; the last mode visited decides.
    bool ExtraModesReach(const GdsSeason* season, const OpenedModes* openedModes) const;
    int32_t InitialModeIndex(const std::optional<GdsEnumStageMode>& savedMode) const;
    void InitSeasonEvent(const ::UserData& user);

    std::string romanceId;
    bool dataReady = false;
};
