#include "features/equipment/screens/EquipmentRefiningView.h"

#include <memory>

#include "features/equipment/commands/EquipmentRefiningCommand.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "features/equipment/widgets/EquipmentRefiningEntryItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/rules/Cost.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiCost.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

// The piece id a screen of the enhance family is opened with: the id itself, or the text form of the parameter.
std::string RefiningEquipmentIdOf(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) return *id;
    if (const auto* id = std::any_cast<const char*>(&param)) return *id ? *id : "";
    return {};
}

}  // namespace

void EquipmentRefiningView::SetData(const std::any& param) {
    EquipmentModelView& model = ModelView();
    model.DontClearDataWhenClosed = true;
    const std::string id = RefiningEquipmentIdOf(param);
    if (id.empty()) engine::Log::Error("EquipmentRefiningView: opened without a piece id");
    // The line locks belong to the piece: an open screen given another piece starts without any.
    if (id != model.Id()) {
        model._enchantingAttrDict.clear();
        model.LockNumber = 0;
    }
    model.SetId(id);
}

void EquipmentRefiningView::Refresh() {
    EquipmentModelView& model = ModelView();
    const ::GdsEquipment* design = model.GdsEquipment;
    if (!design) return;
    Utility::SetTextContent(LevelText, model.Level());
    if (::EquipmentInfoItem* info = EquipmentInfoItem.Get()) info->SetData(design->Id, model.Level(), false);
    const std::vector<RefiningEntryAttrData> entries = model.GetRefiningEntryAttrData();
    if (EquipmentRefiningEntryItem* rowTemplate = EquipmentRefiningEntryItemTemplate.Get()) {
        const engine::Ref<EquipmentRefiningView> self(this);
        Utility::RefreshItemList<EquipmentRefiningEntryItem, RefiningEntryAttrData>(
            _items, &entries, rowTemplate,
            [self](EquipmentRefiningEntryItem* row, const RefiningEntryAttrData& entry) {
                row->EquipmentRefiningView = self;
                EquipmentRefiningEntryItem::ProgressItem(row, entry);
            },
            AttrBuffContent.Get());
    }
    const std::shared_ptr<Cost> cost = model.GetRefiningTypeCost();
    if (::UiCost* costView = UiCost.Get()) {
        if (cost)
            costView->Init(cost, false);
        else
            costView->ClearAll();
    }
    const std::shared_ptr<::UserData> user = model.UserData();
    const bool payable = cost && user && cost->Check(user.get(), nullptr) == CostCheckCode::Success;
    Utility::SetInteractable(TypeButton, payable);
    if (engine::Button* button = TypeButton.Get())
        UiEffectHelper::SetImageGray(model.IsLock(), button->GetNode()->GetComponent<engine::Image>());
    const bool canRefine = model.CanRefining();
    if (engine::Button* button = TypeButton.Get()) button->GetNode()->SetActive(canRefine);
    Utility::SetActive(UnlockTip, canRefine);
    Utility::SetActive(CostPanel, canRefine);
    Utility::SetActive(LockTip, !canRefine);
}

void EquipmentRefiningView::RefiningEntryLock(int32_t entryIndex, bool isLock) {
    EquipmentModelView& model = ModelView();
    model.LockEnchantingAttr(entryIndex, isLock);
    model.ForceInvokeDataChangeEvent();
}

void EquipmentRefiningView::FireTrigger(const char* trigger) {
    if (engine::Animator* animator = CircleAnimator.Get()) animator->SetTrigger(trigger);
}

void EquipmentRefiningView::SetBusy(bool busy) {
    Utility::SetActive(WaitAnimation, busy);
    SetCanBeClosedByEscapeBtn(!busy);
    Utility::SetInteractable(TypeButton, !busy);
    Utility::SetInteractable(ToEnhanceButton, !busy);
    Utility::SetInteractable(CloseButton, !busy);
}

void EquipmentRefiningView::TypeButtonClick() {
    EquipmentModelView& model = ModelView();
    if (model.IsLock()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_enchant_prefix"), false);
        return;
    }
    SetBusy(true);
    FireTrigger(StartTrigger);
    FireTrigger(LoopTrigger);
    _startTime = UserDataUpdateManager::Time;
    auto command =
        std::make_shared<EquipmentRefiningCommand>(model.Time(), model.UserData(), model.Id(), model.GetNotLockAttr());
    const std::weak_ptr<AbstractCommand> sent = command;
    const engine::Ref<EquipmentRefiningView> self(this);
    // Without this the screen would stay blocked after a refusal: no result ever arrives for it.
    _failSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
        [self, sent](AbstractCommand& failed, AbstractCommand::CommandExecuteEnum, int32_t) {
            if (sent.lock().get() != &failed) return;
            if (EquipmentRefiningView* view = self.Get()) {
                view->SetBusy(false);
                view->ModelView().ForceInvokeDataChangeEvent();
            }
        });
    command->Execute();
}

engine::Routine EquipmentRefiningView::FinishResponse() {
    if (UserDataUpdateManager::Time - _startTime <= 1) co_await engine::WaitForSeconds(1.0);
    FireTrigger(SuccessTrigger);
    co_await engine::WaitForSeconds(0.65);
    StartupHooks::PlayBaseSound(RefiningSoundId);
    if (engine::ParticleSystem* burst = FinishAnimation.Get()) burst->Play();
    co_await engine::WaitForSeconds(0.4);
    SetBusy(false);
    ModelView().ForceInvokeDataChangeEvent();
}

void EquipmentRefiningView::ToEnhanceButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EquipmentEnhanceView", ModelView().Id(), true, true);
}

void EquipmentRefiningView::AfterBaseOnEnable() {
    Utility::SetActive(WaitAnimation, false);
    Utility::SetInteractable(TypeButton, true);
    Utility::SetInteractable(ToEnhanceButton, true);
    Utility::SetInteractable(CloseButton, true);
    if (TypeButton.Get()) _typeToken = Utility::AddButtonClickListener(TypeButton, [this] { TypeButtonClick(); });
    if (ToEnhanceButton.Get())
        _enhanceToken = Utility::AddButtonClickListener(ToEnhanceButton, [this] { ToEnhanceButtonClick(); });
    _refiningSubscription = ViewRespondListener::EquipmentRefiningEvent.Subscribe([this] {
        _failSubscription.Reset();
        StartRoutine(FinishResponse());
    });
}

void EquipmentRefiningView::AfterBaseOnDisable() {
    if (TypeButton.Get()) Utility::RemoveButtonClickListener(TypeButton, _typeToken);
    if (ToEnhanceButton.Get()) Utility::RemoveButtonClickListener(ToEnhanceButton, _enhanceToken);
    _typeToken = _enhanceToken = 0;
    _refiningSubscription.Reset();
    _failSubscription.Reset();
}
