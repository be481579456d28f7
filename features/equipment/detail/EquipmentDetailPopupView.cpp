/*
 * Shows one piece of equipment in one of three modes: a bare design id, the data of a piece handed
 * in, or a piece of the player's by id. SetData stores the parameter and feeds the model, and
 * Refresh fills every part of the pop-up from that model. Outside the normal mode the action
 * buttons are hidden and the enchant rows come straight from the model's entries. In the normal
 * mode the button handlers send commands or open other screens, and the respond events subscribed
 * while the view is enabled bring the results back into the model or close the pop-up.
 */
#include "features/equipment/detail/EquipmentDetailPopupView.h"

#include "base/Exceptions.h"
#include "features/equipment/commands/EquipmentDecomposeCommand.h"
#include "features/equipment/commands/EquipmentLockCommand.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "features/equipment/widgets/EquipmentBuffEntryItem.h"
#include "features/equipment/widgets/EquipmentEnchantingEntryItem.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "features/equipment/widgets/EquipmentSuitNameItem.h"
#include "features/equipment/widgets/HeroSimpleInfoShow.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;
using ShowType = EquipmentDetailPopupViewShowType;

void EquipmentDetailPopupView::SetData(const std::any& param) {
    std::shared_ptr<EquipmentDetailPopupViewIps> record = UiViewParam::ParamAs<EquipmentDetailPopupViewIps>(param);
    if (!record) {
        engine::Log::Error("EquipmentDetailPopupView: opened without a detail parameter; closing");
        CloseMethod();
        return;
    }
    // Switched off while the pop-up is open; AfterBaseOnDisable sends the matching true. The early
    // return above comes before this, so a failed opening does not send false.
    ControlHeroDetailSliderEvent.Invoke(false);
    // Stored before the model is given its data, because IsNormalMode reads it and a refresh set
    // off by the model must already see the new mode.
    _param = record;
    EquipmentModelView& model = ModelView();
    switch (record->ShowType) {
        case ShowType::DisplayMode:
            model.SetBaseId(record->BaseId);
            return;
        case ShowType::ObserveMode:
            model.SetEquipmentData(record->EquipmentData);
            return;
        case ShowType::NormalMode:
            model.SetId(record->EquipmentId);
            return;
    }
    // Every known mode returns from the switch, so this is reached just by a value outside the
    // enumeration. A new mode needs its own case above.
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "ShowType");
}

// Also false while no parameter has been stored, so a view that was never given data counts as
// read-only.
bool EquipmentDetailPopupView::IsNormalMode() const { return _param && _param->ShowType == ShowType::NormalMode; }

void EquipmentDetailPopupView::Refresh() {
    EquipmentModelView& model = ModelView();
    const ::GdsEquipment* design = model.GdsEquipment;
    // Without a design row there is nothing to show, and the controls keep what they had.
    if (!design) return;
    Utility::SetTextContent(DisplayNameText, design->GetDisplayName());
    Utility::SetTextContent(PartsInfoText, I18N::GetString(model.GetPartInfo()));

    size_t enchantCount = model.EquipmentData() ? model.EquipmentData()->EnchantCount() : 0;
    // An id means the piece is the player's own, so the player's data decides and overrides the
    // line above. If the id is set but the player's data is null, the count is 0 even when
    // EquipmentData holds enchants.
    if (!model.Id().empty()) enchantCount = model.MyselfEquipmentData ? model.MyselfEquipmentData->EnchantCount() : 0;
    // The leading :: names the class, since the member of the same name hides it here. The last
    // argument says whether there is at least one enchant, not how many.
    if (::EquipmentInfoItem* info = EquipmentInfoItem.Get()) info->SetData(design->Id, model.Level(), enchantCount > 0);
    Utility::SetTextContent(PowerText, model.Power());
    UpdateLockIcon();

    const std::vector<EquipmentBaseAttrInfo> baseAttrs = model.EquipmentBaseAttrList();
    if (EquipmentAttrItemTemplate.Get())
        Utility::RefreshItemList<EquipmentAttrItem, EquipmentBaseAttrInfo>(
            _baseAttrItems, &baseAttrs, EquipmentAttrItemTemplate.Get(), &EquipmentAttrItem::ProgressItem,
            BaseAttrContent.Get());

    // Read once and later moved into FillEnchantRows, so anything that needs to look at the
    // entries must do so before that call.
    std::vector<RefiningEntryAttrData> entries = model.GetRefiningEntryAttrData();

    const bool suit = model.IsSuit();
    Utility::SetActive(SuitPanel, suit);
    // For a piece outside a suit the panel is hidden and its rows are left alone; they are filled
    // anew when a suit piece is shown.
    if (suit) {
        Utility::SetTextContent(SuitNameText, I18N::GetString(model.SuitName()));
        const std::vector<HeroWearSuitInfo> members = model.HeroWearSuitInfoList();
        if (EquipmentSuitNameItemTemplate.Get())
            Utility::RefreshItemList<EquipmentSuitNameItem, HeroWearSuitInfo>(
                _suitNameItems, &members, EquipmentSuitNameItemTemplate.Get(), &EquipmentSuitNameItem::ProgressItem,
                SuitNameContent.Get());
        const std::vector<SuitEntryAttrData> effects = model.GetSuitEntryAttrData();
        using Fill = void (*)(EquipmentBuffEntryItem*, const SuitEntryAttrData&);
        // ProgressItem is overloaded on this item, so the cast to Fill picks the version that
        // takes a SuitEntryAttrData.
        if (EquipmentBuffEntryItemTemplate.Get())
            Utility::RefreshItemList<EquipmentBuffEntryItem, SuitEntryAttrData>(
                _suitAttrItems, &effects, EquipmentBuffEntryItemTemplate.Get(),
                static_cast<Fill>(&EquipmentBuffEntryItem::ProgressItem), SuitAttrContent.Get());
    }

    // Cleared on each refresh because the view is reused: a tip switched on for the previous piece
    // would otherwise stay.
    Utility::SetActive(NotEnchantTip, false);
    if (!IsNormalMode()) {
        if (::HeroSimpleInfoShow* hero = HeroSimpleInfoShow.Get()) hero->SetData({});
        // LockButton is not in this list because UpdateLockIcon, called earlier in the refresh,
        // has already hidden it for this mode.
        for (const engine::Ref<engine::Button>* button :
             {&EnhanceButton, &EvolveButton, &RefiningButton, &DecomposeButton, &UnWieldButton, &ReplaceButton})
            if (engine::Button* b = button->Get()) b->GetNode()->SetActive(false);
        Utility::SetActive(ConfirmButton, true);
        // Must stand before the next call, which moves the entries away and would leave nothing
        // reliable to test.
        Utility::SetActive(NotEnchantTip, entries.empty());
        FillEnchantRows(true, std::move(entries));
        return;
    }
    if (::HeroSimpleInfoShow* hero = HeroSimpleInfoShow.Get()) hero->SetData(model.HeroId());
    RefreshButtons();
    // In this mode the tip depends on the design having no break-through steps, while the
    // read-only branch goes by the piece having no entries.
    if (design->BreakThroughs.empty()) Utility::SetActive(NotEnchantTip, true);
    FillEnchantRows(false, std::move(entries));
}

// Wearing splits the buttons in two groups: a worn piece shows take-off and replace, a free one
// shows decompose and confirm. A free but locked piece still shows the decompose button, just not
// pressable. Enhance, evolve and refine follow the model's own checks.
void EquipmentDetailPopupView::RefreshButtons() {
    EquipmentModelView& model = ModelView();
    auto show = [](const engine::Ref<engine::Button>& button, bool shown) {
        if (engine::Button* b = button.Get()) b->GetNode()->SetActive(shown);
    };
    const bool worn = model.IsBeUsed();
    show(EnhanceButton, model.CanEnhance());
    show(EvolveButton, model.CanEvolve());
    show(RefiningButton, model.CanRefining());
    show(UnWieldButton, worn);
    show(ReplaceButton, worn);
    show(DecomposeButton, !worn);
    Utility::SetInteractable(DecomposeButton, !model.IsLock());
    Utility::SetActive(ConfirmButton, !worn);
}

// Builds one line for each break-through step that grants an effect, joining the design's steps
// with the entries the piece already has. Gives an empty list when the design is missing or has no
// steps.
std::vector<EnchantingEntryLine> EquipmentDetailPopupView::GetEnchantingEntryLines(EquipmentModelView& model) {
    std::vector<EnchantingEntryLine> lines;
    const ::GdsEquipment* design = model.GdsEquipment;
    if (!design || design->BreakThroughs.empty()) return lines;
    const std::vector<RefiningEntryAttrData> entries = model.GetRefiningEntryAttrData();
    const auto& steps = design->BreakThroughs;
    const size_t own = model.MyselfEquipmentData ? model.MyselfEquipmentData->EnchantCount() : 0;
    int32_t nextUnlock = 0;
    // The level that unlocks the next step, written into every line alike. With 1 enchant and 4
    // steps it is the condition of steps[2]; with 3 enchants, 3 + 1 is not below 4, so it stays 0.
    if (own + 1 < steps.size() && steps[own + 1]) nextUnlock = steps[own + 1]->LevelCondition;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::shared_ptr<BreakThrough>& step = steps[i];
        // Skipped steps still count in i, so the slot and evolve number of later lines do not
        // shift.
        if (!step || step->EquipmentEffectCount < 1) continue;
        EnchantingEntryLine line;
        // Step i opens the line of slot i; step 0 opens none.
        if (i >= 1 && entries.size() >= i) line.Entry = entries[i - 1];
        line.CurrentLevel = model.Level();
        line.CurrentUnlock = nextUnlock;
        line.EquipmentId = model.Id();
        line.BreakThrough = step;
        // Step i needs at least i evolutions: at evolve number 1 the lines of steps 0 and 1 are
        // satisfied and that of step 2 is not.
        line.EvolveEnough = model.EvolveNumber() >= static_cast<int32_t>(i);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Both modes fill the same pool of rows from the same template and differ in the source and the
// fill function. Read-only rows use the entries passed in; normal rows are built by
// GetEnchantingEntryLines, which reads the model itself.
void EquipmentDetailPopupView::FillEnchantRows(bool readOnly, std::vector<RefiningEntryAttrData> entries) {
    EquipmentEnchantingEntryItem* rowTemplate = EquipmentEnchantingEntryItemTemplate.Get();
    if (!rowTemplate) return;
    if (readOnly) {
        Utility::RefreshItemList<EquipmentEnchantingEntryItem, RefiningEntryAttrData>(
            _enchantingItems, &entries, rowTemplate, &EquipmentEnchantingEntryItem::ProgressItemOther,
            EnchantingAttrContent.Get());
        return;
    }
    const std::vector<EnchantingEntryLine> lines = GetEnchantingEntryLines(ModelView());
    Utility::RefreshItemList<EquipmentEnchantingEntryItem, EnchantingEntryLine>(
        _enchantingItems, &lines, rowTemplate, &EquipmentEnchantingEntryItem::ProgressItem,
        EnchantingAttrContent.Get());
}

void EquipmentDetailPopupView::UpdateLockIcon() {
    if (!IsNormalMode()) {
        if (engine::Button* button = LockButton.Get()) button->GetNode()->SetActive(false);
        return;
    }
    if (engine::Button* button = LockButton.Get()) button->GetNode()->SetActive(true);
    engine::Image* image = LockImage.Get();
    if (!image) return;
    const engine::Ref<engine::Image> target = LockImage;
    // The sprite may arrive after the pop-up is gone, so the callback holds engine references,
    // which it can check, instead of raw pointers.
    const engine::Ref<EquipmentDetailPopupView> self(this);
    // Remembers the state the icon was requested for, to be compared with the state at the time
    // the sprite arrives.
    const bool locked = ModelView().IsLock();
    // A load arriving after the state flipped again must not show the old state.
    GetSpriteUtil::GetSpriteAsync(
        GetSpriteUtil::GetEquipmentLockIconPath(locked),
        [target, self, locked](const engine::AssetRef& sprite, engine::Object*) {
            if (EquipmentDetailPopupView* view = self.Get(); view && view->ModelView().IsLock() == locked)
                Utility::SetImageSprite(target, sprite);
        },
        image);
}

// Asks for the opposite of the current lock state. The state is read before Execute, which already
// changes it locally.
void EquipmentDetailPopupView::LockButtonClick() {
    EquipmentModelView& model = ModelView();
    std::make_shared<EquipmentLockCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                           model.Id(), !model.IsLock())
        ->Execute();
    // The command's local change has flipped the lock already.
    UpdateLockIcon();
}

// Serves both the enhance and the evolve button, as both lead to the same screen. The name of the
// pop-up before this one is handed on, or an empty string if no parameter is stored.
void EquipmentDetailPopupView::EnhanceEvolveButtonClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    auto info = std::make_shared<EquipmentEnhanceInfo>();
    info->id = ModelView().Id();
    info->grandFatherView = _param ? _param->LastPopupName : std::string();
    const engine::Ref<EquipmentDetailPopupView> self(this);
    // This pop-up closes from the callback, once the new screen is there, and not right after the
    // call. The reference covers the case that it has gone in the meantime.
    manager->ShowUi("EquipmentEnhanceView", std::shared_ptr<UiViewParam>(std::move(info)), true, false, nullptr,
                    [self](IView*) {
                        if (EquipmentDetailPopupView* view = self.Get()) view->GoToOtherView();
                    });
}

void EquipmentDetailPopupView::RefiningButtonClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    const engine::Ref<EquipmentDetailPopupView> self(this);
    manager->ShowUi("EquipmentRefiningView", ModelView().Id(), true, false, nullptr, [self](IView*) {
        if (EquipmentDetailPopupView* view = self.Get()) view->GoToOtherView();
    });
}

// Clears the way for the screen just opened: the two hero pages are popped if they are on the
// stack and really visible, then this pop-up closes. The closing happens even without a manager.
void EquipmentDetailPopupView::GoToOtherView() {
    if (UiManager* manager = UiManager::Instance()) {
        auto closeShown = [manager](const char* name, UiLayerEnum layer) {
            IView* view = manager->GetInStackUi(name);
            engine::Node* node = view ? view->ViewObject() : nullptr;
            if (node && node->ActiveInHierarchy()) manager->PopUi(name, layer);
        };
        closeShown("HeroDetailPage", UiLayerEnum::Popup);
        closeShown("HeroListPage", UiLayerEnum::Normal);
    }
    CloseMethod();
}

// Nothing is refreshed here; the wear event subscribed in AfterBaseOnEnable sets the id on the
// model again.
void EquipmentDetailPopupView::UnWieldButtonClick() { ViewHelper::WearEquipment(ModelView().Id(), {}); }

void EquipmentDetailPopupView::ReplaceButtonClick() {
    UiManager* manager = UiManager::Instance();
    EquipmentModelView& model = ModelView();
    if (!manager || !model.GdsEquipment) return;
    // The part type narrows the choice to the same slot, and the hero and the current piece tell
    // the next pop-up whose item is being replaced.
    manager->ShowUi("EquipmentWearPopupView",
                    EquipmentPartWearInfo{model.GdsEquipment->EquipmentPartType, model.HeroId(), model.Id()});
}

void EquipmentDetailPopupView::DecomposeButtonClick() {
    const std::vector<std::string> list{ModelView().Id()};
    const engine::Ref<EquipmentDetailPopupView> self(this);
    // The action may run later than this click, so it holds its own copy of the id list and a
    // checkable reference to the view. The command is created inside it and thus takes the time
    // and the user of that moment.
    ViewHelper::DecomposeSomeThings(DecomposeType::Equipment, list, [self, list] {
        auto command = std::make_shared<EquipmentDecomposeCommand>(UserDataUpdateManager::Time,
                                                                   UserDataUpdateManager::UserDataInstance, list);
        if (EquipmentDetailPopupView* view = self.Get()) {
            // The mask goes on before the action; only a successful reply takes it off in the usual way, so a
            // refusal must take it off here.
            const std::weak_ptr<AbstractCommand> sent = command;
            // Kept in its own member, which AfterBaseOnDisable does not reset, so a refusal that
            // arrives after the pop-up is disabled can still take the mask down. A further
            // decompose replaces it.
            view->_decomposeFailSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
                [sent](AbstractCommand& failed, AbstractCommand::CommandExecuteEnum, int32_t) {
                    // The event reports failures of all commands, so the sender is compared by
                    // address. A strong pointer here would keep the command alive as long as the
                    // subscription; an expired one gives null and matches nothing.
                    if (sent.lock().get() == &failed) ViewHelper::ShowCommonMask(false);
                });
        }
        // Comes after the subscription so that a refusal raised inside Execute itself is heard as
        // well.
        command->Execute();
    });
}

void EquipmentDetailPopupView::AfterBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (EquipmentDetailPopupView::*handler)()) {
        if (!button.Get()) return;
        // The button is stored with its token because both are needed to remove the listener again
        // when the view is disabled.
        _buttonTokens.emplace_back(button, Utility::AddButtonClickListener(button, [this, handler] { (this->*handler)(); }));
    };
    bind(RefiningButton, &EquipmentDetailPopupView::RefiningButtonClick);
    bind(EnhanceButton, &EquipmentDetailPopupView::EnhanceEvolveButtonClick);
    bind(EvolveButton, &EquipmentDetailPopupView::EnhanceEvolveButtonClick);
    bind(LockButton, &EquipmentDetailPopupView::LockButtonClick);
    bind(UnWieldButton, &EquipmentDetailPopupView::UnWieldButtonClick);
    bind(ReplaceButton, &EquipmentDetailPopupView::ReplaceButtonClick);
    bind(DecomposeButton, &EquipmentDetailPopupView::DecomposeButtonClick);
    _wearSubscription = ViewRespondListener::EquipmentWearEvent.Subscribe(
        [this](const std::string& id) { ModelView().SetId(id); });
    // Locking changes the data but not the id, so the model is told to announce a change in order
    // to get the view refreshed. The enhance event below does the same.
    _lockSubscription =
        ViewRespondListener::EquipmentLockEvent.Subscribe([this] { ModelView().ForceInvokeDataChangeEvent(); });
    // The piece no longer exists after a successful decompose, so the pop-up closes instead of
    // refreshing.
    _decomposeSubscription = ViewRespondListener::EquipmentDecomposeSuccess.Subscribe([this] { CloseMethod(); });
    _enchantSubscription = ViewRespondListener::EquipmentEnhanceSuccessEvent.Subscribe(
        [this] { ModelView().ForceInvokeDataChangeEvent(); });
}

void EquipmentDetailPopupView::AfterBaseOnDisable() {
    // Undoes what AfterBaseOnEnable set up. Without this and the clear below, enabling the view
    // again would bind each button twice and one press would run its handler two times.
    for (auto& [button, token] : _buttonTokens) Utility::RemoveButtonClickListener(button, token);
    _buttonTokens.clear();
    // The handlers of these four subscriptions capture this directly, so they must not outlast the
    // enabled state of the view.
    _wearSubscription.Reset();
    _lockSubscription.Reset();
    _decomposeSubscription.Reset();
    _enchantSubscription.Reset();
    ControlHeroDetailSliderEvent.Invoke(true);
}
