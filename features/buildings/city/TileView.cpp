/*
 * Keeps one building view on a tile in step with the user data. The model finds the record by
 * position and filters change notices by that record's id; each refresh of the view discards the
 * old building and requests a new one asynchronously. A request counter decides which answer may
 * stay.
 */
#include "features/buildings/city/TileView.h"

#include <utility>

#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/commands/ExchangeBuildingCommand.h"
#include "foundation/PlinthUtils.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/AnyDataChangeListener.h"

// ---- The model -------------------------------------------------------------------------------------------------

::BuildingEnum TileModelView::BuildingEnum() const {
    // The leading colons are needed because the method hides the enum type of the same name.
    return BuildingData ? BuildingData->BuildingEnum() : ::BuildingEnum::None;
}

int32_t TileModelView::BuildingLevel() const { return BuildingData ? BuildingData->Level : 0; }

bool TileModelView::Upgrading() const {
    return BuildingData && BuildingData->BuildingState() == GdsEnumBuildingState::Upgrading;
}

void TileModelView::Activate() {
    notices_ = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) {
            if (Concerns(kind, info)) InvokeDataChangeEvent();
        });
    UserDataModelView::Activate();
}

void TileModelView::Deactivate() {
    UserDataModelView::Deactivate();
    notices_.Reset();
}

// A notice may carry a plain id, a begun work, a finished work or a swap, and each form is tried
// in turn. A swap of "3" and "7" concerns the tiles holding either one. A tile without a record
// reacts only to Reload.
bool TileModelView::Concerns(UserDataChangeTypeEnum kind, const CommandChangeInfo& info) const {
    if (kind == UserDataChangeTypeEnum::Reload) return true;
    if (kind != UserDataChangeTypeEnum::BuildingChange || !BuildingData) return false;
    const std::string& id = BuildingData->Id;
    if (auto text = info.As<std::string>()) return *text == id;
    if (auto begun = info.As<BuildingBeginWorkInfo>()) return begun->first == id;
    if (auto finished = info.As<BuildingWorkCompleteInfo>()) return finished->first == id;
    if (auto swapped = info.As<ExchangeBuildingInfo>()) return swapped->first == id || swapped->second == id;
    return false;
}

void TileModelView::UpdateInternalDataIfUserDataReady() {
    // Cleared first, so a tile whose building has left does not keep the old record when the
    // search finds nothing.
    BuildingData = nullptr;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->Buildings) return;
    for (const auto& [id, building] : *user->Buildings)
        if (building && building->Pos == _pos) {
            BuildingData = building;
            return;
        }
}

// ---- The view --------------------------------------------------------------------------------------------------

void TileView::OnCreate() {
    ViewBase::OnCreate();
    // The model can find no record until it has this position, which it needs in the text form
    // used by the records.
    ModelView().SetPos(std::to_string(Position));
}

void TileView::Refresh() {
    TileModelView& model = ModelView();
    if (!model.BuildingExisted()) return;
    if (BuildingView* current = _buildingView.Get()) ViewHelper::Despawn(current);
    _buildingView = nullptr;
    // Raised before the request, so the number is right even if the callback runs at once. If
    // requests 1 and 2 overlap, the answer to 1 finds the counter at 2 and is despawned, whichever
    // arrives first.
    const uint64_t request = ++spawnRequest_;
    // Copied because the model may point to another record by the time the view arrives.
    const std::string id = model.BuildingData->Id;
    // The tile can be destroyed while the request is pending; the callback then returns the new
    // instance.
    engine::Ref<TileView> self(this);
    ViewHelper::SpawnBuildingAsync(model.BuildingEnum(), model.BuildingLevel(), model.Upgrading(),
                                   [self, request, id](engine::Component* component) {
                                       auto* building = dynamic_cast<BuildingView*>(component);
                                       TileView* tile = self.Get();
                                       // A later refresh asked for another view: only the newest one stays.
                                       if (!tile || tile->spawnRequest_ != request) {
                                           ViewHelper::Despawn(component);
                                           return;
                                       }
                                       tile->_buildingView = building;
                                       if (!building) return;
                                       PlinthUtils::Utility::SetParentAndInitialize(*building->GetNode(),
                                                                                    tile->GetNode(), {});
                                       // The data comes last, when the view already stands under
                                       // its tile.
                                       building->SetData(id);
                                   });
}
