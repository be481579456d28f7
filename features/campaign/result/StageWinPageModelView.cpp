/*
 * Builds the win page's numbers and drop lists from the rewards in the fight-begin command's
 * statics and from the last challenge kept in CommonData. ReadyToRefresh opens the model and
 * raises the change event; UpdateInternalData rebuilds the lists from scratch. Rewards and stars
 * are filled independently: without a reward the lists stay empty, and without a mode record the
 * stars stay hidden. The three storage checks read the user data as it stands when they are
 * called.
 */
#include "features/campaign/result/StageWinPageModelView.h"

#include "features/campaign/map/PlotModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// Takes only the values, in the map's own iteration order, and appends them, so the caller has to
// clear the list first.
void AppendValues(const PveFightCommand::Instances& map, std::vector<std::string>& list) {
    for (const auto& [key, value] : map) list.push_back(value);
}

}  // namespace

std::shared_ptr<UserData> StageWinPageModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

// The three storage checks share one rule: exactly at the maximum is full (500 of 500 is, 499 is
// not), and without user data nothing counts as full.
bool StageWinPageModelView::IsIronFull() {
    const auto user = UserData();
    return user && user->Iron >= user->MaxIron;
}

bool StageWinPageModelView::IsFoodFull() {
    const auto user = UserData();
    return user && user->Food >= user->MaxFood;
}

bool StageWinPageModelView::IsRecruitsFull() {
    const auto user = UserData();
    return user && user->Recruits >= user->MaxRecruits;
}

void StageWinPageModelView::ReadyToRefresh() {
    _dataReady = true;
    InvokeDataChangeEvent();
}

void StageWinPageModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    DiscountYieldItem = nullptr;

    if (EditTeamPageModelView::EditTeamPageMode() == EditTeamPageModeEnum::HistoryTeam) {
        // The history selection is a zero-based index and the title counts from one: index 0
        // becomes province 1.
        Province = HistoryStageItemModelView::SelectProvinceIndex + 1;
        Stage = HistoryStageItemModelView::SelectStageIndex + 1;
    } else {
        Province = PlotModelView::SelectedProvince;
        Stage = PlotModelView::SelectedStage;
    }

    // Cleared outside the reward test, so that an update without a reward does not leave the
    // previous fight's drops in place.
    ExpFoodIronRecruitsList.clear();
    ItemList.clear();
    HeroList.clear();
    TroopList.clear();
    EquipmentList.clear();
    Gem = 0;

    if (const std::shared_ptr<YieldResult>& reward = RealYieldResult()) {
        auto value = [&](PlayerResourceEnum resource) {
            return static_cast<int32_t>(reward->GetYieldValueWithAttrEnum(resource));
        };
        Gem = value(PlayerResourceEnum::Gem);
        // The entries keep this order, and a zero amount still gets its entry. The third value is
        // the switch as it stands now; changing the static later does not reach a list already
        // built.
        for (auto [kind, resource] : {std::pair{DropItemEnum::Exp, PlayerResourceEnum::Exp},
                                      {DropItemEnum::Food, PlayerResourceEnum::Food},
                                      {DropItemEnum::Iron, PlayerResourceEnum::Iron},
                                      {DropItemEnum::Recruits, PlayerResourceEnum::Recruits},
                                      {DropItemEnum::ToadCoin, PlayerResourceEnum::ToadCoin}})
            ExpFoodIronRecruitsList.emplace_back(kind, value(resource), IsNotShowSlider);
        ItemList = reward->GetYieldItems();
        AppendValues(Heroes(), HeroList);
        AppendValues(Troops(), TroopList);
        AppendValues(Equipments(), EquipmentList);
        // Only the first discount offer among the rewards is kept.
        for (const std::shared_ptr<YieldItem>& item : reward->Items)
            if (item && item->Type == YieldItemType::CyclePackageDiscount) {
                DiscountYieldItem = item;
                break;
            }
    }

    ShowStar = false;
    ActiveStarNum = 0;
    StarsConfigs.clear();
    const std::string& stageId = CommonData::LastChallengeStageId;
    const std::string& modesId = CommonData::LastChallengeModesDataId;
    // The star fields were reset just above, so each early return from here on leaves the stars
    // hidden.
    if (stageId.empty() || modesId.empty()) return;
    const GdsStageModesData* mode = OptionalRecord(GdsManager::IdStageModesDataDictionary, modesId);
    if (!mode) return;
    ShowStar = !mode->StarsConfigList.empty();
    if (!ShowStar) return;
    const int32_t mask = StageStarConditionItemData::StoredMask(stageId, *mode);
    // This is only the number of set bits, 2 for mask 6 (binary 110); which conditions they belong
    // to is worked out by FromMask.
    ActiveStarNum = Foundation::Utility::CountOneInBits(mask);
    StarsConfigs = StageStarConditionItemData::FromMask(*mode, mask);
}

void StageWinPageModelView::ResetStaticFields() {
    IsNotShowSlider = false;
    ProvinceUnlock = false;
}
