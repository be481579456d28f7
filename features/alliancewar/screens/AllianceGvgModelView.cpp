/*
 * Turns the alliance and player mirrors held by UserDataUpdateManager into the plain values the
 * war page draws, and sends the page's war commands. War events heard between Activate and
 * Deactivate are passed on as data changes. UpdateInternalData copies the values, but only when
 * the stored war info belongs to the phase the server time gives; otherwise it sends one request,
 * and AlreadySendCommand holds back repeats until GetGvgInfoEvent clears it. The tip, percentage
 * and comparison getters read the mirrors and the war setting afresh instead of the copied values.
 */
#include "features/alliancewar/screens/AllianceGvgModelView.h"

#include "base/Conversions.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/ModelViewRespondListener.h"

using AllianceSettingsText::Hold;
using L = ModelViewRespondListener;

// Covers the alliance mirror alone. The user and the war info may still be missing when this is
// true, so UpdateInternalData checks for them itself.
bool AllianceGvgModelView::DataReady() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->GetData;
}

void AllianceGvgModelView::Activate() {
    ModelViewBase::Activate();
    // The one event that goes through RefreshData and so reopens the request gate; the sign-up,
    // setting and claim events below only announce a change.
    _subscriptions.push_back(Hold(L::GetGvgInfoEvent, [this] { RefreshData(); }));
    _subscriptions.push_back(Hold(L::AllianceWarSettingChangeEvent, [this](bool) { InvokeDataChangeEvent(); }));
    _subscriptions.push_back(Hold(L::AllianceWarPlayerSignUpEvent, [this](bool) { InvokeDataChangeEvent(); }));
    _subscriptions.push_back(Hold(L::ClaimAllianceWarRewardEvent,
                                  [this](const std::shared_ptr<YieldResult>&) { InvokeDataChangeEvent(); }));
    _subscriptions.push_back(Hold(L::AllianceWarAutoRefreshEvent, [this] { OnAllianceWarAutoRefresh(); }));
}

void AllianceGvgModelView::Deactivate() {
    // The callbacks capture this, so their handles are dropped here and do not outlive the active
    // time of the page.
    _subscriptions.clear();
    ModelViewBase::Deactivate();
}

void AllianceGvgModelView::RefreshData() {
    // Cleared before the event goes out, so an update that runs during it may send a new request
    // if the war info still does not fit the phase.
    AlreadySendCommand = false;
    InvokeDataChangeEvent();
}

// AlreadySendCommand is neither read nor set here, so this request leaves the gate of
// UpdateInternalData as it was.
void AllianceGvgModelView::OnAllianceWarAutoRefresh() {
    if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
        std::make_shared<GetAllianceWarInfoCommand>(Foundation::Utility::GetServerTimeStamp(), alliance)->Execute();
}

void AllianceGvgModelView::UpdateInternalData() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!alliance || !user) return;
    // One timestamp serves the phase, the red point, the bye and the team check, so the copied
    // values all describe the same moment.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto [phase, seconds] = alliance->GetAllianceWarStatus(now);
    const std::shared_ptr<::AllianceWarInfo> info = alliance->AllianceWarInfo;
    if (!info || info->AllianceWarStatus != phase) {
        if (!AlreadySendCommand) {
            // Set before Execute, so an update triggered while the command is being sent does not
            // send a second one.
            AlreadySendCommand = true;
            std::make_shared<GetAllianceWarInfoCommand>(now, alliance)->Execute();
        }
        return;
    }
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    // Without a setting the maximum is 0, and the progress below is then the plain score.
    const int32_t chestMax = setting ? setting->ChestMaxScore : 0;
    AllianceWarStatus = phase;
    RemainTime = seconds;
    ShowRedPoint = alliance->GetGvgNormalRed(now, user->GvgEnergy, user->Id);
    IsBye = alliance->IsBye(now);
    Announcement = alliance->AllianceStatement.empty() ? I18N::GetString("alliance_oath_placeholder")
                                                       : alliance->AllianceStatement;
    AllianceGvgUnlock = alliance->CheckGvgUnlock();
    PlayerGvgUnlock = user->CheckPlayerUnlockAllianceWar();
    // Offered only in the sign-up phase, with both unlocks reached and the player's
    // AllianceWarUnlockPop not yet set.
    ShowAllianceWarUnlockPopup = AllianceGvgUnlock && PlayerGvgUnlock && !user->AllianceWarUnlockPop &&
                                 phase == ::AllianceWarStatus::SignUp;
    PlayerWarSignUp = info->IsSignUpGvg(user->Id);
    // While sign-up is open the alliance's current apply flag counts; in the other phases
    // GetAllianceWarSignUp decides.
    AllianceWarSettingApply =
        phase == ::AllianceWarStatus::SignUp ? alliance->AllianceWarApply : alliance->GetAllianceWarSignUp();
    WarPower = alliance->WarPower;
    MaxTreasureChestProgress = chestMax;
    TreasureDegree = info->TreasureDegree;
    // One full chest is taken off once the maximum is reached: with a maximum of 50, a score of 49
    // stays 49, 50 becomes 0 and 70 becomes 20. It is a single subtraction and not a remainder, so
    // 120 gives 70.
    PlayerTreasureChestProgress =
        info->TreasureScore >= chestMax ? info->TreasureScore - chestMax : info->TreasureScore;
    // Reaching the maximum exactly is enough, but a player whose degree is 0 has nothing to claim
    // even from a full chest.
    CanClaimWarReward = !info->TreasureIsClaim && info->TreasureScore >= chestMax && info->TreasureDegree != 0;
    AllianceWarResult = info->AllianceWarResult;
    CanChangeTeam = alliance->CanChangeGvgTeam(now);
}

// PlayerWarSignUp is not touched here; it changes when a later update finds the player in the war
// info.
void AllianceGvgModelView::PlayerSignUp(bool join) {
    if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
        std::make_shared<AllianceWarPlayerApplyCommand>(Foundation::Utility::GetServerTimeStamp(), alliance, join)->Execute();
}

void AllianceGvgModelView::GetAllianceWarTreasureChest() {
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ClaimAllianceWarRewardCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
}

void AllianceGvgModelView::SendSaveAllianceWarUnlockPopupCommand() {
    // Cleared at once, so a redraw before the server answers does not offer the pop-up again. The
    // next full update works it out anew from the user's AllianceWarUnlockPop.
    ShowAllianceWarUnlockPopup = false;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<SaveAllianceWarUnlockCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
}

std::string AllianceGvgModelView::GetAllianceWarUnlockTip() const {
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    return I18N::GetString("gvg_alliance_not_unlocked_info",
                           {setting ? setting->AlliancePower : 0, setting ? setting->AllianceTitanStar : 0});
}

std::string AllianceGvgModelView::GetPlayerAllianceWarUnlockTip() const {
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    int64_t bound = 0;
    // A cost without items or without bounds has no threshold to show: 0.
    if (setting && setting->PlayerUnlockAllianceWarSystem && !setting->PlayerUnlockAllianceWarSystem->Items.empty()) {
        // Only the first bound of the first cost item is shown: bounds of 10 and 99 give a tip
        // with 10.
        const std::shared_ptr<CostItem>& item = setting->PlayerUnlockAllianceWarSystem->Items.front();
        if (item && item->BetweenRequireValue && !item->BetweenRequireValue->empty())
            bound = item->BetweenRequireValue->front();
    }
    return I18N::GetString("gvg_player_not_unlocked_info", {bound});
}

int32_t AllianceGvgModelView::GetTreasureDegreePercentage() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    if (!alliance || !alliance->AllianceWarInfo || !setting) return 0;
    const int32_t score = alliance->AllianceWarInfo->TreasureScore;
    const int32_t degree = alliance->AllianceWarInfo->TreasureDegree;
    const int32_t max = setting->ChestMaxScore;
    // A chest without a positive maximum has no share to show (the formula divides by it).
    if (score == 0 || degree == 0 || max <= 0) return 0;
    // Up to and including the maximum the share is degree over score: a degree of 15 in a score of
    // 40 is 37.5, shown as 37. The casts matter, because an integer division would give 0 here.
    const float value = score <= max ? static_cast<float>(degree) / static_cast<float>(score) * 100.0f
                                     : static_cast<float>(degree) -
                                           static_cast<float>(score - max) / static_cast<float>(max) * 100.0f;
    return base::ToInt32(value);
}

bool AllianceGvgModelView::RatioAbove(int32_t dividend, int32_t divisor, float bet) {
    if (divisor == 0) return dividend > 0;
    // The comparison is strict: 13 against 10 is above a bet of 1.2, while a ratio equal to the
    // bet is not.
    return static_cast<float>(dividend) / static_cast<float>(divisor) > bet;
}

bool AllianceGvgModelView::GetEquality() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !alliance->AllianceWarInfo) return false;
    const ::AllianceWarInfo& info = *alliance->AllianceWarInfo;
    // Power is tested first and is enough by itself; the sign-up counts matter only when the power
    // ratio stays within the bet.
    if (RatioAbove(info.OtherAllianceWarPower, alliance->WarPower, info.SwingPowerBet)) return true;
    // A missing sign-up list counts as no own players. With a SwingNum of 3, 12 opponents against
    // 8 own players is uneven (4 > 3), and 11 against 8 is not.
    const int32_t own = info.SignUpPlayerIds ? static_cast<int32_t>(info.SignUpPlayerIds->size()) : 0;
    return info.OtherSignUpPlayerIds - own > info.SwingNum;
}

bool AllianceGvgModelView::GetAllianceScore() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !alliance->AllianceWarInfo) return false;
    const ::AllianceWarInfo& info = *alliance->AllianceWarInfo;
    // With a bet of 0.8, 90 points against 100 pass. Against an opponent without points, one own
    // point is enough, but 0 to 0 is not.
    return RatioAbove(info.MyAllianceScore, info.OtherAllianceScore, info.SwingScoreBet);
}
