/*
 * Works out whether the cloud shows and over which province. The result is recomputed when stages
 * change or user data reloads, while a change of province focus is passed on through
 * DataChangeEvent.
 */
#include "features/campaign/map/CloudShadowModelView.h"

#include <string>
#include <vector>

#include "features/campaign/map/ProvinceModelView.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "player/UserData.h"

CloudShadowModelView::CloudShadowModelView() {
    SetListenToUserDataCommandTypeEnumHashSet({UserDataChangeTypeEnum::StageChange, UserDataChangeTypeEnum::Reload});
}

void CloudShadowModelView::Activate() {
    UserDataModelView::Activate();
    // The callback captures this, so Deactivate must drop the subscription before the model goes
    // away.
    focusSubscription_ = ProvinceModelView::FocusedIndexChangedEvent.Subscribe([this] { DataChangeEvent.Invoke(); });
}

void CloudShadowModelView::Deactivate() {
    UserDataModelView::Deactivate();
    focusSubscription_.Reset();
}

void CloudShadowModelView::UpdateInternalDataIfUserDataReady() {
    Show = !ProvinceModelView::HasProvinceFocused();
    const std::shared_ptr<::UserData> user = UserData();
    // The user is used without a null check: this method may run only once user data is ready.
    const ::SeasonProvinceStageInfo furthest = user->SeasonProvinceStageInfo();
    std::vector<std::string> ids;
    // Without stage data the id list stays empty, and the lookup still runs.
    if (user->Stages) {
        ids.reserve(user->Stages->size());
        for (const auto& [id, stage] : *user->Stages) ids.push_back(id);
    }
    const std::optional<::SeasonProvinceStageInfo> next =
        GdsStage::GetNextSeasonProvinceStageInfo(furthest, &ids, static_cast<int32_t>(GdsEnumStageMode::Easy));
    ShowIndex = next ? next->Province : -1;
}
