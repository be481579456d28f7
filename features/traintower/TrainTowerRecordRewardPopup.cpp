/*
 * Works out how many floor rows to list and fills them on demand. SetData stores the floor on the
 * model, UpdateInternalData derives the row count and the progress text, and Refresh hands both to
 * the widgets. The list then asks for rows by 0-based index through a callback, and each row reads
 * the settings and the player itself instead of going through the model.
 */
#include "features/traintower/TrainTowerRecordRewardPopup.h"

#include <algorithm>
#include <memory>

#include "features/traintower/TrainTowerState.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/TrainTower.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using train_tower_state::Setting;

void TrainTowerRecordRewardModelView::UpdateInternalData() {
    const GdsTrainTowerSetting* setting = Setting();
    // Without a settings record the last count and text stay as they were.
    if (!setting) return;
    TrainTowerSetting = setting;
    int32_t largest = 0;
    for (const std::shared_ptr<GdsFloorReward>& reward : setting->FloorClearReward)
        if (reward) largest = std::max(largest, reward->FloorMax);
    int32_t open = 0;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The next floor limit counts only once server time is strictly past NextOpenTime. Without a
    // player the limit stays 0, which leaves the list empty.
    if (const ::TrainTowerSetting* floors = user ? user->TrainTowerSetting.get() : nullptr)
        open = Foundation::Utility::GetServerTimeStamp() > floors->NextOpenTime ? floors->NextOpenFloor
                                                                                : floors->CurrentFloor;
    // With rewards up to floor 50 and floor 30 open there are 30 rows; with floor 60 open there
    // are 50.
    TotalRewardCount = std::min(largest, open);
    CurProgress = I18N::GetString("ui_trial_tower_floor", {FloorLevel});
}

void TrainTowerRecordPopupItem::SetData(int32_t index) {
    const int32_t floor = index + 1;
    Utility::SetTextContent(TitleText, I18N::GetString("ui_trial_tower_floor", {floor}));
    const GdsTrainTowerSetting* setting = Setting();
    // Both ends of a range are inclusive and the first match wins: a range of 11 to 20 serves the
    // indexes 10 to 19.
    if (setting)
        for (const std::shared_ptr<GdsFloorReward>& reward : setting->FloorClearReward)
            if (reward && reward->FloorMin <= floor && floor <= reward->FloorMax) {
                if (UiYield* rewards = RewardList.Get()) rewards->Init(reward->FixedRewardYield, false, nullptr, true);
                break;
            }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const TrainTower* tower = user ? user->TrainTower.get() : nullptr;
    const ChallengeBattleStage* stage = tower ? tower->Stage().get() : nullptr;
    // At StageLevel 8 the floors 1 to 7 carry the mark and 8 does not, unless Defaulted is set,
    // which marks every row. Without a stage the mark is hidden.
    Utility::SetNodeShow(CollectedMark, stage && (floor < stage->StageLevel || stage->Defaulted));
}

void TrainTowerRecordPopupItem::RegisterType() {
    using V = TrainTowerRecordPopupItem;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("TrainTowerRecordPopupItem", engine::PhaseNone);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "RewardList", &V::RewardList);
    engine::AddField(type, "CollectedMark", &V::CollectedMark);
}

void TrainTowerRecordRewardPopup::SetData(const std::any& param) {
    // The pointer form of any_cast gives null instead of throwing, and it matches the exact type,
    // so a boxed int64_t is not converted.
    if (const int32_t* level = std::any_cast<int32_t>(&param)) ModelView().SetFloorLevel(*level);
}

void TrainTowerRecordRewardPopup::Refresh() {
    const TrainTowerRecordRewardModelView& model = ModelView();
    Utility::ListViewRefresh(
        FloorList,
        [this](engine::LoopListView& list, int index) -> engine::Node* {
            if (index < 0 || ModelView().TotalRewardCount == 0) return nullptr;
            engine::Node* node = list.NewListViewItem(ItemTemplate);
            if (!node) return nullptr;
            if (auto* item = node->GetComponent<TrainTowerRecordPopupItem>()) item->SetData(index);
            return node;
        },
        model.TotalRewardCount);
    // An empty list has no item to move to, so it is not scrolled.
    if (engine::LoopListView* list = FloorList.Get(); list && model.TotalRewardCount > 0)
        list->MovePanelToItemIndex(model.FloorLevel, list->GetNode()->Rect().GetRect().height / 2);
    Utility::SetTextContent(ProgressText, model.CurProgress);
}

void TrainTowerRecordRewardPopup::Register() {
    using engine::AddField;
    using V = TrainTowerRecordRewardPopup;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "FloorList", &V::FloorList);
    AddField(type, "ProgressText", &V::ProgressText);
}
