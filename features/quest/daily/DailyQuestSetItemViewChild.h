#pragma once
// One province card of a weekday card: background, title, reward icons and, on the current weekday, the
// stages still to clear over the unlocked ones. A tap on another weekday's card only tells the player it is
// not today; on the current weekday it plays the province's opening dialogue the first time in the week and
// opens the province's stage list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsProvince;
class UserData;
struct PlayerQuestSetDaily;

class DailyQuestSetItemViewChild : public engine::Component {
public:
    static constexpr const char* DailyQuestStageListView = "DailyQuestStageListView";
    static constexpr const char* NotTodayKey = "not_today";

    engine::Ref<engine::Image> BgImg;
    engine::Ref<engine::Button> BgBtn;
    engine::NodeRef MaskRoot;
    engine::Ref<engine::Image> MaskImg;
    engine::NodeRef MaskLockRoot;
    bool UIShowLock = true;
    engine::Ref<engine::Text> TitleText;
    // The reward icon row: each icon is an instance of the template under the root, its image on its first
    // child.
    engine::NodeRef RewardIconRoot;
    engine::NodeRef RewardIconTemplate;
    engine::NodeRef LastLevelRoot;
    engine::Ref<engine::Text> LevelText;
    // Hexadecimal colour of the count of stages still to clear.
    std::string ClearedLevelColor;

    // State of the last refresh.
    bool IsOpening = false;
    const ::GdsProvince* GdsProvince = nullptr;
    WeekEnum WeekType = WeekEnum::Monday;
    int32_t Index = 0;
    ::PlayerQuestSetDaily* CurrPlayerQuestSetDaily = nullptr;
    std::shared_ptr<::UserData> UserData;
    bool UseBeginDrama = false;
    std::string BeginDramaKey;

    // Draws the card for a province of the weekday; no province hides it.
    void Refresh(bool isOpening, const ::GdsProvince* province, WeekEnum weekType, int32_t index);
    void OnBgBtnClick();
    const std::vector<engine::Ref<engine::Image>>& RewardIcons() const { return _rewardIcons; }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRewardIcons();
    engine::Routine RefreshRewardIconsLater();
    // Opens the stage list of the province.
    static void OpenStageList(const ::GdsProvince* province);

    std::vector<engine::Ref<engine::Image>> _rewardIcons;
    EventToken _clickToken = 0;
};
