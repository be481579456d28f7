/*
 * Places the player's quest sets and at most one challenge event on the scene's anchors and keeps
 * them in step with focus, HUD mode and pushed changes. Enabling clears the anchors, starts the
 * placement and then subscribes; the templates load asynchronously, so the view maps fill as the
 * loads finish. Focusing a quest set fades the placed nodes out, and losing the focus fades them
 * in. The focused id and the selected quest index are static state shared with other quest views,
 * while the quest sets themselves are read from the player data.
 */
#include "features/quest/QuestSceneView.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "features/campaign/map/ProvinceView.h"
#include "features/challengeevent/ChallengeEventEntryView.h"
#include "features/hud/HudView.h"
#include "features/quest/QuestAutoCommands.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestSetItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

// The pointer leads into the player data's own map, so it must not be kept across the completion
// of the set, which removes the entry.
const PlayerQuestSet* HeldSet(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->QuestSets) return nullptr;
    auto it = user->QuestSets->find(id);
    return it == user->QuestSets->end() ? nullptr : &it->second;
}

// The province of a set's current quest, or null without design.
const GdsProvince* CurrentProvince(const PlayerQuestSet& set) {
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, set.Id);
    // The index may have run past the last quest: with three quests 0 to 2 are valid, and 3 gives
    // null, so the set is not placed.
    if (!design || set.ProvinceIndex < 0 || set.ProvinceIndex >= static_cast<int32_t>(design->EasyQuestList.size()))
        return nullptr;
    return OptionalRecord(GdsManager::IdProvinceDictionary,
                          design->EasyQuestList[static_cast<size_t>(set.ProvinceIndex)]);
}

}  // namespace

void QuestSceneView::OnEnable() {
    // 1.
    StopAllRoutines();
    // The stopped routine may have been a waiting rebuild that never reached its own reset. With
    // the flag left set, OnPushNewQuestSet would ignore every later push.
    rebuildPending_ = false;
    // 2. The closing dialogue of a cleared focused quest, once per quest.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::optional<std::string>& focused = QuestSetItemModelView::FocusedQuestSetId;
    if (focused && user && user->CheckQuestSetComplete(*focused, QuestSetItemModelView::FocusQuestProvinceEnum)) {
        const std::string key = std::string(QuestListView::QuestComplete) + QuestListView::GetSavedQuestKey(*focused);
        engine::Settings* settings = engine::Engine::CurrentSettings();
        const PlayerQuestSet* set = HeldSet(*focused);
        if (settings && set && settings->GetInt(key, 0) == 0) {
            try {
                ViewHelper::ShowStoryLineView(set->GetEndDramaId(), nullptr);
                // Written only after the dialogue call has returned. If that call throws, the flag
                // stays 0, the next enable tries again, and the catch lets the rest of OnEnable go
                // on to the placement and the subscriptions.
                settings->SetInt(key, 1);
            } catch (const std::exception& error) {
                engine::Log::Error("QuestSceneView: no closing dialogue for quest set " + *focused + ": " +
                                   error.what());
            }
        }
    }
    // 3. and 4.
    ClearAnchors();
    PlaceQuestSetsAndChallengeEvent();
    // 5.
    hudModeSubscription_ =
        HudView::HudModeChangeEvent.Subscribe([this](bool toProvince) { OnHudModeChange(toProvince); });
    focusSubscription_ =
        QuestSetItemModelView::FocusQuestChangeEvent.Subscribe([this](bool focusedNow) { OnFocusChange(focusedNow); });
    pushSubscription_ =
        ViewRespondListener::PushNewQuestSetEvent.Subscribe([this](const CommandChangeInfo&) { OnPushNewQuestSet(); });
    completeSubscription_ = ViewRespondListener::QuestCompleteEvent.Subscribe(
        [this](const CommandChangeInfo& info) { OnQuestComplete(info); });
    // Comes after the subscriptions because it may switch the HUD back to the map, and
    // OnHudModeChange has to hear that switch to drop the focus.
    ChangeActiveState(true);
}

void QuestSceneView::OnDisable() {
    hudModeSubscription_ = {};
    focusSubscription_ = {};
    pushSubscription_ = {};
    completeSubscription_ = {};
    ChangeActiveState(false);
    // The event entry goes at once, while the quest-set nodes stay under their anchors until
    // ClearAnchors runs on the next enable.
    if (engine::Node* entry = challengeEventEntry_.Get()) GetEngine()->Destroy(entry);
    challengeEventEntry_ = {};
}

// Positions come from player and design data, so they are checked here: with five anchors 0 to 4
// are valid, while -1 and 5 give null. Callers place nothing on null.
engine::Node* QuestSceneView::Anchor(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(QuestPositions.size())) return nullptr;
    return QuestPositions[static_cast<size_t>(index)].Get();
}

void QuestSceneView::ClearAnchors() {
    for (const engine::NodeRef& anchor : QuestPositions)
        if (engine::Node* node = anchor.Get()) PlinthUtils::Utility::DestroyAllChildren(*node);
}

// Only starts the loads; GetQuestSetItemViewById finds a set once its template has arrived.
// Callers clear the anchors first, since this method adds nodes without removing the old quest-set
// nodes.
void QuestSceneView::PlaceQuestSetsAndChallengeEvent() {
    questSetViews_.clear();
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The load callbacks go through this reference instead of the bare pointer, as the scene may
    // be gone when a template arrives.
    engine::Ref<QuestSceneView> self(this);
    // 1. Over a snapshot: completing a set removes it from the player data.
    if (user && user->QuestSets) {
        std::vector<PlayerQuestSet> sets;
        for (const auto& [id, set] : *user->QuestSets) sets.push_back(set);
        for (size_t i = 0; i < sets.size(); ++i) {
            const PlayerQuestSet& set = sets[i];
            if (user->CheckQuestSetIsFinish(set.Id)) {
                // The snapshot holds copies, so the set's id is still readable here although the
                // command takes the entry out of the player data.
                std::make_shared<QuestCompleteCommand>(UserDataUpdateManager::Time, user, set.Id)->Execute();
                continue;
            }
            if (!OptionalRecord(GdsManager::IdQuestSetDictionary, set.Id)) continue;
            const GdsProvince* province = CurrentProvince(set);
            if (!province) continue;
            // The callback can run after the snapshot has been destroyed, so it captures copies of
            // the id, position and name, not a reference to the set.
            const std::string setId = set.Id;
            const int32_t pos = set.Pos;
            // The number is the place in the snapshot, skipped sets included: if the first of
            // three sets is finished, the other two are named Quest1 and Quest2.
            const std::string name = "Quest" + std::to_string(i);
            AssetBundleManager::LoadAsync<engine::Template>(
                province->ProvinceTemplate,
                [self, setId, pos, name](const std::string&, AssetBundleManager::AssetPtr<engine::Template> asset) {
                    QuestSceneView* scene = self.Get();
                    if (!scene || !asset) return;
                    engine::Node* anchor = scene->Anchor(pos);
                    if (!anchor) return;
                    engine::Node* node = scene->GetEngine()->Instantiate(*asset, anchor, name);
                    QuestSetItemView* view = node ? node->GetComponent<QuestSetItemView>() : nullptr;
                    if (!view) {
                        engine::Log::Error("QuestSceneView: the template of quest set " + setId +
                                           " has no QuestSetItemView");
                        return;
                    }
                    view->SetData(setId);
                    // The focus may have changed during the load, so the node follows the state at
                    // its arrival, not the one at the request.
                    node->SetActive(!scene->_isQuestSetFocused);
                    scene->questSetViews_[setId] = engine::Ref<QuestSetItemView>(view);
                },
                this);
        }
    }
    // 2. and 3. At most one challenge event, outside the protected period.
    const int64_t t = UserDataUpdateManager::Time;
    // An entry placed earlier is removed as well, so a rebuild within the protected period leaves
    // no event standing.
    if (!user || !user->ChallengeEvents || user->IsInPeriodBySecondPlan(t)) {
        challengeEventViews_.clear();
        if (engine::Node* entry = challengeEventEntry_.Get()) GetEngine()->Destroy(entry);
        challengeEventEntry_ = {};
        return;
    }
    for (const auto& [eventId, event] : *user->ChallengeEvents) {
        // The start counts as inside the window and the end as outside: from 100 to 200, the event
        // shows at 100 and at 199 but not at 200.
        if (event.ViewEndTime <= t || event.ViewBeginTime > t) continue;
        const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, eventId);
        // An event without a design record does not use up the single place; the walk goes on to
        // the next one.
        if (!design) continue;
        const std::string id = eventId;
        const int32_t pos = design->EventPosition;
        AssetBundleManager::LoadAsync<engine::Template>(
            design->EntryTemplate,
            [self, id, pos](const std::string&, AssetBundleManager::AssetPtr<engine::Template> asset) {
                QuestSceneView* scene = self.Get();
                if (!scene || !asset) return;
                engine::Node* anchor = scene->Anchor(pos);
                if (!anchor) return;
                engine::Node* node = scene->GetEngine()->Instantiate(*asset, anchor);
                if (!node) return;
                // Stored before the view is looked up, so that a node without the view component
                // is still faded by OnFocusChange and destroyed by OnDisable.
                scene->challengeEventEntry_ = node;
                ChallengeEventEntryView* view = node->GetComponent<ChallengeEventEntryView>();
                if (view) view->SetData(id);
                node->SetActive(!scene->_isQuestSetFocused);
                if (view) scene->challengeEventViews_[id] = engine::Ref<ChallengeEventEntryView>(view);
            },
            this);
        // Ends the walk as soon as one load has been started, whatever its outcome; no other event
        // takes the place if the template is missing.
        break;
    }
}

// Hiding the stage list is unconditional, but showing it needs a focused, unfinished quest set
// that still stands at the selected quest. With index 2 selected and the set now at 3, the HUD
// returns to the map and the list is not shown.
void QuestSceneView::ChangeActiveState(bool active) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (active) {
        const std::optional<std::string>& focused = QuestSetItemModelView::FocusedQuestSetId;
        // Without such a focus the stage list is left as it is, neither shown nor hidden.
        if (!focused || !user || user->CheckQuestSetIsFinish(*focused)) return;
        const PlayerQuestSet* set = HeldSet(*focused);
        // The quest moved on since its last fight: back to the overview.
        if (!set || set->ProvinceIndex != QuestStageItemModelView::SelectedQuestIndex) {
            ReturnHudToMapLook();
            return;
        }
    }
    if (engine::Node* stageList = UiLayer::GetUiNode(QuestSetItemView::QuestStageListView))
        stageList->SetActive(active);
}

void QuestSceneView::ReturnHudToMapLook() {
    engine::Node* hud = UiLayer::GetUiNode(HudView::Name);
    // A missing or inactive HUD ends the call here, so no mode event is raised and the focus is
    // not dropped through it.
    if (!hud || !hud->ActiveInHierarchy()) return;
    // A HUD node without its view only hears the mode event, the last step of the switch.
    if (HudView* view = hud->GetComponent<HudView>())
        view->SetHudMode(false);
    else
        HudView::HudModeChangeEvent.Invoke(false);
}

void QuestSceneView::OnHudModeChange(bool toProvince) {
    // Only the return to the map drops the focus; the switch to the province look leaves it
    // untouched.
    if (!toProvince) QuestSetItemModelView::SetNotFocused();
}

void QuestSceneView::OnFocusChange(bool focused) {
    // Kept for the templates still loading, which read it when they arrive; the fades below reach
    // only nodes that are already placed.
    _isQuestSetFocused = focused;
    for (const auto& [id, view] : questSetViews_)
        if (QuestSetItemView* item = view.Get()) SetNodeActiveProgressive(item->GetNode(), !focused);
    if (engine::Node* entry = challengeEventEntry_.Get()) SetNodeActiveProgressive(entry, !focused);
}

void QuestSceneView::OnPushNewQuestSet() {
    // Pushes that arrive during the wait share one rebuild: three in a row start one routine,
    // which reads the player data after the delay and so finds the sets of all three.
    if (rebuildPending_) return;
    rebuildPending_ = true;
    StartRoutine(DelayedRebuild());
}

engine::Routine QuestSceneView::DelayedRebuild() {
    co_await engine::WaitForSeconds(PushRebuildDelay);
    // Without this the sets already standing would be placed a second time on the same anchors.
    ClearAnchors();
    PlaceQuestSetsAndChallengeEvent();
    rebuildPending_ = false;
}

void QuestSceneView::OnQuestComplete(const CommandChangeInfo& info) {
    const std::string id = RespondArgs::Text(info);
    // Compared before the HUD switch, which may clear the focused id. A set that ends without
    // being focused loses its node with no dialogue.
    if (QuestSetItemModelView::FocusedQuestSetId && *QuestSetItemModelView::FocusedQuestSetId == id) {
        ReturnHudToMapLook();
        ViewHelper::ShowCommonDialogue(I18N::GetString("quest_over_title"), I18N::GetString("quest_over_desc"),
                                       I18N::GetString("quest_over_button"), std::nullopt, false);
    }
    auto it = questSetViews_.find(id);
    if (it == questSetViews_.end()) return;
    if (QuestSetItemView* view = it->second.Get())
        if (engine::Node* anchor = view->GetNode()->Parent()) PlinthUtils::Utility::DestroyAllChildren(*anchor);
    questSetViews_.erase(it);
}

ChallengeEventEntryView* QuestSceneView::GetChallengeEventEntryViewById(const std::string& challengeEventId) const {
    auto it = challengeEventViews_.find(challengeEventId);
    // Null stands for an unknown id, an entry still loading and a view that no longer exists, so
    // callers have to check the result.
    return it == challengeEventViews_.end() ? nullptr : it->second.Get();
}

QuestSetItemView* QuestSceneView::GetQuestSetItemViewById(const std::string& questSetId) const {
    auto it = questSetViews_.find(questSetId);
    return it == questSetViews_.end() ? nullptr : it->second.Get();
}

// Fades the node and settles its active state at the end. A given completeAction replaces that
// last step: after a fade-out the node then stays active at alpha 0 unless the action switches it
// off itself.
void QuestSceneView::SetNodeActiveProgressive(engine::Node* root, bool active, std::function<void()> completeAction,
                                              bool considerRoot) {
    if (!root) return;
    // With considerRoot a node already in the wanted state is left alone; otherwise the fade
    // starts over from its beginning.
    if (considerRoot && root->ActiveSelf() == active) return;
    // Needed for the fade-out too, since an inactive node would not be seen fading.
    root->SetActive(true);
    const float start = active ? 0.0f : 1.0f;
    const float end = active ? 1.0f : 0.0f;
    ProvinceView::SetAlpha(start, {root});
    // The node may be destroyed while the tween runs; the setter and the completion look it up
    // again and skip it when it is gone.
    engine::NodeRef target = root;
    // Getter and setter share this value, which has to outlive the call because the tween goes on
    // after it.
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tweens::To<float>([progress] { return *progress; },
                                           [progress, target, start, end](const float& v) {
                                               *progress = v;
                                               // Fading out starts at 1 and ends at 0, so a
                                               // progress of 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
                                               // The clamp keeps a progress outside 0 to 1 from
                                               // pushing the alpha past its ends.
                                               if (engine::Node* node = target.Get())
                                                   ProvinceView::SetAlpha(
                                                       start + std::clamp(v, 0.0f, 1.0f) * (end - start), {node});
                                           },
                                           1.0f, FadeDuration);
    tween->SetTarget(root);
    tween->OnComplete([target, active, completeAction = std::move(completeAction)] {
        if (completeAction)
            completeAction();
        else if (engine::Node* node = target.Get())
            node->SetActive(active);
    });
}

void QuestSceneView::Register() {
    auto& type = engine::ComponentRegistry::Instance().Register<QuestSceneView>("QuestSceneView", engine::PhaseNone);
    // The order of the anchors matters: a set's Pos and an event's EventPosition are indices into
    // this list, so reordering it moves them on the map.
    engine::AddField(type, "QuestPositions", &QuestSceneView::QuestPositions);
}
