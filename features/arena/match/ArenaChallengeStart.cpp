/*
 * Provides the stateless steps of a junior arena challenge as free functions, which read the
 * shared user data, server time and game settings each time they run. A caller tests
 * SeasonSettling and the energy first and then calls LookUpTarget, which raises the common mask.
 * The lookup's answer comes back elsewhere: a good reply goes through ClientTooOld to
 * OpenChallenge, a refusal to ShowTargetError. Of these functions only ShowTargetError lowers the
 * mask, so after a good reply the caller has to do it.
 */
#include "features/arena/match/ArenaChallengeStart.h"

#include <exception>
#include <utility>

#include "features/arena/JuniorArenaCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaLookupRecords.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/ItemDetailsViewParam.h"

namespace arena_challenge_start {

namespace {

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void OpenRefillOffer() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("NormalItemDetailsView",
                        std::make_shared<ItemDetailsViewParam>(ShopItemType::Resources, EnergyRefillOfferId));
}

}  // namespace

int32_t BattleEnergyCost() {
    const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
    // Without the setting or its cost a fight counts as free, so HasBattleEnergy then passes for a
    // loaded user with zero energy.
    if (!setting || !setting->BattleCost) return 0;
    return static_cast<int32_t>(
        CostItem::GetRequireValueByPlayerResourceEnum(setting->BattleCost->Items, PlayerResourceEnum::ArenaEnergy));
}

bool HasBattleEnergy() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // With no user data the answer is false, even when the cost is 0.
    return user && user->ArenaEnergy >= BattleEnergyCost();
}

bool SeasonSettling() {
    const int64_t resultTime = CommonData::ArenaSeasonResultTime;
    // A result time below 1 counts as not set, and the moment itself is not yet past: with a
    // result time of 1000, settling is reported from 1001 on, not at 1000.
    if (resultTime < 1 || resultTime >= UserDataUpdateManager::Time) return false;
    Tip("ui_arena_processing_tip");
    return true;
}

void ShowEnergyShortage(bool withDialogue) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A held item takes precedence over the purchase, whatever withDialogue says.
    if (user && user->GetItemCountByItemId(EnergyItemId) >= 1) {
        ViewHelper::ShowUseEnergyGoodsView(EnergyItemId);
        return;
    }
    if (!withDialogue) {
        OpenRefillOffer();
        return;
    }
    ViewHelper::ShowCommonDialogue(I18N::GetString("ui_arena_energy_not_enough"),
                                   I18N::GetString("ui_out_of_arena_energy_info"), I18N::GetString("ui_use_refill"),
                                   I18N::GetString("ui_cancel"), true, [] { OpenRefillOffer(); });
}

void LookUpTarget(const std::string& targetId) {
    // The mask goes up before the command is sent, so it already covers the screen while the reply
    // is awaited.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<GetArenaTargetInfoCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                targetId)
        ->Execute();
}

bool ClientTooOld(const std::string& opponentVersion) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->ArenaVersionCheck()) return false;
    bool older = false;
    try {
        // If the comparison throws, the assignment never happens and older keeps its false, so the
        // function ends as for a matching client.
        older = Foundation::Utility::VersionCompare(PlatformAsync::GetAppVersionCode(), opponentVersion) ==
                Foundation::VersionCompareResult::LessThan;
    } catch (const std::exception& e) {
        // A version that does not read blocks no fight.
        engine::Log::Error(std::string("the opponent's client version is unreadable: ") + e.what());
    }
    if (!older) return false;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ClientNotMatchDialogName, opponentVersion);
    return true;
}

void OpenChallenge(const GetArenaTargetInfoResponseData& reply, bool isRevenge, std::optional<std::string> recordId) {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    auto param = std::make_shared<ArenaChallengeViewParam>();
    // The stakes, opponent details and version are taken from the reply, while isRevenge and
    // recordId come from the caller because the reply is not asked for them.
    param->ArenaPlayerDetailInfo = reply.PlayerDetailInfo;
    param->ArenaType = GdsEnumArenaType::Junior;
    param->WinLaurel = reply.WinLaurel;
    param->LoseLaurel = reply.LoseLaurel;
    param->IsRevenge = isRevenge;
    param->RecordId = std::move(recordId);
    param->ClientVersion = reply.ClientVersion;
    manager->ShowUi(ChallengeViewName, std::shared_ptr<UiViewParam>(std::move(param)));
}

void ShowTargetError() {
    ViewHelper::ShowCommonMask(false);
    Tip("error_10702");
}

}  // namespace arena_challenge_start
