/*
 * Shows a province's star progress as a slider, a row of chests and a red point for a chest ready
 * to claim. InitPanel chooses the province and stage mode and activates the node; OnEnable then
 * attaches the listeners and may hide the panel again when there are no rewards. Both work on
 * _province and _stageMode, from which Rewards finds the list. Collect responses refresh the red
 * point, and clicks fold or unfold the panel through its animator.
 */
#include "features/hud/MapStarProgressPanel.h"

#include <string>

#include "features/campaign/commands/CollectProvinceStarRewardCommand.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/hud/StarChestRewardItem.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/rules/StageValueRecords.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/widgets/EffectClip.h"

using PlinthUtils::Utility;

namespace {

constexpr const char* kStateParameter = "state";
constexpr int32_t kUnfolded = 1;
constexpr int32_t kFolded = 2;

}  // namespace

// Gives null while no province is chosen or its record has no rewards, so callers test the result
// before use. The list belongs to the record and is not copied.
const std::vector<std::shared_ptr<StarReward>>* MapStarProgressPanel::Rewards() const {
    if (!_province || !_province->StarReward) return nullptr;
    return _province->StarReward->get(_stageMode);
}

void MapStarProgressPanel::InitPanel(int32_t season, int32_t province, int32_t /*plotPosition*/) {
    const GdsProvince* record = GdsProvince::GetGdsProvince(season, province);
    if (!record) return;
    _seasonId = std::to_string(season);
    _province = record;
    // Hiding first leaves the panel hidden on the early returns below, and makes the later
    // activation a real change, so OnEnable runs with the new season and province.
    GetNode()->SetActive(false);
    const std::optional<GdsEnumStageMode> mode = StarChestRewardItem::ChosenMode(_seasonId);
    if (!mode) return;
    _stageMode = *mode;
    const auto* rewards = Rewards();
    if (!rewards) return;
    GetNode()->SetActive(true);
    if (!GetNode()->ActiveSelf()) return;  // the enabling found nothing to show
    if (engine::Slider* slider = StarProgressSlider.Get()) {
        // The range goes in before the value, so the new count is not set against the former
        // province's maximum.
        slider->minValue = 0;
        slider->maxValue = static_cast<float>(ProvinceModelView::GetStarCount(_province->Id, _stageMode));
        slider->SetValue(static_cast<float>(ProvinceModelView::GetGainStarCount(_province->Id, _stageMode)));
    }
    // Pairs chests with rewards by index up to the shorter list; a null reward gives a star count
    // of 0. The same index identifies the reward in the claimed mask.
    for (size_t i = 0; i < ChestRewardItems.size() && i < rewards->size(); ++i)
        if (StarChestRewardItem* chest = ChestRewardItems[i].Get())
            chest->SetData(_seasonId, _province->Id, (*rewards)[i] ? (*rewards)[i]->StarCount : 0,
                           static_cast<int32_t>(i));
    RefreshRedPoint();
}

void MapStarProgressPanel::OnEnable() {
    // A token of 0 means no listener is attached, so the check prevents a second one.
    if (!_openToken) _openToken = Utility::AddButtonClickListener(OpenButton, [this] { OnClick(); });
    if (!_whiteToken) _whiteToken = Utility::AddButtonClickListener(WhitePanelButton, [this] { OnWhiteButtonClick(); });
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Only the response to a star reward collection matters here; other commands and other
            // phases are ignored.
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                dynamic_cast<CollectProvinceStarRewardCommand*>(&command))
                RefreshRedPoint();
        });
    // Zero is neither folded nor unfolded, so the first click after enabling makes Fold choose
    // unfolded.
    _state = 0;
    // Never shown from here: only hidden when there is nothing to show.
    const std::optional<GdsEnumStageMode> mode = StarChestRewardItem::ChosenMode(_seasonId);
    if (mode) _stageMode = *mode;
    const auto* rewards = mode ? Rewards() : nullptr;
    if (!rewards || rewards->empty()) {
        GetNode()->SetActive(false);
        return;
    }
    RefreshRedPoint();
}

void MapStarProgressPanel::OnDisable() {
    Utility::RemoveButtonClickListener(OpenButton, _openToken);
    Utility::RemoveButtonClickListener(WhitePanelButton, _whiteToken);
    _openToken = _whiteToken = 0;
    _success.Reset();
}

void MapStarProgressPanel::RefreshRedPoint() {
    const auto* rewards = Rewards();
    if (!rewards) return;
    const int32_t gained = ProvinceModelView::GetGainStarCount(_province->Id, _stageMode);
    Utility::SetSlider(StarProgressSlider, static_cast<float>(gained));
    const std::optional<int32_t> mask = StarChestRewardItem::ClaimedMask(_province->Id, _stageMode);
    bool claimable = false;
    // Looks for one reward that is both reached and unclaimed, then stops. With 12 stars gained
    // and rewards at 5, 10 and 15, claiming only the first leaves the second claimable; once both
    // are claimed the point goes off, as 15 is not reached.
    for (size_t i = 0; i < rewards->size() && !claimable; ++i)
        claimable = (*rewards)[i] && (*rewards)[i]->StarCount <= gained &&
                    !StarChestRewardItem::IsClaimed(mask, static_cast<int32_t>(i));
    if (engine::Node* point = RedPointObject.Get()) point->SetActive(claimable);
}

void MapStarProgressPanel::Fold() {
    _state = _state == kUnfolded ? kFolded : kUnfolded;
    if (engine::Animator* animator = PanelAnimator.Get()) animator->SetInteger(kStateParameter, _state);
}

void MapStarProgressPanel::OnClick() { Fold(); }
void MapStarProgressPanel::OnWhiteButtonClick() { Fold(); }

void MapStarProgressPanel::ResetAnimState() {
    if (engine::Animator* animator = PanelAnimator.Get()) animator->SetInteger(kStateParameter, kFolded);
}

void MapStarProgressPanel::RefreshEffectClip() {
    engine::Node* mask = MaskTransform.Get();
    if (!mask) return;
    // Empty chest slots and chests without an EffectClip are passed over.
    for (const auto& item : ChestRewardItems)
        if (StarChestRewardItem* chest = item.Get())
            if (EffectClip* clip = chest->GetNode()->GetComponent<EffectClip>()) clip->Refresh(mask->Rect());
}

void MapStarProgressPanel::RegisterType() {
    using engine::AddField;
    using T = MapStarProgressPanel;
    // Runs before the early return, so the chest type is registered even when the panel type
    // already is.
    StarChestRewardItem::RegisterType();
    if (engine::ComponentRegistry::Instance().Find("MapStarProgressPanel")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<T>("MapStarProgressPanel", engine::PhaseNone);
    AddField(type, "OpenButton", &T::OpenButton);
    AddField(type, "WhitePanelButton", &T::WhitePanelButton);
    AddField(type, "PanelAnimator", &T::PanelAnimator);
    AddField(type, "ChestRewardItems", &T::ChestRewardItems);
    AddField(type, "StarProgressSlider", &T::StarProgressSlider);
    AddField(type, "RedPointObject", &T::RedPointObject);
    AddField(type, "MaskTransform", &T::MaskTransform);
}
