#pragma once
// The history book's model: the romance it shows (the player's choice, else the first listed romance, which is
// then sent as the choice), the hero's names and voices, the newest page, and the book's reward counts. The
// counts measure progress in the mode Easy: a stage counts the first-clear rewards of its cleared modes, and
// the province and romance sums stop at the first locked stage or province.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"

class GdsSeason;
class UserData;

class BookModelView : public ModelViewBase {
public:
    // The romance the book showed last.
    static inline std::string SelectRomanceId;
    static void ResetStaticFields() { SelectRomanceId.clear(); }

    std::string RomanceId;
    std::string HeroName, NickName, HeroId;
    // The romance is finished in the mode Easy.
    bool IsPassed = false;
    // The newest page (0-based province index).
    int32_t PageIndex = 0;
    // The page to show at once; -1 for none, and again whenever the model view is disabled.
    int32_t SelectPageIndex = -1;
    const GdsSeason* HistorySeason = nullptr;
    bool HasNewLetter = false;
    bool HasNewRomance = false;
    std::vector<std::string> HeroSoundList;
    // Raised after a successful choice of another romance.
    Event<> SwitchHeroEvent;

    bool DataReady() const override { return _ready; }
    // Marks the data ready and announces it.
    void ReadyToRefresh();
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    // The amount of the item in the first-clear reward of a stage mode; 0 without the mode or the item.
    static int32_t GetHistoryStageRewardItemValue(std::string_view itemId, std::string_view modesDataId);
    // The reward item over all modes of a stage, of a province's stages and of a listed romance's provinces.
    static int32_t GetHistoryStageAllRewardCount(std::string_view stageId);
    static int32_t GetHistoryProvinceAllRewardsCount(std::string_view provinceId);
    static int32_t GetRomanceAllRewardsCount(std::string_view romanceId);
    // What the player has gained: the modes the stage's record marks cleared, then the sums up to the first
    // locked stage or province.
    static int32_t GetHistoryStageGainRewardsCount(std::string_view stageId);
    static int32_t GetHistoryProvinceGainRewardsCount(std::string_view romanceId, int32_t provinceIndex);
    static int32_t GetHistoryRomanceGainRewardsCount(std::string_view romanceId);
    // The position after the furthest one among the player's history stages in the mode (Easy by default);
    // none when nothing qualifies.
    static std::optional<SeasonProvinceStageInfo> NextPosition(const UserData& user,
                                                               const SeasonProvinceStageInfo& furthest,
                                                               GdsEnumStageMode mode = GdsEnumStageMode::Easy);

private:
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& info);

    bool _ready = false;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
};
