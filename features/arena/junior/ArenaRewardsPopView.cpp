/*
 * Looks up what a rank earns in the season and daily reward bands and shows both beside a
 * countdown. The screen unpacks its parameter into the model, which raises a change;
 * UpdateInternalData resolves the rewards from the settings and Refresh draws them.
 */
#include "features/arena/junior/ArenaRewardsPopView.h"

#include <string>
#include <vector>

#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/ComponentFields.h"
#include "ui/framework/IView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// The rewards of the first band that holds the rank, both ends included; null when none does.
std::shared_ptr<Yield> RewardsOfBand(const std::vector<std::shared_ptr<RankReward>>& bands, int32_t rank) {
    // Where bands overlap, the earlier one wins. A matching band without rewards also ends the
    // search with null.
    for (const auto& band : bands)
        if (band && band->InRange(rank)) return band->Rewards;
    return nullptr;
}

}  // namespace

void ArenaRewardsPopModelView::SetData(int64_t endTime, int32_t rank) {
    EndTime = endTime;
    Rank = rank;
    // Set before the event is raised, because Refresh returns early while the model is not ready.
    _dataSet = true;
    InvokeDataChangeEvent();
}

void ArenaRewardsPopModelView::UpdateInternalData() {
    // The bands come from the settings record "1"; if it is missing, both rewards stay as they
    // were.
    const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
    if (!setting) return;
    if (std::shared_ptr<Yield> season = RewardsOfBand(setting->SeasonReward, Rank)) SeasonYield = season;
    if (std::shared_ptr<Yield> daily = RewardsOfBand(setting->DailyReward, Rank)) DailyYield = daily;
}

void ArenaRewardsPopView::SetData(const std::any& param) {
    if (const auto record = UiViewParam::ParamAs<ViewParam>(param)) ModelView().SetData(record->Time, record->Rank);
}

void ArenaRewardsPopView::Refresh() {
    ArenaRewardsPopModelView& model = ModelView();
    if (!model.DataReady()) return;
    // The widget gets the time left, not the end time: an end of 1000 at server time 940 passes
    // 60.
    if (ShowTimeText* countdown = DailyCountDownTime.Get())
        countdown->SetTime(model.EndTime - Foundation::Utility::GetServerTimeStamp(), true, nullptr, false);
    // Players count from 1, so rank 0 is shown as 1.
    Utility::SetTextContent(CurrentRank, model.Rank + 1);
    // Shown at once, like items merged.
    if (UiYield* season = SeasonYield.Get()) season->Init(model.SeasonYield, false, nullptr, true);
    if (UiYield* daily = DailyYield.Get()) daily->Init(model.DailyYield, false, nullptr, true);
}

void ArenaRewardsPopView::Register() {
    using engine::AddField;
    using V = ArenaRewardsPopView;
    // This is the component type's name; the pop-up itself is opened as "ArenaRewardsPopup".
    auto& type = RegisterScreenType<V>("ArenaRewardsPopView");
    AddField(type, "DailyCountDownTime", &V::DailyCountDownTime);
    AddField(type, "CurrentRank", &V::CurrentRank);
    AddField(type, "DailyYield", &V::DailyYield);
    AddField(type, "SeasonYield", &V::SeasonYield);
}
