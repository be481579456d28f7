/*
 * Keeps a chest's drawing in step with the player's data. SetData binds the chest, and Refresh
 * works out its state from the stars gained and the claimed mask, looking both up afresh instead
 * of keeping a copy. OnClick acts on the state that was last drawn. A claim's answer returns
 * through the command events subscribed in OnEnable, which lower the mask and, on success, draw
 * the chest again; a disabled chest hears no answers.
 */
#include "features/hud/StarChestRewardItem.h"

#include <memory>

#include "features/campaign/commands/CollectProvinceStarRewardCommand.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/hud/StarProgressFloatView.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/StageRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

template <class T>
void Show(const engine::Ref<T>& ref, bool shown) {
    if (T* target = ref.Get()) target->GetNode()->SetActive(shown);
}
void Show(const engine::NodeRef& node, bool shown) {
    if (engine::Node* target = node.Get()) target->SetActive(shown);
}

// The command events carry the base type, so the handlers pick out claims by their runtime type.
bool IsClaim(const AbstractCommand& command) {
    return dynamic_cast<const CollectProvinceStarRewardCommand*>(&command) != nullptr;
}

}  // namespace

std::optional<GdsEnumStageMode> StarChestRewardItem::ChosenMode(const std::string& seasonId) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->SelectedSeasonDifficulty) return std::nullopt;
    const GdsEnumStageMode* mode = user->SelectedSeasonDifficulty->get(seasonId);
    if (!mode) return std::nullopt;
    return *mode;
}

std::optional<int32_t> StarChestRewardItem::ClaimedMask(const std::string& provinceId, GdsEnumStageMode mode) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->StageProvinces) return std::nullopt;
    const StageProvince* province = user->StageProvinces->get(provinceId);
    if (!province || !province->GainedStars) return std::nullopt;
    const int32_t* mask = province->GainedStars->get(mode);
    if (!mask) return std::nullopt;
    return *mask;
}

// A missing mask and an index without a bit both count as not claimed. If ChestBit gives 4, a mask
// of 5 (binary 101) is claimed, since 5 & 4 is 4, while a mask of 3 gives 0.
bool StarChestRewardItem::IsClaimed(const std::optional<int32_t>& mask, int32_t index) {
    const std::optional<int32_t> bit = CollectProvinceStarRewardCommand::ChestBit(index);
    return mask && bit && (*mask & *bit) != 0;
}

// A token of 0 means no click listener, so enabling twice adds no second one. The closing Refresh
// catches up with claims answered while the chest was disabled.
void StarChestRewardItem::OnEnable() {
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(BoxButton, [this] { OnClick(); });
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            CommandExecuteSuccess(command, kind);
        });
    _fail = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& command,
                                                               AbstractCommand::CommandExecuteEnum,
                                                               int32_t) { CommandExecuteFail(command); });
    Refresh();
}

void StarChestRewardItem::OnDisable() {
    Utility::RemoveButtonClickListener(BoxButton, _clickToken);
    _clickToken = 0;
    _success.Reset();
    _fail.Reset();
}

void StarChestRewardItem::SetData(const std::string& seasonId, const std::string& provinceId, int32_t requiredStars,
                                  int32_t index) {
    _seasonId = seasonId;
    _provinceId = provinceId;
    _requiredStars = requiredStars;
    _boxIndex = index;
    // The state has to fall back before Refresh, which can raise it but not lower it; otherwise a
    // chest reused after Opened would stay opened.
    _boxState = StarChestBoxState::Locked;
    // The mode is fixed here, so a later change of the season's choice shows after the next
    // SetData.
    _stageMode = ChosenMode(seasonId).value_or(GdsEnumStageMode::Easy);
    Refresh();
}

void StarChestRewardItem::Refresh() {
    // OnEnable may come before the first SetData, when there is no province to look up.
    if (_provinceId.empty()) return;
    auto raise = [this](StarChestBoxState state) {
        // Compares the enum's numbers, so their order matters: CanCollect on an opened chest tests
        // 1 > 2 and changes nothing.
        if (static_cast<int32_t>(state) > static_cast<int32_t>(_boxState)) _boxState = state;
    };
    if (ProvinceModelView::GetGainStarCount(_provinceId, _stageMode) >= _requiredStars)
        raise(StarChestBoxState::CanCollect);
    if (IsClaimed(ClaimedMask(_provinceId, _stageMode), _boxIndex)) raise(StarChestBoxState::Opened);

    Utility::SetTextContent(NumberText, _requiredStars);
    const bool opened = _boxState == StarChestBoxState::Opened;
    const bool claimable = _boxState == StarChestBoxState::CanCollect;
    // A claimable chest takes the opened number background but keeps the closed box, plus the
    // glow.
    Show(NumberOpenedBg, opened || claimable);
    Show(NumberClosedBg, !opened && !claimable);
    Show(BoxOpenedImage, opened);
    Show(BoxClosedImage, !opened);
    Show(BoxCanCollectAnim, claimable);
    Utility::SetInteractable(BoxButton, !opened);
}

void StarChestRewardItem::OnClick() {
    switch (_boxState) {
        case StarChestBoxState::Opened:
            return;
        case StarChestBoxState::CanCollect: {
            const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
            if (!user) return;
            // The mask goes up after the user check, since that early return would leave it up
            // with no reply to lower it, and before Execute, so that a reply's handler runs after
            // it.
            ViewHelper::ShowCommonMask(true);
            std::make_shared<CollectProvinceStarRewardCommand>(user->UpdateTime, user, _provinceId, _stageMode,
                                                               _requiredStars, _boxIndex)
                ->Execute();
            return;
        }
        case StarChestBoxState::Locked:
            if (UiManager* manager = UiManager::Instance())
                manager->ShowUi(StarProgressFloatView::Name,
                                std::static_pointer_cast<UiViewParam>(std::make_shared<StarProgressFloatViewParam>(
                                    _provinceId, _stageMode, _boxIndex, GetNode())));
            return;
    }
}

void StarChestRewardItem::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind) {
    // Other kinds of success leave the mask up until the response comes.
    if (kind != AbstractCommand::CommandExecuteEnum::Response || !IsClaim(command)) return;
    ViewHelper::ShowCommonMask(false);
    Refresh();
}

void StarChestRewardItem::CommandExecuteFail(AbstractCommand& command) {
    // The state is left alone, so a claimable chest can be tapped again.
    if (IsClaim(command)) ViewHelper::ShowCommonMask(false);
}

void StarChestRewardItem::RegisterType() {
    using engine::AddField;
    using T = StarChestRewardItem;
    if (engine::ComponentRegistry::Instance().Find("StarChestRewardItem")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<T>("StarChestRewardItem", engine::PhaseNone);
    AddField(type, "BoxButton", &T::BoxButton);
    AddField(type, "NumberText", &T::NumberText);
    AddField(type, "NumberClosedBg", &T::NumberClosedBg);
    AddField(type, "NumberOpenedBg", &T::NumberOpenedBg);
    AddField(type, "BoxClosedImage", &T::BoxClosedImage);
    AddField(type, "BoxOpenedImage", &T::BoxOpenedImage);
    AddField(type, "BoxCanCollectAnim", &T::BoxCanCollectAnim);
}
