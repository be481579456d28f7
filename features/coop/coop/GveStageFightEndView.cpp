/*
 * Shows the loot and score of a finished co-op fight, then leads back to the co-op hud. Drawing
 * takes two passes: the first puts up the common mask until the model has its answer, the second
 * fills the view and lifts the mask. Closing opens the hud directly, or after the season's end
 * drama when the model asks for it.
 */
#include "features/coop/coop/GveStageFightEndView.h"

#include <memory>

#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveRankingViews.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiYield.h"

namespace {
using PlinthUtils::Utility;
}  // namespace

void GveStageFightEndView::Refresh() {
    // Hidden first on each pass, so the score row stays away while waiting and when the score is
    // 0.
    if (GveScoreRewardItem* score = ScoreItem.Get()) score->GetNode()->SetActive(false);
    Utility::SetActive(LootContentObject, true);
    GveStageFightEndModelView& model = ModelView();
    if (!model.ReturnBack) {
        // The answer's data change draws again.
        ViewHelper::ShowCommonMask(true);
        return;
    }
    if (GveMapViewManager* manager = GveMapViewManager::Instance())
        manager->CameraMoveToStage(model.GveProvinceId, model.GveStageId);
    ViewHelper::ShowCommonMask(false);
    if (::UiYield* list = UiYield.Get()) list->Init(model.Reward, false, nullptr, true);
    if (model.Score > 0)
        if (GveScoreRewardItem* score = ScoreItem.Get()) {
            score->SetData(model.Score);
            score->GetNode()->SetActive(true);
            // Done after the loot list is filled, so that the score stands in front of the
            // rewards.
            score->GetNode()->SetSiblingIndex(0);
        }
}

void GveStageFightEndView::CloseMethod() {
    // Runs before the base closes the view, since it reads the ids from the view's model.
    PlayAnimation();
    AbstractUiViewBase<GveStageFightEndModelView>::CloseMethod();
}

void GveStageFightEndView::PlayAnimation() {
    GveStageFightEndModelView& model = ModelView();
    if (!model.PlayAnimation) {
        OpenHudView();
        return;
    }
    const GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, model.GveSeasonId);
    // A missing season costs the player the drama only; the hud still opens.
    if (!season) {
        engine::Log::Error("GveStageFightEndView: no season \"" + model.GveSeasonId + "\" for the end drama");
        OpenHudView();
        return;
    }
    // The view is already closing while the drama plays, so the callback takes copies of both ids
    // and calls the overload that needs no view.
    ViewHelper::ShowStoryLineView(
        season->EndDrama, [gveId = model.GveId, seasonId = model.GveSeasonId] { OpenHudView(gveId, seasonId); });
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The drama has been started by now; without a user only the command is left out.
    if (!user) return;
    // The season's type picks the id: a normal season sends the user's NormalGveId, any other type
    // his ActivityGveId.
    std::make_shared<GveCutSceneCommand>(
        Foundation::Utility::GetServerTimeStamp(), user,
        season->GveType == GveTypeValue::Normal ? user->NormalGveId : user->ActivityGveId, false)
        ->Execute();
}

void GveStageFightEndView::OpenHudView() { OpenHudView(ModelView().GveId, ModelView().GveSeasonId); }

void GveStageFightEndView::OpenHudView(const std::string& gveId, const std::string& gveSeasonId) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(HudViewName, std::make_shared<GveHudViewIps>(gveId, gveSeasonId));
}

void GveStageFightEndView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the name and leaves the existing registration alone.
    if (registry.Find(Name)) return;
    using V = GveStageFightEndView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "LootContentObject", &V::LootContentObject);
    engine::AddField(type, "ScoreItem", &V::ScoreItem);
    engine::AddField(type, "UiYield", &V::UiYield);
}
