/*
 * Decides which locked-area sign is visible and what it says. The model listens to data change
 * notices, lets Concerns pick the relevant ones, and recomputes the highest unlocked index and the
 * text; the view's Refresh then shows the one sign whose index matches.
 */
#include "features/buildings/city/LockAreaView.h"

#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "foundation/I18N.h"
#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

void LockAreaModelView::Activate() {
    // The handler captures this, so Deactivate has to drop the subscription before the model goes
    // away.
    notices_ = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) {
            if (Concerns(kind, info)) InvokeDataChangeEvent();
        });
    UserDataModelView::Activate();
}

void LockAreaModelView::Deactivate() {
    UserDataModelView::Deactivate();
    notices_.Reset();
}

// Starting or completing any work counts. A notice that carries only a building id counts just
// when that id is a known Stronghold.
bool LockAreaModelView::Concerns(UserDataChangeTypeEnum kind, const CommandChangeInfo& info) const {
    if (kind == UserDataChangeTypeEnum::Reload) return true;
    if (kind != UserDataChangeTypeEnum::BuildingChange) return false;
    if (info.As<BuildingWorkCompleteInfo>() || info.As<BuildingBeginWorkInfo>()) return true;
    const std::shared_ptr<std::string> id = info.As<std::string>();
    const std::shared_ptr<::UserData> user = UserData();
    if (!id || !user || !user->Buildings) return false;
    auto found = user->Buildings->find(*id);
    return found != user->Buildings->end() && found->second &&
           found->second->BuildingEnum() == BuildingEnum::Stronghold;
}

void LockAreaModelView::UpdateInternalDataIfUserDataReady() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    std::vector<std::vector<int32_t>> table;
    try {
        // The call also fills the table. If it throws, the index is not assigned, so index and
        // text still belong together.
        MaxUnlockedAreaIndex = BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(*user, table);
    } catch (const std::exception& e) {
        // A broken area table leaves the signs as they were.
        engine::Log::Error(std::string("LockAreaModelView: ") + e.what());
        return;
    }
    // Finds the first later row that starts above the current index. With index 2 and rows 3, 4
    // and 5 starting with 2, nothing and 3, the text gets 5.
    for (size_t position = static_cast<size_t>(MaxUnlockedAreaIndex) + 1; position < table.size(); ++position) {
        if (!table[position].empty() && table[position].front() > MaxUnlockedAreaIndex) {
            UnlockedAreaText = I18N::GetString("cfg_tip_area_unlock", {static_cast<int32_t>(position)});
            return;
        }
    }
}

void LockAreaView::Refresh() {
    const LockAreaModelView& model = ModelView();
    for (size_t i = 0; i < LockAreaNodes.size(); ++i) {
        engine::Node* sign = LockAreaNodes[i].Get();
        if (!sign) continue;
        const bool shown = static_cast<int32_t>(i) == model.MaxUnlockedAreaIndex;
        sign->SetActive(shown);
        // The search includes inactive children.
        if (shown)
            if (auto* text = sign->GetComponentInChildren<engine::TextMesh>(true))
                text->text = model.UnlockedAreaText.value_or(std::string());
    }
}
