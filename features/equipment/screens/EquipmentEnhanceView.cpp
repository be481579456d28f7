/*
 * Runs the enhance and evolve cycle of one equipment piece, and the pop-up listing what a failed
 * attempt gave back. Refresh puts the screen in one of three states: enhance, evolve or neither. A
 * click notes the start time, blocks the controls and hands a command to Send; the outcome returns
 * through ViewRespondListener events, whose handlers start a routine that plays it and then forces
 * a data change. Auto enhance loops through the same path, with Refresh clicking for the player
 * while _isQuickLevelup is set. Listeners attached on enable are dropped on disable, because they
 * capture the view directly.
 */
#include "features/equipment/screens/EquipmentEnhanceView.h"

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "features/equipment/commands/EquipmentEnhanceCommand.h"
#include "features/equipment/commands/EquipmentEvolveCommand.h"
#include "features/equipment/screens/EnchantAttrUnlockedPopupView.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EquipmentEvolveRespond.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/UiCost.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// The piece id a screen of the enhance family is opened with: the id itself, or the text form of the parameter.
std::string EquipmentIdOf(const std::any& param) {
    // any_cast matches the exact stored type, so a string literal passed as const char* needs its
    // own test. A null pointer or any other type gives an empty id.
    if (const auto* id = std::any_cast<std::string>(&param)) return *id;
    if (const auto* id = std::any_cast<const char*>(&param)) return *id ? *id : "";
    return {};
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(shown);
}

}  // namespace

// Takes either parameter form. The plain id form also clears _grandFatherViewName, so a screen
// name from an earlier opening cannot make CloseMethod reopen the hero page.
void EquipmentEnhanceView::SetData(const std::any& param) {
    _confirmLevelUpSuccess = false;
    EquipmentModelView& model = ModelView();
    model.DontClearDataWhenClosed = true;
    if (std::shared_ptr<EquipmentEnhanceInfo> info = UiViewParam::ParamAs<EquipmentEnhanceInfo>(param)) {
        _grandFatherViewName = info->grandFatherView;
        model.SetId(info->id);
        return;
    }
    _grandFatherViewName.clear();
    const std::string id = EquipmentIdOf(param);
    // An empty id is logged but still set, so the model does not keep the piece of an earlier
    // opening.
    if (id.empty()) engine::Log::Error("EquipmentEnhanceView: opened without a piece id");
    model.SetId(id);
}

// Gives 0 when the piece or the setting table is absent, which callers show as 0%. The piece's
// CountervailRate goes into the lookup along with its level.
float EquipmentEnhanceView::SuccessChance() {
    const ::EquipmentData* piece = ModelView().MyselfEquipmentData.get();
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    if (!piece || !setting) return 0;
    return setting->GetEnhanceSuccessRateNum(piece->Level, piece->CountervailRate);
}

int32_t EquipmentEnhanceView::GuaranteePrice() {
    const ::EquipmentData* piece = ModelView().MyselfEquipmentData.get();
    return piece ? EquipmentEnhanceCommand::GetSuccessGemPrice(*piece) : 0;
}

bool EquipmentEnhanceView::SwitchOn() const {
    const FixedNativeBugToggle* toggle = LevelUpSuccessToggle.Get();
    return toggle && toggle->isOn();
}

void EquipmentEnhanceView::SetSwitch(bool on, bool notify) {
    if (FixedNativeBugToggle* toggle = LevelUpSuccessToggle.Get()) toggle->Set(on, notify);
}

// Stores the state the toggle really has, not the one asked for, and saves at once. Without
// settings nothing is kept.
void EquipmentEnhanceView::StoreSwitch() {
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!settings) return;
    settings->SetInt(MustSuccessKey, SwitchOn() ? 1 : 0);
    settings->Save();
}

// A missing cost or user counts as not payable, so the buttons that depend on it are disabled.
bool EquipmentEnhanceView::CostChecks(const std::shared_ptr<Cost>& cost) const {
    const std::shared_ptr<::UserData> user = UserDataUpdateManager::UserDataInstance;
    return cost && user && cost->Check(user.get(), nullptr) == CostCheckCode::Success;
}

void EquipmentEnhanceView::ShowChance(float chance) {
    // The colour is picked from the same whole number that is printed, so the two cannot disagree.
    const int32_t whole = base::ToInt32(chance);
    Utility::SetTextContent(
        EnhanceSuccessRateText,
        base::Format("<color={0}>{1}%</color>", {std::string(GdsEquipmentSetting::GetTipColor(whole)), whole}));
}

// Rebuilds the screen from the model and, while auto enhance runs, sends the next attempt. Until
// both the design and the piece are there it leaves everything as it is.
void EquipmentEnhanceView::Refresh() {
    EquipmentModelView& model = ModelView();
    const ::GdsEquipment* design = model.GdsEquipment;
    if (!design || !model.MyselfEquipmentData) return;
    if (::EquipmentInfoItem* info = EquipmentInfoItem.Get()) info->SetData(design->Id, model.Level(), false);
    const std::vector<EquipmentBaseAttrInfo> baseAttrs = model.EquipmentBaseAttrList();
    if (EquipmentAttrItemTemplate.Get())
        Utility::RefreshItemList<EquipmentAttrItem, EquipmentBaseAttrInfo>(
            _baseAttrItems, &baseAttrs, EquipmentAttrItemTemplate.Get(), &EquipmentAttrItem::ProgressItem,
            BaseAttrContent.Get());
    if (EquipmentAttrItem* power = PowerAttrItem.Get()) power->SetPowerData(model.Power(), model.NextPower());
    Utility::SetTextContent(LevelText, model.Level());
    Utility::SetTextContent(MaxLevelText, design->BreakThroughLevelCondition(model.EvolveNumber()));

    // Kept in a field because ShowUseItemNum also runs outside Refresh and needs it to show 100%
    // for an evolve.
    _canEvolve = model.CanEvolve();
    const bool enhance = model.CanEnhance();
    float chance = SuccessChance();
    ::UiCost* costView = UiCost.Get();
    // Enhancing is tested first, so a piece for which both checks hold is shown as enhanceable.
    if (enhance) {
        const std::shared_ptr<Cost> cost = model.GetEnhanceCost();
        const bool payable = CostChecks(cost);
        Utility::SetTextContent(TipText, I18N::GetString("ui_enhance_tip"));
        Show(EnhanceButton, true);
        Utility::SetInteractable(EnhanceButton, payable);
        Show(EvolveButton, false);
        Show(LevelUpQuickButton, true);
        Utility::SetInteractable(LevelUpQuickButton, payable);
        // Auto enhance may start or go on only while the next attempt can be paid; the test near
        // the end of Refresh reads this.
        _canStartQuickLevel = payable;
        Utility::SetActive(MaxLevelTip, false);
        if (costView && cost) costView->Init(cost, false);
    } else if (_canEvolve) {
        const std::shared_ptr<Cost> cost = model.GetEvolveCost();
        Utility::SetTextContent(TipText, I18N::GetString("ui_evolve_tip"));
        Show(EnhanceButton, false);
        Show(EvolveButton, true);
        Utility::SetInteractable(EvolveButton, CostChecks(cost));
        Show(LevelUpQuickButton, false);
        Utility::SetInteractable(LevelUpQuickButton, false);
        _canStartQuickLevel = false;
        Utility::SetActive(MaxLevelTip, false);
        // A null cost clears the display here, otherwise the enhance cost from the previous state
        // would stay visible.
        if (costView) {
            if (cost)
                costView->Init(cost, false);
            else
                costView->ClearAll();
        }
        // An evolve has no chance of failure to show: 100 hides ContentSuccess and sets
        // _isGetSuccessRate below.
        chance = 100;
    } else {
        Utility::SetTextContent(TipText, std::string_view{});
        Show(EnhanceButton, false);
        Show(EvolveButton, false);
        Show(LevelUpQuickButton, false);
        Utility::SetActive(MaxLevelTip, true);
        if (costView) costView->ClearAll();
    }

    ShowChance(SwitchOn() ? 100.0f : chance);
    // Uses the piece's own chance, not the displayed one. With a chance of 60 and the switch on,
    // the text reads 100%, but ContentSuccess stays active and _isGetSuccessRate stays false, so
    // the attempt still asks for the guarantee.
    Utility::SetActive(ContentSuccess, chance < 100);
    _isGetSuccessRate = chance >= 100;

    // The automatic attempt comes after _isGetSuccessRate is set, because EnhanceButtonClick reads
    // it.
    if (enhance && _canStartQuickLevel && _isQuickLevelup) {
        CloseReturnPop.Invoke();
        EnhanceButtonClick();
        // The flag is tested again because a command refused inside Execute runs Refused, which
        // clears it. If it still stands, the early return matters: EnhanceButtonClick has set
        // _canStartQuickLevel to false, and the code below would disable the button the player
        // needs to cancel.
        if (_isQuickLevelup) {
            Utility::SetTextContent(LevelupQuickText, I18N::GetString("ui_cancel"));
            ShowUseItemNum();
            return;
        }
    } else {
        // Auto enhance ends here when the cost is not payable or the piece has left the enhance
        // state; when it was already off, nothing changes.
        _isQuickLevelup = false;
    }
    Utility::SetInteractable(LevelUpQuickButton, _canStartQuickLevel);
    Utility::SetTextContent(LevelupQuickText, I18N::GetString(_isQuickLevelup ? "ui_cancel" : "title_auto_enhance"));
    ShowUseItemNum();
}

// Refreshes the chance and the gem price together, since flipping the guarantee switch changes the
// chance without a full Refresh.
void EquipmentEnhanceView::ShowUseItemNum() {
    if (!ModelView().GdsEquipment) return;
    ShowChance(_canEvolve || SwitchOn() ? 100.0f : SuccessChance());
    const int32_t price = GuaranteePrice();
    const std::shared_ptr<::UserData> user = UserDataUpdateManager::UserDataInstance;
    // Having exactly the price is enough: at a price of 30, 30 gems show the normal colour and 29
    // show red. Without a user the price counts as out of reach.
    const bool short_ = !user || user->GetGem() < price;
    Utility::SetTextContent(
        UseItemNum, base::Format("<color={0}>{1}</color>", {std::string(short_ ? "#FF0000" : "#783F32"), price}));
}

// Redraws just the cost, for the local enhance event. When neither action applies, the cost
// already shown is left alone.
void EquipmentEnhanceView::ChangeUseItemShow() {
    EquipmentModelView& model = ModelView();
    ::UiCost* costView = UiCost.Get();
    if (!costView) return;
    std::shared_ptr<Cost> cost;
    if (model.CanEnhance())
        cost = model.GetEnhanceCost();
    else if (model.CanEvolve())
        cost = model.GetEvolveCost();
    if (cost) costView->Init(cost, false);
}

void EquipmentEnhanceView::SetButtonsEnabled(bool enabled) {
    Utility::SetInteractable(EvolveButton, enabled);
    Utility::SetInteractable(EnhanceButton, enabled);
    Utility::SetInteractable(ToRefiningButton, enabled);
    Utility::SetInteractable(CloseButton, enabled);
    // During auto enhance the button serves as the cancel button, so it must keep working while
    // the rest is blocked.
    if (!_isQuickLevelup) Utility::SetInteractable(LevelUpQuickButton, enabled);
    SetCanBeClosedByEscapeBtn(enabled);
}

void EquipmentEnhanceView::FireTrigger(int32_t triggerId, const char* trigger) {
    if (engine::Animator* animator = CircleAnimator.Get()) animator->SetTrigger(triggerId, trigger);
}

// Passes the command on and listens for its refusal. Assigning _failSubscription replaces the
// previous listener, so one command is watched at a time; the result handlers reset it once an
// answer is in.
void EquipmentEnhanceView::Send(const std::shared_ptr<AbstractCommand>& command) {
    // The fail event reports other commands too, so the handler compares identities. The weak
    // pointer does not prolong the command's life, and once the command is gone it yields null,
    // which cannot match a later command placed at the same address.
    const std::weak_ptr<AbstractCommand> sent = command;
    const engine::Ref<EquipmentEnhanceView> self(this);
    // No result ever arrives for a refused command: without this the screen would stay blocked.
    _failSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
        [self, sent](AbstractCommand& failed, AbstractCommand::CommandExecuteEnum, int32_t) {
            if (sent.lock().get() != &failed) return;
            if (EquipmentEnhanceView* view = self.Get()) view->Refused();
        });
    // Executed after subscribing, so that a refusal raised inside Execute is heard as well.
    command->Execute();
}

// The flag has to be cleared first: SetButtonsEnabled then includes the auto button, and the
// forced data change cannot start another automatic attempt.
void EquipmentEnhanceView::Refused() {
    _isQuickLevelup = false;
    SetButtonsEnabled(true);
    StartupHooks::StopSplitPlaylist();
    ModelView().ForceInvokeDataChangeEvent();
}

// Starts one attempt, by hand or from auto enhance. The gem check comes before the animation,
// sound and blocking, so a player short of gems gets the notice with no attempt under way.
void EquipmentEnhanceView::EnhanceButtonClick() {
    EquipmentModelView& model = ModelView();
    // Cleared for the length of the attempt, so that cancelling auto enhance meanwhile disables
    // its button until Refresh decides again.
    _canStartQuickLevel = false;
    const int32_t price = GuaranteePrice();
    // Gems are not spent on a chance that is already 100.
    const bool guarantee = SwitchOn() && !_isGetSuccessRate;
    const std::shared_ptr<::UserData> user = model.UserData();
    if (guarantee && (!user || user->GetGem() < price)) {
        // Asks for the missing part only: at a price of 50 with 20 gems held it passes 30.
        ViewHelper::ShowGemNotEnoughResourceView(price - (user ? user->GetGem() : 0), nullptr);
        return;
    }
    _startTime = UserDataUpdateManager::Time;
    FireTrigger(StartTriggerId, StartTrigger);
    FireTrigger(LoopTriggerId, LoopTrigger);
    // Must come before Send: a command refused at once re-enables the controls through Refused,
    // and blocking afterwards would undo that.
    SetButtonsEnabled(false);
    StartupHooks::PlaySplitSound(WaitPlaylist);
    Send(std::make_shared<EquipmentEnhanceCommand>(model.Time(), user, model.Id(), guarantee));
}

// Follows the same steps as an enhance but has no guarantee and starts no wait playlist, which is
// why EquipmentEvolveSuccess has none to stop.
void EquipmentEnhanceView::EvolveButtonClick() {
    EquipmentModelView& model = ModelView();
    _startTime = UserDataUpdateManager::Time;
    FireTrigger(StartTriggerId, StartTrigger);
    FireTrigger(LoopTriggerId, LoopTrigger);
    SetButtonsEnabled(false);
    Send(std::make_shared<EquipmentEvolveCommand>(model.Time(), model.UserData(), model.Id()));
}

// Starts or cancels auto enhance. A cancel does not recall the attempt already sent; it keeps the
// next Refresh from sending another.
void EquipmentEnhanceView::QuickLevelUp() {
    const bool wasOn = _isQuickLevelup;
    // Flipped before EnhanceButtonClick, whose SetButtonsEnabled(false) would otherwise disable
    // the cancel button too.
    _isQuickLevelup = !wasOn;
    Utility::SetTextContent(LevelupQuickText, I18N::GetString(wasOn ? "title_auto_enhance" : "ui_cancel"));
    if (_isQuickLevelup) {
        // Auto enhance runs without the guarantee, so its attempts do not spend gems on it.
        SetSwitch(false, true);
        EnhanceButtonClick();
    } else if (!_canStartQuickLevel) {
        Utility::SetInteractable(LevelUpQuickButton, false);
    }
}

// Handles a change of the guarantee switch. Turning it on is taken back at once and a dialogue
// asks first; the confirmed answer comes in through ConfirmToggleIsOn, which sets
// _confirmLevelUpSuccess so that the second change passes. While auto enhance runs, turning it on
// is simply reverted.
void EquipmentEnhanceView::LevelUpToggle(bool isOn) {
    if (_isQuickLevelup && isOn) SetSwitch(false, true);
    StoreSwitch();
    if (SwitchOn() && !_confirmLevelUpSuccess) {
        SetSwitch(false, true);
        // The dialogue may outlast the screen, so its answers hold a reference that is looked up
        // when they run.
        const engine::Ref<EquipmentEnhanceView> self(this);
        auto answer = [self](bool confirm) {
            return [self, confirm] {
                if (EquipmentEnhanceView* view = self.Get()) view->ConfirmToggleIsOn(confirm);
            };
        };
        ViewHelper::ShowCommonDialogue(
            I18N::GetString("common_dialogue_title"), I18N::GetString("ui_enhance_gem_guaranteed_confirm"),
            I18N::GetString("ui_cancel"), I18N::GetString("ui_confirm"), false, answer(false), answer(true));
    }
    // The confirmation is good for one change: switching off and on again asks anew.
    _confirmLevelUpSuccess = false;
    ShowUseItemNum();
}

void EquipmentEnhanceView::ConfirmToggleIsOn(bool isConfirm) {
    // Set before the switch, because the change it causes runs LevelUpToggle, which would
    // otherwise open the dialogue again.
    _confirmLevelUpSuccess = isConfirm;
    SetSwitch(isConfirm, true);
    StoreSwitch();
    ShowUseItemNum();
}

engine::Routine EquipmentEnhanceView::DestroyLater(engine::NodeRef node) {
    co_await engine::WaitForSeconds(1.0);
    // Looked up after the wait, since the copy may already have gone with its parent.
    if (engine::Node* copy = node.Get()) GetEngine()->Destroy(copy);
}

// Plays one enhance result, then forces the data change that moves the screen, and auto enhance,
// onward. The result is held by value so that it lives across the waits.
engine::Routine EquipmentEnhanceView::ShowResult(std::shared_ptr<EnhanceCommandReturn> result) {
    // Gives the start animation time when the answer is quick: for a start at 100, a result at 101
    // waits one more second and one at 102 does not.
    if (UserDataUpdateManager::Time - _startTime <= 1) co_await engine::WaitForSeconds(1.0);
    engine::NodeRef tip;
    if (result->IsSuccess) {
        FireTrigger(SuccessTriggerId, SuccessTrigger);
        co_await engine::WaitForSeconds(0.65);
        if (engine::ParticleSystem* burst = FinishAnimation.Get()) burst->Play();
        StartupHooks::PlayBaseSound(EnhanceSoundId);
        co_await engine::WaitForSeconds(0.4);
        // IsSurprised has two uses: on success it selects the extra tip, on failure it opens the
        // pop-up with the returned materials.
        tip = result->IsSurprised ? EnhanceExtraTip : EnhanceSuccessTip;
    } else {
        tip = EnhanceFailTip;
        co_await engine::WaitForSeconds(0.5);
        FireTrigger(FailTriggerId, FailTrigger);
        co_await engine::WaitForSeconds(1.0);
        if (result->IsSurprised)
            if (UiManager* manager = UiManager::Instance())
                manager->ShowUi(EquipmentEnhanceFailedReturnPopup::Name, std::shared_ptr<Yield>(result->YieldResult));
    }
    if (engine::Node* source = tip.Get(); source && TipContent.Get()) {
        // A copy is shown rather than the source node, so each result gets its own tip and the
        // template stays for the next one. DestroyLater removes the copy after a second.
        engine::Node* copy = GetEngine()->Instantiate(*source, TipContent.Get(), source->Name());
        Utility::SetParentAndInitialize(*copy, TipContent.Get(), {0, 0, 0});
        copy->SetActive(true);
        StartRoutine(DestroyLater(engine::NodeRef(copy)));
    }
    ModelView().ForceInvokeDataChangeEvent();
    Utility::SetInteractable(EvolveButton, true);
    Utility::SetInteractable(EnhanceButton, true);
    Utility::SetInteractable(ToRefiningButton, true);
    Utility::SetInteractable(CloseButton, true);
    SetCanBeClosedByEscapeBtn(true);
    // The guide handler is called after either enhance outcome, but not after an evolve.
    if (_tutorialEventHandler) _tutorialEventHandler();
    StartupHooks::StopSplitPlaylist();
}

// Plays a successful evolve and opens the pop-up with the enchant lines from the response.
engine::Routine EquipmentEnhanceView::EquipmentEvolveSuccess(std::shared_ptr<EquipmentEvolveRespond> respond) {
    if (UserDataUpdateManager::Time - _startTime <= 1) co_await engine::WaitForSeconds(1.0);
    FireTrigger(SuccessTriggerId, SuccessTrigger);
    co_await engine::WaitForSeconds(0.65);
    StartupHooks::PlayBaseSound(EvolveSoundId);
    if (engine::ParticleSystem* burst = FinishAnimation.Get()) burst->Play();
    EquipmentModelView& model = ModelView();
    int32_t unlockLevel = 0;
    if (const ::GdsEquipment* design = model.GdsEquipment) {
        const auto& steps = design->BreakThroughs;
        const int64_t step = respond->EvolveNumber;
        // EvolveNumber is used directly as an index into BreakThroughs. With 5 steps, 2 reads the
        // third one, while 5, a negative number or a null step leaves the unlock level at 0.
        if (step >= 0 && step < static_cast<int64_t>(steps.size()) && steps[static_cast<size_t>(step)])
            unlockLevel = steps[static_cast<size_t>(step)]->LevelCondition;
    }
    auto param = std::make_shared<EnchantAttrUnlockedIps>();
    param->EquipmentId = model.Id();
    for (const auto& [slot, line] : respond->Enchants) {
        RefiningEntryAttrData entry;
        entry.EntryIndex = slot;
        // Every line in the response gets the same unlock level, that of the step just looked up.
        entry.UnLockLevel = unlockLevel;
        entry.EquipmentBuffId = line.TypeId;
        entry.Percentage = line.Percentage;
        entry.IsApply = true;
        param->RefiningEntryAttrInfos.push_back(std::move(entry));
    }
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EnchantAttrUnlockedPopupView::Name, std::shared_ptr<UiViewParam>(std::move(param)));
    model.ForceInvokeDataChangeEvent();
    SetButtonsEnabled(true);
}

void EquipmentEnhanceView::ToRefiningButtonClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("EquipmentRefiningView", ModelView().Id(), true, true);
}

void EquipmentEnhanceView::CloseMethod() {
    // A wearer whose detail page is not shown (a hero of type "2") leaves only the plain close.
    if (_grandFatherViewName == "HeroDetailPage")
        ViewHelper::OpenHeroDetailPage(std::nullopt, ModelView().HeroId(), std::string());
    AbstractUiViewBase<EquipmentModelView>::CloseMethod();
}

// Resets what an earlier showing may have left behind, such as controls blocked by an unfinished
// attempt, and then attaches the listeners.
void EquipmentEnhanceView::AfterBaseOnEnable() {
    _isQuickLevelup = false;
    for (const engine::Ref<engine::Button>* button :
         {&EvolveButton, &EnhanceButton, &ToRefiningButton, &LevelUpQuickButton, &CloseButton})
        Utility::SetInteractable(*button, true);
    SetCanBeClosedByEscapeBtn(true);
    _canStartQuickLevel = true;
    _canEvolve = false;
    auto bind = [this](const engine::Ref<engine::Button>& button, void (EquipmentEnhanceView::*handler)()) {
        if (!button.Get()) return;
        // The button is stored with its token because AfterBaseOnDisable needs both to remove the
        // listener.
        _buttonTokens.emplace_back(button,
                                   Utility::AddButtonClickListener(button, [this, handler] { (this->*handler)(); }));
    };
    bind(EnhanceButton, &EquipmentEnhanceView::EnhanceButtonClick);
    bind(EvolveButton, &EquipmentEnhanceView::EvolveButtonClick);
    bind(ToRefiningButton, &EquipmentEnhanceView::ToRefiningButtonClick);
    bind(LevelUpQuickButton, &EquipmentEnhanceView::QuickLevelUp);
    _enhanceSubscription =
        ViewRespondListener::EquipmentEnhanceEvent.Subscribe([this](const std::shared_ptr<EnhanceCommandReturn>& r) {
            // An answer has arrived, so the refusal listener set by Send is no longer needed.
            _failSubscription.Reset();
            if (r) StartRoutine(ShowResult(r));
        });
    _evolveSubscription =
        ViewRespondListener::EquipmentEvolveEvent.Subscribe([this](const std::shared_ptr<EquipmentEvolveRespond>& r) {
            _failSubscription.Reset();
            if (r) StartRoutine(EquipmentEvolveSuccess(r));
        });
    _localSubscription = ViewRespondListener::EquipmentEnhanceLocalEvent.Subscribe([this] { ChangeUseItemShow(); });
    if (FixedNativeBugToggle* toggle = LevelUpSuccessToggle.Get()) {
        _toggleToken = toggle->onValueChanged.AddListener([this](bool isOn) { LevelUpToggle(isOn); });
        const engine::Settings* settings = engine::Engine::CurrentSettings();
        // Only a stored 1 turns the switch on; a missing key or missing settings leave it off.
        toggle->set_isOn(settings && settings->GetInt(MustSuccessKey, 0) == 1);
    }
}

void EquipmentEnhanceView::AfterBaseOnDisable() {
    for (auto& [button, token] : _buttonTokens) Utility::RemoveButtonClickListener(button, token);
    _buttonTokens.clear();
    _enhanceSubscription.Reset();
    _evolveSubscription.Reset();
    _localSubscription.Reset();
    _failSubscription.Reset();
    if (FixedNativeBugToggle* toggle = LevelUpSuccessToggle.Get()) toggle->onValueChanged.RemoveListener(_toggleToken);
    _toggleToken = 0;
}

// Accepts both pointer types separately, because any_cast does not find a shared_ptr to a derived
// type when asked for the base. Anything else leaves the pop-up's data untouched.
void EquipmentEnhanceFailedReturnPopup::SetData(const std::any& param) {
    std::shared_ptr<Yield> yield;
    if (const auto* plain = std::any_cast<std::shared_ptr<Yield>>(&param)) yield = *plain;
    if (const auto* result = std::any_cast<std::shared_ptr<YieldResult>>(&param)) yield = *result;
    if (!yield) return;
    // Shown at once and merged: no reveal runs, so the close button shows from the start.
    CommonReceivePopupView::SetData(PairParam{yield, false});
    ChangeSkip(false);
}

void EquipmentEnhanceFailedReturnPopup::BeforeBaseOnEnable() {
    CommonReceivePopupView::BeforeBaseOnEnable();
    // Refresh raises this event just before an automatic attempt, so the pop-up does not cover the
    // next result.
    _closeSubscription = EquipmentEnhanceView::CloseReturnPop.Subscribe([this] { CloseMethod(); });
}

void EquipmentEnhanceFailedReturnPopup::BeforeBaseOnDisable() {
    // Dropped before the base shuts down, so a later automatic attempt cannot call CloseMethod on
    // a pop-up that is no longer enabled.
    _closeSubscription.Reset();
    CommonReceivePopupView::BeforeBaseOnDisable();
}
