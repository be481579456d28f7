#pragma once
// What the war page of the alliance hall shows: the phase and its countdown, both unlocks, the sign-ups, the
// war chest and the result, filled only from a war info fetched in the present phase. While the mirror holds
// none (or one of another phase) the values stay as they were and one war info request is outstanding.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/alliancewar/model/AllianceWarInfo.h"
#include "ui/framework/ModelViewBase.h"

class AllianceGvgModelView : public ModelViewBase {
public:
    ::AllianceWarStatus AllianceWarStatus = ::AllianceWarStatus::GapPeriod;
    int32_t RemainTime = 0;
    bool ShowRedPoint = false;
    bool IsBye = false;
    std::string Announcement;
    bool AllianceGvgUnlock = false;
    bool PlayerGvgUnlock = false;
    bool ShowAllianceWarUnlockPopup = false;
    bool PlayerWarSignUp = false;
    bool AllianceWarSettingApply = false;
    int32_t WarPower = 0;
    int32_t MaxTreasureChestProgress = 0;
    int32_t TreasureDegree = 0;
    int32_t PlayerTreasureChestProgress = 0;
    bool CanClaimWarReward = false;
    ::AllianceWarResult AllianceWarResult = ::AllianceWarResult::Null;
    bool CanChangeTeam = false;
    bool AlreadySendCommand = false;

    bool DataReady() const override;
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    void PlayerSignUp(bool join);
    void GetAllianceWarTreasureChest();
    void SendSaveAllianceWarUnlockPopupCommand();
    std::string GetAllianceWarUnlockTip() const;
    std::string GetPlayerAllianceWarUnlockTip() const;
    // The player's share of the chest in percent, truncated toward zero; 0 without a positive chest maximum.
    int32_t GetTreasureDegreePercentage() const;
    // The match counts as uneven: the opponent's power against the own beyond the power bet, or more
    // opponent sign-ups than own beyond the sign-up difference.
    bool GetEquality() const;
    // The own score against the opponent's beyond the score bet.
    bool GetAllianceScore() const;

    void RefreshData();
    // A phase boundary: the war info is fetched again whatever is outstanding.
    void OnAllianceWarAutoRefresh();

    // a / b > bet in single precision, with a zero divisor giving the IEEE answer (true for a positive
    // dividend, false otherwise) without dividing.
    static bool RatioAbove(int32_t dividend, int32_t divisor, float bet);

private:
    std::vector<std::shared_ptr<void>> _subscriptions;
};
