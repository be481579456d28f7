/*
 * Loads the player's chest group, points and level, and draws them as a ladder of chest rows plus
 * the reward of the level reached. The page hands each row just a chest id; the row finds its own
 * place in the ladder and draws the bar segment leading to the next chest. Across the rows the
 * segments read as one progress bar, with the points marker on the row the player has reached. The
 * page also runs the activity countdown, whose callback opens the expired panel and starts the
 * countdown to the next activity.
 */
#include "features/alliance/missions/AllianceMissionBoxView.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// Every field is set on each call, falling back to 0 when the user, alliance or activity is
// absent, so nothing survives from an earlier chest group. SelfScore has to be read before
// BoxLevel, which is worked out from it.
void AllianceMissionBoxModelView::UpdateInternalData() {
    const UserAllianceMissionData* mission = alliance_mission::PlayerMission();
    const std::shared_ptr<UserData> user = alliance_mission::User();
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    GroupId = mission ? mission->ChestGroupId : std::string();
    ChestList = alliance_mission::ChestList(GroupId);
    SelfScore = alliance ? alliance->PlayerAllianceMissionPoint : 0;
    BoxLevel = user ? user->GetAllianceMissionBoxLevel(SelfScore) : 0;
    const std::shared_ptr<::AllianceMissionData> activity = alliance ? alliance->AllianceMissionData : nullptr;
    ViewStartTime = activity ? activity->ViewStartTime : 0;
    EndTime = activity ? activity->EndTime : 0;
    NextTime = activity ? activity->NextTime : 0;
}

// ---- chest row ----

void AllianceMissionBoxItemView::ProcessItem(AllianceMissionBoxItemView* row, const std::string& chestId) {
    if (row) row->SetData(chestId);
}

void AllianceMissionBoxItemView::PlaceMarker(float bar) {
    engine::Node* marker = PointsMarker.Get();
    engine::Slider* slider = SegmentSlider.Get();
    if (!marker || !slider) return;
    marker->SetActive(true);
    const float w = slider->GetNode()->Rect().GetRect().width;
    // Turns a fraction of the bar into an offset from its middle. With a width of 200, a bar of 0
    // gives -100, 0.25 gives -50 and 1 gives 100.
    marker->Rect().anchoredPosition = {w * bar - w / 2, MarkerHeight};
}

// Fills the row from the chest id alone and looks up the player's mission, points and level again
// instead of taking them from the page's model. What the bar shows depends on comparing the row's
// index with the level, where level counts from 1 and index from 0.
void AllianceMissionBoxItemView::SetData(const std::string& chestId) {
    _chestId = chestId;
    GetNode()->SetName("Chest" + chestId);
    const UserAllianceMissionData* mission = alliance_mission::PlayerMission();
    const std::vector<std::string> chests = alliance_mission::ChestList(mission ? mission->ChestGroupId : std::string());
    const auto found = std::find(chests.begin(), chests.end(), chestId);
    // An id outside the player's current group gets -1. Such a row still shows its chest's name,
    // requirement and reward, but has no segment or marker.
    _index = found == chests.end() ? -1 : static_cast<int32_t>(found - chests.begin());
    const int32_t n = static_cast<int32_t>(chests.size());
    const int32_t i = _index;

    const GdsAllianceChest* chest = alliance_mission::Chest(chestId);
    Utility::SetTextContent(NameText, chest ? I18N::GetString(chest->DisplayName) : std::string());
    Utility::SetTextContent(RequirementText, chest ? chest->PointRequirement : 0);
    if (::UiYield* list = RewardList.Get()) {
        // Cleared even when no reward follows, so a row that is given another chest does not keep
        // the previous one's items.
        list->ClearList();
        if (chest && chest->NewYield) list->Init(chest->NewYield);
    }
    alliance_mission::ShowIcon(ChestImage, chest ? chest->IconPath : std::string(), this);

    // A segment joins a chest to the one after it, so the last chest has none: with 5 chests, rows
    // 0 to 3 show it. A lone chest has no segment either.
    Utility::SetActive(engine::NodeRef(SegmentSlider.Get() ? SegmentSlider->GetNode() : nullptr), i >= 0 && i < n - 1);
    // Hidden by default; PlaceMarker turns it on again just for the row the player has reached.
    // Without this a reused row could keep an old marker.
    Utility::SetActive(PointsMarker, false);
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    const std::shared_ptr<UserData> user = alliance_mission::User();
    const int32_t points = alliance ? alliance->PlayerAllianceMissionPoint : 0;
    const int32_t level = user ? user->GetAllianceMissionBoxLevel(points) : 0;
    Utility::SetTextContent(PointsText, points);
    if (i < 0) return;
    if (level < n) {
        // The row of the chest reached last, whose segment is partly filled. At level 2 that is
        // row 1: with 300 points required here, 500 for the next chest and 400 held, the ratio is
        // 100 to 200, half the bar. At level 0 no row matches, so no marker is shown.
        if (level == i + 1) {
            const GdsAllianceChest* next = i + 1 < n ? alliance_mission::Chest(chests[static_cast<size_t>(i + 1)]) : nullptr;
            const int32_t from = chest ? chest->PointRequirement : 0;
            const int32_t to = next ? next->PointRequirement : from;
            // The points are widened to double before subtracting, so the differences cannot
            // overflow int32_t. If the next chest has no record, to equals from and Ratio receives
            // a zero total.
            const float bar = alliance_mission::Ratio(static_cast<double>(points) - from, static_cast<double>(to) - from);
            Utility::SetSlider(SegmentSlider, bar);
            PlaceMarker(bar);
        } else {
            // Rows beyond the level reached are empty and rows before it are full: at level 2, row
            // 0 gets 1 and row 2 gets 0.
            Utility::SetSlider(SegmentSlider, i > level - 1 ? 0.0f : 1.0f);
        }
        return;
    }
    // The player has reached the top level, so there is no next chest to measure against. Each
    // segment is full and the marker goes to the far end on the last row.
    Utility::SetSlider(SegmentSlider, 1.0f);
    if (i == n - 1) PlaceMarker(1.0f);
}

void AllianceMissionBoxItemView::RegisterType() {
    using V = AllianceMissionBoxItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "NameText", &V::NameText);
    engine::AddField(type, "RequirementText", &V::RequirementText);
    engine::AddField(type, "RewardList", &V::RewardList);
    engine::AddField(type, "ChestImage", &V::ChestImage);
    engine::AddField(type, "SegmentSlider", &V::SegmentSlider);
    engine::AddField(type, "PointsMarker", &V::PointsMarker);
    engine::AddField(type, "PointsText", &V::PointsText);
}

// ---- page ----

void AllianceMissionBoxView::Refresh() {
    const AllianceMissionBoxModelView& model = ModelView();
    if (ItemTemplate.Get())
        RefreshItemList<AllianceMissionBoxItemView, std::string>(
        _items, &model.ChestList, ItemTemplate.Get(), &AllianceMissionBoxItemView::ProcessItem, ItemParent.Get());
    // Level 1 maps to the first chest, and level 0 is clamped to it too, so a player without a
    // chest yet sees the first reward. An empty list gives no chest, which clears the icon and the
    // reward.
    const size_t current = static_cast<size_t>(std::max(0, model.BoxLevel - 1));
    const GdsAllianceChest* chest = current < model.ChestList.size() ? alliance_mission::Chest(model.ChestList[current]) : nullptr;
    alliance_mission::ShowIcon(CurrentChestImage, chest ? chest->IconPath : std::string(), this);
    if (::UiYield* list = CurrentRewardList.Get()) {
        list->ClearList();
        // The reward here comes from UseYield, while the ladder rows show NewYield of the same
        // kind of record.
        if (chest && chest->UseYield) list->Init(chest->UseYield);
    }
    engine::Ref<AllianceMissionBoxView> self(this);
    alliance_mission::ActivityCountDown(ActivityLabelText, ActivityCountDown, model.ViewStartTime, model.EndTime,
                                        model.NextTime, [self] {
                                            if (AllianceMissionBoxView* page = self.Get()) page->Expired();
                                        });
}

// Shows the panel and reuses the same label and countdown widgets for the wait until NextTime. It
// passes itself on as the callback, going through a checked Ref because the page may be gone by
// then.
void AllianceMissionBoxView::Expired() {
    Utility::SetActive(ExpiredPanel, true);
    engine::Ref<AllianceMissionBoxView> self(this);
    alliance_mission::NextActivityCountDown(ActivityLabelText, ActivityCountDown, ModelView().NextTime, [self] {
        if (AllianceMissionBoxView* page = self.Get()) page->Expired();
    });
}

void AllianceMissionBoxView::RegisterType() {
    using V = AllianceMissionBoxView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Lets RegisterType be called repeatedly: the type and its fields are added the first time
    // only.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "ExpiredPanel", &V::ExpiredPanel);
    engine::AddField(type, "ItemParent", &V::ItemParent);
    engine::AddField(type, "ItemTemplate", &V::ItemTemplate);
    engine::AddField(type, "CurrentChestImage", &V::CurrentChestImage);
    engine::AddField(type, "CurrentRewardList", &V::CurrentRewardList);
    engine::AddField(type, "ActivityLabelText", &V::ActivityLabelText);
    engine::AddField(type, "ActivityCountDown", &V::ActivityCountDown);
}
