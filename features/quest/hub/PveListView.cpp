/*
 * Fills the hub screen from the held player and the model view: it switches the fixed entries,
 * then asks for the banners and the quest sets' own entries. Their templates load asynchronously,
 * so each load captures a reference to the view, and its callback places a node only if the view
 * still exists and is active. A refresh can run again while loads are pending, so the placing code
 * checks for, or clears away, what is already there. Nodes made through ViewHelper are tracked and
 * despawned when the screen is disabled. The banner map is static, which lets
 * GetChallengeEventItemById work without a view instance.
 */
#include "features/quest/hub/PveListView.h"

#include <algorithm>
#include <any>
#include <vector>

#include "features/events/spseason/SpQuestSetView.h"
#include "features/quest/hub/PveChallengeEventItemView.h"
#include "features/quest/hub/PveDynamicEntry.h"
#include "features/quest/hub/PveHubData.h"
#include "features/quest/hub/PveListItemView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

using TemplateAsset = AssetBundleManager::AssetPtr<engine::Template>;

// The event may show to this player now: its design exists, the player's level meets its requirement, its view
// window holds now and it runs in the player's operating area (an empty area list means every area).
bool ChallengeEventQualifies(const UserData& user, const std::string& id, const PlayerChallengeEvent& record,
                             int64_t now) {
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, id);
    if (!design) return false;
    if (design->RequirementCost && user.Level < design->RequirementCost->MinPlayerLevel) return false;
    // The begin belongs to the window and the end does not: an event shown from 1000 to 1300
    // qualifies at 1000 and no longer at 1300.
    if (now < record.ViewBeginTime || now >= record.ViewEndTime) return false;
    if (design->OpAreaList.empty()) return true;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user.KingdomId);
    // When the event names areas, a player whose kingdom has no design row does not qualify.
    return kingdom &&
           std::find(design->OpAreaList.begin(), design->OpAreaList.end(), kingdom->OpArea) != design->OpAreaList.end();
}

void PlaceFirst(engine::Node& node, engine::Node* parent) {
    // The parent is set before the index, because a sibling index has meaning only among the
    // children of the new parent.
    PlinthUtils::Utility::SetParentAndInitialize(node, parent, {});
    node.SetActive(true);
    node.SetSiblingIndex(0);
}

}  // namespace

PveChallengeEventItemView* PveListView::GetChallengeEventItemById(const std::string& id) {
    auto it = _challengeEventDic.find(id);
    // Null has two causes: no banner was placed for this id, or its view is gone while the map
    // still holds the entry.
    return it == _challengeEventDic.end() ? nullptr : it->second.Get();
}

void PveListView::Refresh() {
    UserData* user = pve_hub::HeldPlayer();
    // 1. The daily quests take the quest entry's place.
    const bool daily = user && user->HasDailyQuest;
    PlinthUtils::Utility::SetActive(Quest, !daily);
    PlinthUtils::Utility::SetActive(DailyQuest, daily);
    // 2.
    PlinthUtils::Utility::SetActive(PveBannerContent, false);
    // Both banner holders start each refresh hidden. The callbacks that place a banner switch them
    // on again, so when nothing qualifies they stay hidden.
    PlinthUtils::Utility::SetActive(SpQuestTopBanner, false);
    RefreshChallengeEventBanner();
    RefreshWorldBoss();
    RefreshDynamicEntries();
    RefreshSpQuestBanner();
}

// 3. The first qualifying challenge event in the player's order; later ones are not looked at.
void PveListView::RefreshChallengeEventBanner() {
    UserData* user = pve_hub::HeldPlayer();
    const int64_t now = pve_hub::Now();
    // Returning here leaves the banner holder hidden, as Refresh has just set it. During the
    // player's second-plan period no challenge event is considered at all.
    if (!user || !user->ChallengeEvents || user->ChallengeEvents->empty() || user->IsInPeriodBySecondPlan(now)) return;
    for (const auto& [id, record] : *user->ChallengeEvents) {
        if (!ChallengeEventQualifies(*user, id, record, now)) continue;
        const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, id);
        engine::Ref<PveListView> self(this);
        // The id is copied for the callback: the load may finish after the player's data, and with
        // it this map entry, has been replaced.
        const std::string eventId = id;
        AssetBundleManager::LoadAsync<engine::Template>(
            design->PveBannerTemplate,
            [self, eventId](const std::string&, TemplateAsset asset) {
                PveListView* view = self.Get();
                // A load that arrives after the screen closed places nothing.
                if (!view || !asset || !view->GetNode()->ActiveInHierarchy()) return;
                view->PlaceChallengeEventBanner(eventId, *asset);
            },
            this);
        return;
    }
}

void PveListView::PlaceChallengeEventBanner(const std::string& eventId, const engine::Template& banner) {
    engine::Node* holder = PveBannerContent.Get();
    if (!holder) return;
    engine::Node* node = ViewHelper::InstantiateTemplate(banner);
    if (!node) return;
    // This check comes before the earlier banner is despawned, so a template without the component
    // gives back its own node and leaves the map untouched.
    PveChallengeEventItemView* item = node->GetComponent<PveChallengeEventItemView>();
    if (!item) {
        engine::Log::Error("PveListView: the banner of challenge event " + eventId +
                           " has no PveChallengeEventItemView");
        ViewHelper::Despawn(node);
        return;
    }
    // One banner at a time: a refresh replaces the banner shown before instead of stacking another under it.
    for (auto& [id, shown] : _challengeEventDic)
        if (PveChallengeEventItemView* earlier = shown.Get()) ViewHelper::Despawn(earlier->GetNode());
    // Cleared after the loop, since erasing entries while iterating would invalidate the
    // iteration. The stale references go before the new banner is entered below.
    _challengeEventDic.clear();
    holder->SetActive(true);
    PlinthUtils::Utility::SetParentAndInitialize(*node, holder, {});
    item->SetData(eventId);
    node->SetActive(true);
    node->SetSiblingIndex(0);
    _challengeEventDic[eventId] = engine::Ref<PveChallengeEventItemView>(item);
}

// 4. The world boss shows while its feature is open, first inside its view window and last and grey outside.
void PveListView::RefreshWorldBoss() {
    PveListModelView& model = ModelView();
    engine::Node* boss = WorldBossObject.Get();
    if (!boss) return;
    boss->SetActive(model.WorldBossFeatureOpen);
    if (!model.WorldBossFeatureOpen) return;
    // An entry view is told the state and applies it itself. A node without that component has its
    // images greyed or restored here one by one.
    if (PveListItemView* entry = boss->GetComponent<PveListItemView>()) {
        entry->SetOutsideWindowGray(!model.CanShowWorldBoss);
    } else {
        std::vector<engine::Image*> images;
        boss->GetComponentsInChildren(images, true);
        for (engine::Image* image : images) UiEffectHelper::SetImageGray(!model.CanShowWorldBoss, image);
    }
    // The last place is the child count minus one: among 6 siblings, index 5. A node without a
    // parent keeps its place.
    if (model.CanShowWorldBoss)
        boss->SetSiblingIndex(0);
    else if (engine::Node* parent = boss->Parent())
        boss->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
}

// 5. Each quest set's own entry at its place from the top; one already placed (by node name) is left alone.
void PveListView::RefreshDynamicEntries() {
    engine::Node* content = ScrollContent.Get();
    if (!content) return;
    const std::vector<DynamicEntryData>& entries = ModelView().DynamicQuestEntryList;
    for (size_t i = 0; i < entries.size(); ++i) {
        const DynamicEntryData& entry = entries[i];
        // The node name carries the quest set id and the province index, so two sets that share a
        // template are still told apart.
        if (content->Find(entry.PanelName)) continue;
        engine::Ref<PveListView> self(this);
        // The callback captures the entry and its index by value. The model rebuilds its list on
        // every update, so a reference into it could dangle by the time the template arrives.
        const int32_t index = static_cast<int32_t>(i);
        AssetBundleManager::LoadAsync<engine::Template>(
            entry.TemplatePath,
            [self, entry, index](const std::string&, TemplateAsset asset) {
                PveListView* view = self.Get();
                if (!view || !asset || !view->GetNode()->ActiveInHierarchy()) return;
                view->PlaceDynamicEntry(entry, index, *asset);
            },
            this);
    }
}

void PveListView::PlaceDynamicEntry(const DynamicEntryData& entry, int32_t index, const engine::Template& source) {
    engine::Node* content = ScrollContent.Get();
    // Two refreshes before the template arrived ask for it twice; the second arrival finds the first placed.
    if (!content || content->Find(entry.PanelName)) return;
    engine::Node* node = ViewHelper::InstantiateTemplate(source);
    if (!node) return;
    // Recorded as soon as it exists, so that disabling the screen finds the node and returns it.
    _dynamicEntryList.emplace_back(node);
    if (PveDynamicEntry* view = node->GetComponent<PveDynamicEntry>()) view->SetData(std::any(entry.Data));
    // The name is what both Find checks look for. Without it, each refresh would place another
    // copy of the same entry.
    node->SetName(entry.PanelName);
    PlinthUtils::Utility::SetParentAndInitialize(*node, content, {});
    // Templates can arrive in any order, so the wanted index may lie beyond the children placed so
    // far. The new node is already counted: with 4 children, a wanted index of 6 becomes 3.
    node->SetSiblingIndex(std::min(index, static_cast<int32_t>(content->ChildCount()) - 1));
}

// 6. The banner of the running special quest set whose unlock cost passes.
void PveListView::RefreshSpQuestBanner() {
    engine::Node* holder = SpQuestTopBanner.Get();
    if (!holder) return;
    // The old banner goes before the conditions are checked, so a set that has ended or cannot be
    // unlocked leaves none behind.
    PlinthUtils::Utility::DestroyAllChildren(*holder);
    UserData* user = pve_hub::HeldPlayer();
    std::string setId;
    if (!user || !UserData::GetSpQuestId(pve_hub::Now(), setId)) return;
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, setId);
    if (!set || !pve_hub::Passes(set->UnlockCost, *user)) return;
    engine::Ref<PveListView> self(this);
    AssetBundleManager::LoadAsync<engine::Template>(
        set->BannerTemplate,
        [self, setId](const std::string&, TemplateAsset asset) {
            PveListView* view = self.Get();
            engine::Node* banner = view ? view->SpQuestTopBanner.Get() : nullptr;
            if (!banner || !asset || !view->GetNode()->ActiveInHierarchy()) return;
            // Only the banner of the latest refresh stays.
            PlinthUtils::Utility::DestroyAllChildren(*banner);
            banner->SetActive(true);
            // This node is instantiated directly and not recorded in a list. It is removed by
            // destroying the holder's children, not by despawning.
            engine::Node* node = view->GetEngine()->Instantiate(*asset, banner);
            if (!node) return;
            if (SpQuestSetView* item = node->GetComponent<SpQuestSetView>()) item->SetData(setId);
            PlaceFirst(*node, banner);
        },
        this);
}

void PveListView::BeforeBaseOnDisable() {
    AbstractUiViewBase::BeforeBaseOnDisable();
    // Both collections are emptied after their nodes are returned, so that reopening the screen
    // does not meet references to despawned nodes. For the static map this matters most, as it
    // outlives the view.
    for (const engine::NodeRef& entry : _dynamicEntryList) ViewHelper::Despawn(entry.Get());
    _dynamicEntryList.clear();
    for (auto& [id, banner] : _challengeEventDic)
        if (PveChallengeEventItemView* view = banner.Get()) ViewHelper::Despawn(view->GetNode());
    _challengeEventDic.clear();
}

void PveListView::Register() {
    using engine::AddField;
    using V = PveListView;
    // The strings are the field names by which a template sets these references, so they have to
    // match the names used in the screen's template.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WorldBossObject", &V::WorldBossObject);
    AddField(type, "ScrollContent", &V::ScrollContent);
    AddField(type, "PveBannerContent", &V::PveBannerContent);
    AddField(type, "SpQuestTopBanner", &V::SpQuestTopBanner);
    AddField(type, "Quest", &V::Quest);
    AddField(type, "DailyQuest", &V::DailyQuest);
}
