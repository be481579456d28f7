/*
 * Shows the handbook's reward steps as a list and lets the player claim those that are due. The
 * pop-up takes a handbook id, its model orders the steps, and each item receives a step index from
 * which its own model derives counts and status. A tap on an item executes a claim command. The
 * success event reaches both the items and the list, so the items redraw and the list is sorted
 * again, while a failure only ends the waiting mark of the item that sent the claim.
 */
#include "features/heroes/handbook/PictorialBookRewardView.h"

#include "features/heroes/commands/ClaimHandBookMissionCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using RewardStatus = PictorialBookRewardItemModelView::RewardStatus;

// The index is kept in the view as well as the model, because the claim is built from the view's
// copy.
void PictorialBookRewardItemView::SetData(int32_t index) {
    _index = index;
    ModelView().SetData(index);
}

void PictorialBookRewardItemView::Refresh() {
    const PictorialBookRewardItemModelView& model = ModelView();
    // The button and the collected mark are both hidden first, so an item given another step
    // doesn't keep the mark of its previous one. The switch then shows at most one of them.
    if (engine::Button* button = CollectButton.Get()) button->GetNode()->SetActive(false);
    Utility::SetActive(HaveCollect, false);
    // Reads as activated heroes over the target, such as "7/10".
    Utility::SetTextContent(RewardProcessText,
                            std::to_string(model.CurrentHeroCount) + "/" + std::to_string(model.NeedHeroCount));
    switch (model.CurrentRewardStatus) {
        case RewardStatus::UnCollect:
            if (engine::Text* text = RewardProcessText.Get()) text->GetNode()->SetActive(true);
            break;
        case RewardStatus::CanCollect:
            if (engine::Button* button = CollectButton.Get()) button->GetNode()->SetActive(true);
            break;
        case RewardStatus::HaveCollect: Utility::SetActive(HaveCollect, true); break;
        case RewardStatus::None: break;
    }
    Utility::SetTextContent(TitleText, I18N::GetString("ui_handbook_rewards_desc", {model.NeedHeroCount}));
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(model.Yield, false, nullptr, true);
}

void PictorialBookRewardItemView::CollectButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Leaves before the waiting mark is shown, since without a claim no event would come to hide
    // it.
    if (!user || _index < 0) return;
    Utility::SetActive(WaitCollect, true);
    _claim = std::make_shared<ClaimHandBookMissionCommand>(UserDataUpdateManager::Time, user, _index);
    // Held before executing: a local rejection raises the fail event within Execute.
    std::shared_ptr<AbstractCommand> claim = _claim;
    claim->Execute();
}

// The success event carries no step index, so every enabled item runs this and recomputes its own
// status; only the claimed step is expected to look different.
void PictorialBookRewardItemView::CollectSuccess() {
    _claim = nullptr;
    Utility::SetActive(WaitCollect, false);
    ModelView().InvokeDataChangeEvent();
}

void PictorialBookRewardItemView::OnEnable() {
    ViewBase<PictorialBookRewardItemModelView>::OnEnable();
    collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
    // Disabling drops a pending claim without touching its waiting mark, so the mark is cleared
    // here for the next use.
    Utility::SetActive(WaitCollect, false);
    successToken_ = ViewRespondListener::ClaimHandBookMissionSuccessEvent.Add([this] { CollectSuccess(); });
    // A failed claim would keep the waiting mark for ever and the step unclaimable.
    fail_ = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // Failures of other commands arrive here too; only the claim this item holds may hide
            // its waiting mark.
            if (&command != _claim.get()) return;
            _claim = nullptr;
            Utility::SetActive(WaitCollect, false);
        });
}

// Removes the handlers that capture this item. Releasing the claim also means a later failure of
// it no longer concerns the item.
void PictorialBookRewardItemView::OnDisable() {
    Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    ViewRespondListener::ClaimHandBookMissionSuccessEvent.Remove(successToken_);
    collectToken_ = successToken_ = 0;
    fail_.Reset();
    _claim = nullptr;
    ViewBase<PictorialBookRewardItemModelView>::OnDisable();
}

void PictorialBookRewardItemView::Register() {
    using engine::AddField;
    using V = PictorialBookRewardItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("PictorialBookRewardItemView")) return;
    auto& type = registry.Register<V>("PictorialBookRewardItemView", engine::PhaseEndOfFrame);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "HaveCollect", &V::HaveCollect);
    AddField(type, "WaitCollect", &V::WaitCollect);
    AddField(type, "RewardProcessText", &V::RewardProcessText);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "UiYield", &V::UiYield);
}

// Any parameter but a std::string is ignored, leaving the handbook id as it was.
void PictorialBookRewardView::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetHandBookId(*id);
}

// The values handed to the items are step indices, not list positions: with step 0 collected and
// step 1 open, the first item shows step 1.
void PictorialBookRewardView::Refresh() {
    RefreshItemList<PictorialBookRewardItemView, int32_t>(
        _items, &ModelView().PictorialBookRewardItemIndex, RewardItem.Get(),
        [](PictorialBookRewardItemView* item, const int32_t& index) { item->SetData(index); }, Content.Get());
}

// Recomputes the order, which moves the step just claimed down into the collected part.
void PictorialBookRewardView::ClaimSuccess() { ModelView().InvokeDataChangeEvent(); }

void PictorialBookRewardView::BeforeBaseOnEnable() {
    successToken_ = ViewRespondListener::ClaimHandBookMissionSuccessEvent.Add([this] { ClaimSuccess(); });
}

void PictorialBookRewardView::BeforeBaseOnDisable() {
    ViewRespondListener::ClaimHandBookMissionSuccessEvent.Remove(successToken_);
    successToken_ = 0;
}

// Does nothing if the name is already registered. Content is the parent of the list and RewardItem
// the item it is built from.
void PictorialBookRewardView::Register() {
    using engine::AddField;
    using V = PictorialBookRewardView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "Content", &V::Content);
    AddField(type, "RewardItem", &V::RewardItem);
}
