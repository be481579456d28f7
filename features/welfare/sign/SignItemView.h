#pragma once
// One day card of a sign-in page: its reward and, by the day's status, its title or countdown (not yet due,
// due, collected, missed), and the collect button. Its static event is raised with true when the collected day
// is the newbie sign-in's first day (the event hub and the page keep the flag).

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/records/SummonRecords.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;
class UiYield;
class Yield;

class SignItemModelView : public ModelViewBase {
public:
    std::shared_ptr<Yield> YieldReward;
    // The day's status; a day the player's record lacks counts as not yet due.
    ::SignRewardStatus SignRewardStatus = ::SignRewardStatus::UnCollect;
    bool IsReceiveReward = false;
    bool EndAltogether = false;
    bool ForceDailyClaim = false;
    bool IsNewbieSign = false;
    int64_t RewardsDuration = 0;
    int64_t NextCollectTime = 0;
    int64_t CreateTime = 0;
    int64_t StartTime = 0;
    // Some day of the sign-in is due.
    bool HaveCanCollect = false;
    // The lowest day not yet due, at most the number of day statuses - 1.
    int32_t UnCollectMinIndex = 0;

    void SetData(const std::string& signId, int32_t index);
    void ClaimReward();
    // The display name key of the day's first reward when it is a design item; else empty.
    std::string GetDisplay() const;
    int32_t Index() const { return _index; }

    bool DataReady() const override { return !_signId.empty(); }
    void UpdateInternalData() override;

private:
    std::string _signId;
    std::string _rewardId;
    int32_t _index = 0;
};

class SignItemView : public ViewBase<SignItemModelView> {
public:
    static constexpr const char* TypeName = "SignItemView";

    static inline Event<bool> IsFirstDayReward;
    static void ResetStaticFields() { IsFirstDayReward.Clear(); }

    engine::Ref<engine::Text> TitleText;
    engine::NodeRef CanCollect;
    engine::NodeRef HaveCollected;
    engine::Ref<engine::Button> NormalCollectButton;
    engine::Ref<::UiYield> RewardUiyield;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Text> ItemDescText;
    engine::NodeRef CollectImage;

    void SetData(int32_t index, const std::string& signId);
    // A day became due while shown: shown as due until the server's next record.
    void RefreshReward();
    // A due day's claim period ran out while shown: missed locally.
    void RefreshForceDailyClaimReward();
    void NormalCollect();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTitle(bool title, const std::string& text = {});
    void Countdown(int64_t seconds, void (SignItemView::*end)());

    int32_t _index = 0;
    std::string _signId;
    EventToken collectToken_ = 0;
};
