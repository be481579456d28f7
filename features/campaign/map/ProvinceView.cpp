/*
 * Shows one province of the campaign map and lets it take the focus. Refresh reads the model view
 * and redraws the lock, progress and star looks; BuildPlots then fills a focused province with
 * plot and path nodes spawned from shared templates. A click or RefreshViewData stores the focus
 * in ProvinceModelView first and then raises the focus event with PlotsCenter, which OnCreate has
 * worked out. The static camera methods search the registered views for the province of the
 * player's next stage. Fades run through one static tween table keyed by node id, so a new fade of
 * a node first ends the old one.
 */
#include "features/campaign/map/ProvinceView.h"

#include <algorithm>
#include <memory>

#include "battle/flow/PveFightCommand.h"
#include "features/campaign/map/PlotPathView.h"
#include "features/campaign/map/PlotView.h"
#include "features/hud/HudView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"

namespace {

void SetProvinceShown(const engine::NodeRef& ref, bool shown) {
    if (engine::Node* node = ref.Get()) node->SetActive(shown);
}

// Asks about Easy whatever difficulty is selected, so the path markers follow Easy progress alone.
// Refresh and BuildPlots both use it, which keeps a marker's look the same whether it is updated
// or newly built.
bool StageLockedInEasy(int32_t season, int32_t province, int32_t stage) {
    return PveFightCommand::GetPvePlotOpenEnum(UserDataUpdateManager::UserDataInstance.get(), season, province, stage,
                                               GdsEnumStageMode::Easy) == PvePlotOpenEnum::Locked;
}

// A stage gets a plot only when it exists and every enemy entry of its battle layout names a monster.
bool HasPlot(const GdsStage* stage) {
    if (!stage) return false;
    const GdsBattleView* view = nullptr;
    // The lookup may throw. Catching it here costs one plot, whereas an exception that escaped
    // would break off the whole Refresh.
    try {
        view = campaign_tables::BattleViewItem(stage->BattleView);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ProvinceView: stage ") + stage->Id + " has no battle layout: " + error.what());
        return false;
    }
    if (!view) return false;
    // An empty enemy list passes, since none_of is true for an empty range; one null entry or one
    // empty monster name is enough to reject the stage.
    return std::none_of(view->Enemies.begin(), view->Enemies.end(),
                        [](const std::shared_ptr<StageEnemy>& enemy) { return !enemy || enemy->Monster.empty(); });
}

engine::Vector2 Between(engine::Vector2 from, engine::Vector2 to) {
    // The casts come before the division, because 1 / 2 in integers would be 0 and put the marker
    // on the previous plot. With both constants at 1, t is 0.5, so the marker between (0, 0) and
    // (4, 2) stands at (2, 1).
    float t = static_cast<float>(ProvinceView::AddPathNumber) /
              static_cast<float>(ProvinceView::PathNumber + ProvinceView::AddPathNumber);
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// Returns null when the template is not loaded, cannot be instantiated or lacks the component, so
// callers must test the result. The text in what serves only the log messages.
template <class T>
T* SpawnFrom(const std::shared_ptr<ResourceUnit<engine::Template>>& resource, const char* what) {
    if (!resource || !resource->Resource) {
        engine::Log::Error(std::string("ProvinceView: the ") + what + " template is not loaded");
        return nullptr;
    }
    engine::Node* node = ViewHelper::InstantiateTemplate(*resource->Resource);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (!component) {
        engine::Log::Error(std::string("ProvinceView: the ") + what + " template has no " + what + " component");
        // The caller gets null and has no handle on this instance, so it has to be given back
        // here.
        ViewHelper::Despawn(node);
    }
    return component;
}

}  // namespace

void ProvinceView::OnCreate() {
    ViewBaseComponent::OnCreate();
    if (engine::Node* info = ProvinceInfoRoot.Get()) {
        float x = 0, y = 0;
        // Averages the plot positions to place the info: plots at (0, 0) and (4, 2) put it at (2,
        // 1). With no plots the division is skipped, as 0 / 0 would give NaN, and the info goes to
        // the local origin.
        for (const ::PlotData& plot : PlotData) {
            x += plot.Position.x;
            y += plot.Position.y;
        }
        if (!PlotData.empty()) {
            x /= static_cast<float>(PlotData.size());
            y /= static_cast<float>(PlotData.size());
        }
        info->Rect().SetLocalPosition({x, y, 0});
        // Read back only after the local position is set, so that PlotsCenter holds the resulting
        // world point. The focus and camera events send this point, not the local average.
        const engine::Vector3 world = info->Rect().Position();
        PlotsCenter = {world.x, world.y};
    }
    ModelView().SetData(Season, Province);
    ProvinceViews.emplace_back(this);
    // Held from creation to destruction, unlike the click subscription, which lasts only while the
    // view is enabled. A disabled province can therefore still give up the focus when the HUD
    // leaves the province mode.
    hudModeSubscription_ =
        HudView::HudModeChangeEvent.Subscribe([this](bool toProvince) { OnHudModeChangeEvent(toProvince); });
}

void ProvinceView::OnEnable() {
    ViewBaseComponent::OnEnable();
    clickSubscription_ =
        Clickable::ClickEvent.Subscribe([this](Clickable* clicked) { OnProvinceButtonClickEvent(clicked); });
    // Assigned, not added: the map-entry hook moves to one province.
    SceneController::ProvinceViewCameraEvent = &ProvinceView::CameraMoveToCurrentProvinceNoReturn;
    // The handler is static and looks up the player's next stage in the chosen difficulty, so the
    // camera may go to another province than this one.
    difficultySubscription_ = ModelView().OnSelectDifficultyChanged.Subscribe(&CameraMoveToCurrentProvinceNoReturn);
}

void ProvinceView::OnDisable() {
    clickSubscription_.Reset();
    SceneController::ProvinceViewCameraEvent = nullptr;
    difficultySubscription_.Reset();
    ViewBaseComponent::OnDisable();
}

void ProvinceView::OnDestroy() {
    hudModeSubscription_.Reset();
    ViewBaseComponent::OnDestroy();
}

const GdsProvince* ProvinceView::GetGdsProvince() const { return GdsProvince::GetGdsProvince(Season, Province); }

// The order of the steps matters: the old plots leave before new ones are built, and the looks
// that depend on the difficulty are applied after the general ones, which they override.
void ProvinceView::Refresh() {
    ProvinceModelView& model = ModelView();
    // 1. Plot views leave at once.
    ViewHelper::DespawnAll(&PlotViewList);

    // 2. Info of an open province; the star progress and the bubble start hidden.
    SetNodeActiveProgressive(ProvinceInfoRoot.Get(), model.ShowUnlockedProvinceInfo, {}, true);
    // The parent of the text is switched, so whatever shares that parent shows and hides with the
    // number. It starts hidden because only the branch for a difficulty other than Easy shows it
    // again.
    engine::Node* starProgress = StarProgressText ? StarProgressText->GetNode()->Parent() : nullptr;
    if (starProgress) starProgress->SetActive(false);
    SetProvinceShown(StarChestBubble, false);

    // 3.
    if (model.ShowUnlockedProvinceInfo) {
        const bool inProgress = model.PvePlotOpenEnum == PvePlotOpenEnum::InProgress;
        SetNodeActiveProgressive(ProvinceInfoInProgressRoot.Get(), inProgress, {}, true);
        SetNodeActiveProgressive(ProvinceInfoCompleteRoot.Get(), !inProgress, {}, true);
        if (model.GdsProvince) {
            // The sprite may arrive after this call has ended, so the callback holds references
            // and tests each one then. Both renderers get the same illustration, as either of them
            // can be the visible one.
            engine::Ref<engine::SpriteRenderer> inProgressRenderer = ProvinceIllustrationInprogress;
            engine::Ref<engine::SpriteRenderer> completeRenderer = ProvinceIllustrationComplete;
            GetSpriteUtil::GetSpriteAsync(
                model.GdsProvince->Illustration,
                [inProgressRenderer, completeRenderer](const engine::AssetRef& sprite, engine::Object*) {
                    if (engine::SpriteRenderer* renderer = inProgressRenderer.Get()) renderer->sprite = sprite;
                    if (engine::SpriteRenderer* renderer = completeRenderer.Get()) renderer->sprite = sprite;
                },
                this);
        }
        if (engine::TextMesh* text = NumberTextMesh.Get()) text->text = model.NumberIndex;
        if (engine::TextMesh* text = NameTextMesh.Get()) text->text = model.Name;
        if (model.CurSelectedMode != GdsEnumStageMode::Easy) {
            if (starProgress) starProgress->SetActive(true);
            const bool difficultyInProgress = model.CurDifficultyPlotOpenEnum == PvePlotOpenEnum::InProgress;
            // This overrides the choice made above from PvePlotOpenEnum. A province that is past
            // InProgress there but still in progress in the selected difficulty ends up with the
            // in-progress root shown, because the later fade of each root replaces the earlier
            // one.
            SetNodeActiveProgressive(ProvinceInfoInProgressRoot.Get(), difficultyInProgress, {}, true);
            SetNodeActiveProgressive(ProvinceInfoCompleteRoot.Get(), !difficultyInProgress, {}, true);
            if (engine::TextMesh* text = StarProgressText.Get())
                text->text = std::to_string(model.GainStarCount) + "/" + std::to_string(model.TotalStarCount);
            const bool complete = model.CurDifficultyPlotOpenEnum == PvePlotOpenEnum::Complete;
            SetProvinceShown(StarFullBg, complete);
            SetProvinceShown(StarNormalBg, !complete);
            SetProvinceShown(StarChestBubble, model.CanShowBubble);
        }
    }

    // 4. The shown markers follow the open state of the plot they lead to.
    for (size_t i = 0; i < PlotPathList.size() && i + 1 < PlotData.size(); ++i) {
        // The first entry has no marker leading to it, so marker i is paired with entry i + 1, and
        // the loop condition keeps that index inside PlotData.
        const bool available = !StageLockedInEasy(Season, Province, PlotData[i + 1].Index);
        if (PlotPathView* path = PlotPathList[i].Get()) path->SetData(available);
        if (engine::Node* root = PlotPathRoot.Get()) SetAlpha(1, {root});
    }

    // 5. Label of a locked province.
    SetNodeActiveProgressive(ProvinceLockedInfoRoot.Get(), model.ShowLockedProvinceInfo, {}, true);
    if (model.ShowLockedProvinceInfo)
        if (engine::TextMesh* text = ProvinceLockedInfoText.Get()) text->text = model.NumberIndex + "." + model.Name;

    if (model.Focused()) {
        // 6. The plots and paths anew, faded in.
        DespawnPaths();
        // BuildPlots only appends, so both lists must be emptied beforehand: the plots in step 1,
        // the paths just above.
        BuildPlots();
        // The last argument is false so that the fade runs even when the root is already active
        // from an earlier refresh; with true, the call would return and the new plots would appear
        // at once.
        SetNodeActiveProgressive(PlotRoot.Get(), true, {}, false);
        SetNodeActiveProgressive(PlotPathRoot.Get(), true, {}, false);
    } else if (!PlotPathList.empty()) {
        // 7. The paths fade out before they go back to the pool.
        engine::NodeRef plotRoot = PlotRoot;
        // The end actions run after the fade, when this view may already be destroyed, so they
        // hold a reference and test it instead of capturing this.
        engine::Ref<ProvinceView> self(this);
        SetNodeActiveProgressive(
            PlotRoot.Get(), false,
            [plotRoot, self] {
                // An end action takes the place of the final deactivation, so the root stays
                // active here, and its alpha is set back to 1 for whatever it holds next.
                if (engine::Node* root = plotRoot.Get()) SetAlpha(1, {root});
                if (ProvinceView* view = self.Get()) ViewHelper::DespawnAll(&view->PlotViewList);
            },
            true);
        SetNodeActiveProgressive(
            PlotPathRoot.Get(), false,
            [self] {
                if (ProvinceView* view = self.Get()) view->DespawnPaths();
            },
            true);
    }

    // 8.
    SetProvinceShown(MaskNode, model.ShowMask);
    ControlRoadEvent.Invoke();
}

void ProvinceView::DespawnPaths() { ViewHelper::DespawnAll(&PlotPathList); }

void ProvinceView::BuildPlots() {
    for (size_t k = 0; k < PlotData.size(); ++k) {
        const ::PlotData& entry = PlotData[k];
        // Skips the marker as well as the plot, but the entry's position still counts for the next
        // one. With entries 0, 1 and 2, where 1 has no plot, a single marker is built, halfway
        // between the places of 1 and 2.
        if (!HasPlot(GdsStage::GetGdsStage(Season, Province, entry.Index))) continue;
        if (PlotView* plot = SpawnFrom<PlotView>(ViewHelper::PlotViewResource, "PlotView")) {
            PlotViewList.emplace_back(plot);
            // Named by stage, so the tutorial and the tests find a plot by path.
            plot->GetNode()->SetName("Plot" + std::to_string(entry.Index));
            PlinthUtils::Utility::SetParentAndInitialize(*plot, PlotRoot.Get(),
                                                         {entry.Position.x, entry.Position.y, 0});
            plot->SetData(Season, Province, entry.Index, entry.PlotEnum);
        }
        // The first entry has no predecessor, and k - 1 below would wrap around in an unsigned
        // index.
        if (k == 0) continue;
        // The marker leads from the previous entry's place, shown or not.
        const bool available = !StageLockedInEasy(Season, Province, entry.Index);
        if (PlotPathView* path = SpawnFrom<PlotPathView>(ViewHelper::PlotPathResource, "PlotPathView")) {
            PlotPathList.emplace_back(path);
            path->GetNode()->SetName("Path" + std::to_string(entry.Index));
            const engine::Vector2 at = Between(PlotData[k - 1].Position, entry.Position);
            PlinthUtils::Utility::SetParentAndInitialize(*path, PlotPathRoot.Get(), {at.x, at.y, 0});
            path->SetData(available);
        }
    }
}

void ProvinceView::SetNodeActiveProgressive(engine::Node* root, bool active, std::function<void()> completeAction,
                                            bool considerRoot) {
    if (!root) return;
    // Ended before the ActiveSelf test. A node that is fading out is still active, so a request to
    // show it again would otherwise return early and the old fade would go on to hide it.
    if (auto it = Tweeners.find(root->Id()); it != Tweeners.end() && it->second && it->second->IsActive())
        it->second->Kill(true);
    if (considerRoot && root->ActiveSelf() == active) return;
    // Needed for a fade-out too, since the node has to stay visible while its alpha falls. The
    // start alpha is set right away, so the node does not show its old alpha before the tween's
    // first step.
    root->SetActive(true);
    const float start = active ? 0.0f : 1.0f;
    const float end = active ? 1.0f : 0.0f;
    SetAlpha(start, {root});
    engine::NodeRef target = root;
    // The getter and the setter share this value, and it lives as long as the lambdas do. Halfway
    // through a fade-out it is 0.5 and the alpha is 1 + 0.5 * (0 - 1) = 0.5.
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tweens::To<float>([progress] { return *progress; },
                                           [progress, target, start, end](const float& v) {
                                               *progress = v;
                                               if (engine::Node* node = target.Get())
                                                   SetAlpha(start + std::clamp(v, 0.0f, 1.0f) * (end - start), {node});
                                           },
                                           1.0f, FadeDuration);
    tween->SetTarget(root);
    tween->OnComplete([target, active, completeAction = std::move(completeAction)] {
        if (completeAction)
            completeAction();
        else if (engine::Node* node = target.Get())
            node->SetActive(active);
    });
    // A finished tween stays in the table until the next fade of the same node replaces it or
    // ResetStaticFields clears it, which is why the lookup above also asks IsActive.
    Tweeners[root->Id()] = tween;
}

void ProvinceView::SetAlpha(float alpha, const std::vector<engine::Node*>& roots) {
    for (engine::Node* root : roots) {
        if (!root) continue;
        PlinthUtils::Utility::SetSpriteRendererChildrenAlpha(*root, alpha);
        PlinthUtils::Utility::SetTextMeshChildrenAlpha(*root, alpha);
        ViewUtility::SetRichTextChildrenAlpha(*root, alpha);
    }
}

// Each enabled province hears the clicks of other Clickables too, so the sender has to be compared
// with this province's own buttons before anything happens.
void ProvinceView::OnProvinceButtonClickEvent(Clickable* clicked) {
    if (!clicked) return;
    if (TutorialManager::ForcedGuiding()) {
        // During forced guidance only the province button counts, and only while it is the
        // tutorial's current target. The chest bubble is ignored, and CanFocus is not asked.
        if (clicked != ProvinceButton.Get() || clicked != TutorialManager::CurClickable.Get()) return;
    } else {
        if (!Clickable::NotPointerOverUi()) return;
        if (!ModelView().CanFocus || ModelView().Focused()) return;
        if (clicked != ProvinceButton.Get() && clicked != ChestBubbleButton.Get()) return;
    }
    // The focus is stored before the event goes out, so a listener that asks the model view
    // already finds the new province.
    ProvinceModelView::SetFocusIndex(Season, Province);
    SeasonProvinceFocusEvent.Invoke(Season, Province, PlotsCenter);
}

// Unlike a click, this does not ask CanFocus or whether the province is already focused; the
// caller decides that.
void ProvinceView::RefreshViewData() {
    ProvinceModelView& model = ModelView();
    ProvinceModelView::SetFocusIndex(model.Season, model.Province);
    SeasonProvinceFocusEvent.Invoke(Season, Province, PlotsCenter);
    _needRefresh = true;
    _modelViewNeedRefresh = true;
    RefreshPass();
}

void ProvinceView::OnHudModeChangeEvent(bool toProvince) {
    // Each province hears the HUD change, but only the focused one clears the focus.
    if (!toProvince && ModelView().Focused()) ProvinceModelView::SetNotFocus();
}

engine::Node* ProvinceView::GetNodeByIndex(int32_t index, const std::string&) {
    // The index counts the entries of PlotViewList, not the stages: if the first PlotData entry
    // has no plot, index 0 is the plot of a later entry. The list key is ignored, and a plot that
    // is gone gives null.
    if (index < 0 || static_cast<size_t>(index) >= PlotViewList.size()) return nullptr;
    PlotView* plot = PlotViewList[static_cast<size_t>(index)].Get();
    return plot ? plot->GetNode() : nullptr;
}

ProvinceView* ProvinceView::CameraMoveToProvince(int32_t season, int32_t province, bool goNow) {
    ProvinceView* found = nullptr;
    // The loop runs on after a match, so a later registration of the same position wins over an
    // earlier one. References to destroyed views give null and are passed over.
    for (const auto& ref : ProvinceViews)
        if (ProvinceView* view = ref.Get(); view && view->Season == season && view->Province == province) found = view;
    if (!found) return nullptr;
    CameraMoveToProvinceEvent.Invoke(found->PlotsCenter, goNow);
    return found;
}

ProvinceView* ProvinceView::CameraMoveToCurrentProvince(bool goNow) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return nullptr;
    // Easy stands when no view is registered, no difficulty was saved or the first view's season
    // has no saved entry.
    GdsEnumStageMode mode = GdsEnumStageMode::Easy;
    ProvinceView* first = ProvinceViews.empty() ? nullptr : ProvinceViews.front().Get();
    if (first && user->SelectedSeasonDifficulty)
        if (const GdsEnumStageMode* chosen = user->SelectedSeasonDifficulty->get(std::to_string(first->Season)))
            mode = *chosen;
    const SeasonProvinceStageInfo furthest = UserData::GetSeasonProvinceStageInfo(*user, mode);
    std::vector<std::string> stageIds;
    if (user->Stages)
        for (const auto& [id, stage] : *user->Stages) stageIds.push_back(id);
    const std::optional<SeasonProvinceStageInfo> next =
        GdsStage::GetNextSeasonProvinceStageInfo(furthest, &stageIds, static_cast<int32_t>(mode));
    // Without a next stage no camera event is raised, so the camera stays where it is.
    if (!next) return nullptr;
    // The next position's own season: in the following season, the furthest stage's season would name a
    // province the player has not reached.
    return CameraMoveToProvince(next->Season, next->Province, goNow);
}

// Static fields outlive the views, so without this call old subscribers, view references and
// tweens would carry over to the views created next.
void ProvinceView::ResetStaticFields() {
    SeasonProvinceFocusEvent.Clear();
    CameraMoveToProvinceEvent.Clear();
    ProvinceViews.clear();
    Tweeners.clear();
    ControlRoadEvent.Clear();
}
