/*
 * Keeps one city building's floating widgets, look and input in step with its model. Refresh
 * decides which widgets exist; camera events only place them again. Static events reach every
 * enabled view, so handlers compare the clickable or id with their own before acting. A long press
 * stores the building's id in static state and then broadcasts, and each view chooses its look
 * from that id. A collect starts in CollectButtonClickProcess, and its local success comes back
 * through CommandExecuteEvent and _collectButtonClickEvent to refresh the button and play the fly
 * effect. Subscriptions last from OnEnable to OnDisable.
 */
#include "features/buildings/city/BuildingView.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/Exceptions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingCollectButtonView.h"
#include "features/buildings/city/BuildingPopupUiView.h"
#include "features/buildings/city/BuildingUpgradeLevelView.h"
#include "features/buildings/city/BuildingWorkProgressView.h"
#include "features/buildings/city/CityCamera.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/commands/ExchangeBuildingCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/events/GdsQuestionTower.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BuildingCollectData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/CollectFlyAnimationManager.h"

namespace {

using B = ::BuildingEnum;

// Erases the subscription's type so that events with different signatures share one vector. A
// shared_ptr<void> made this way still runs the destructor of Sub when subscriptions_ is cleared.
template <class Sub>
std::shared_ptr<void> KeepSubscription(Sub subscription) {
    return std::make_shared<Sub>(std::move(subscription));
}

bool IsPlainOrRuin(B kind) { return kind == B::Plain || kind == B::Ruin; }

// A building without a settings record counts as movable.
bool IsFixed(const BuildingModelView& model) { return model.GdsBuilding && model.GdsBuilding->FixedPos == 1; }

// The whole text must be a number that fits 32 bits: "12" gives 12, while "", "12a", " 12" and
// "3000000000" give nothing.
std::optional<int32_t> ParseId(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::unordered_map<std::string, engine::Ref<BuildingView>>& BuildingView::BuildingViewDictionary() {
    static std::unordered_map<std::string, engine::Ref<BuildingView>> registry;
    return registry;
}

BuildingWorkProgressView* BuildingView::WorkProgressView() const { return _buildingWorkProgressView.Get(); }

BuildingCollectButtonView* BuildingView::CollectButtonView() const { return _buildingCollectButtonView.Get(); }

// Clears the static events, flags and registry declared by this class. Events owned by other
// classes, such as Clickable::ClickEvent, keep their handlers.
void BuildingView::ResetStaticFields() {
    ClickEvent.Clear();
    SelectEvent.Clear();
    IntoMovingBuildingEvent.Clear();
    _collectButtonClickEvent.Clear();
    MovingModeSelectBuildingPos.reset();
    _selectedOrWillSelectedChanged = false;
    BuildingViewDictionary().clear();
}

// ---- Life cycle ------------------------------------------------------------------------------------------------

void BuildingView::OnCreate() {
    ViewBase::OnCreate();
    _userData = UserDataUpdateManager::UserDataInstance;
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(
        std::span<const UserDataChangeTypeEnum>(UserDataCommandTypeEnums.data(), UserDataCommandTypeEnums.size()));
    // Remembers the materials by renderer index before any look is applied. An empty renderer
    // still takes a place: for A, none, C the list holds three entries, so index 2 restores C.
    _defaultRendererMaterialDictionary.clear();
    for (const auto& renderer : RendererArray)
        _defaultRendererMaterialDictionary.push_back(renderer ? renderer->SharedMaterial() : nullptr);
    // The label's whole node is kept because Refresh shows it by level, while selection hides only
    // the DescriptionNode inside the label.
    if (::BuildingUpgradeLevelView* label = BuildingUpgradeLevelView.Get()) _buildingLevel = label->GetNode();
}

// Each handle has two owners: PreloadResourceUnits, and the named member from which Spawn later
// takes its template.
void BuildingView::PreparePreLoadResources() {
    auto make = [this](const char* address) {
        auto handle = std::make_shared<ResourceUnit<engine::Template>>(address, this,
                                                                       AssetBundleManager::UnloadEnum::WithDelegator);
        PreloadResourceUnits.push_back(handle);
        return handle;
    };
    _collectBtnResource = make(CollectButtonTemplate);
    _workProgressResource = make(WorkProgressTemplate);
    _buildingPopResource = make(PopUpTemplate);
    _questionTowerBubbleBtnResource = make(QuestionTowerBubbleTemplate);
}

// The named members are owners too, so they must let go here or the resource units would stay
// alive. Afterwards Spawn returns null until the handles are prepared again.
void BuildingView::ClearPreloadResources() {
    ViewBase::ClearPreloadResources();
    _collectBtnResource = _workProgressResource = _buildingPopResource = _questionTowerBubbleBtnResource = nullptr;
}

void BuildingView::OnEnable() {
    ViewBase::OnEnable();
    // Every handler that captures this relies on OnDisable clearing subscriptions_; a new
    // subscription belongs in the same vector.
    subscriptions_.push_back(KeepSubscription(_collectButtonClickEvent.Subscribe(
        [this](const std::string& pos, int32_t code) { ProcessCollectButtonClickEvent(pos, code); })));
    subscriptions_.push_back(
        KeepSubscription(::Clickable::ClickEvent.Subscribe([this](::Clickable* clicked) { OnClickEvent(clicked); })));
    subscriptions_.push_back(KeepSubscription(
        engine::TouchInputController::CameraPositionOrSizeChanged.Subscribe([this] { ReplaceWidgets(); })));
    subscriptions_.push_back(KeepSubscription(CityCamera::CameraMoveEvent.Subscribe([this] { ReplaceWidgets(); })));
    // Every enabled view sets the same static flag, which does no harm because setting it twice
    // changes nothing.
    subscriptions_.push_back(KeepSubscription(
        BuildingModelView::SelectedOrWillSelectedChanged.Subscribe([] { _selectedOrWillSelectedChanged = true; })));
    subscriptions_.push_back(KeepSubscription(AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            CommandExecuteEvent(command, kind, info);
        })));
    subscriptions_.push_back(KeepSubscription(
        ::Clickable::LongPressEvent.Subscribe([this](::Clickable* pressed) { OnLongPressEvent(pressed); })));
    subscriptions_.push_back(KeepSubscription(
        IntoMovingBuildingEvent.Subscribe([this](const std::string& pos) { IntoMovingBuildingMode(pos); })));
    subscriptions_.push_back(
        KeepSubscription(MovingBuildingView::CancelMovingBuilding.Subscribe([this] { CancelMovingBuilding(); })));
    // Registration waits for the next Refresh, which reads the id from the model.
    _firstRefreshAfterEnable = true;
}

void BuildingView::OnUpdate() {
    // A working building refreshes once per server-clock tick.
    if (ModelView().Time() != UserDataUpdateManager::Time) ModelView().SetTime(UserDataUpdateManager::Time);
}

void BuildingView::OnDisable() {
    ViewBase::OnDisable();
    // Runs without fades, so no follow routine is started on a view that is being disabled.
    DespawnAll();
    subscriptions_.clear();
    // A material still loading must not land on a pooled view.
    ++materialRequest_;
}

// Each typed reference is cleared together with its node slot. RefreshCollectButton tests the
// typed reference before it spawns, so a stale one would make it reuse a button already given
// back.
void BuildingView::DespawnAll() {
    Despawn(_popupUiRectTransform, false, 0, 0, PopupTransform);
    PopupUiView = nullptr;
    Despawn(_buildingWorkProgressRectTransform, false, 0, 0, UpgradeProgressTransform);
    _buildingWorkProgressView = nullptr;
    Despawn(_buildingCollectButtonRectTransform, false, 0, 0, CollectButtonTransform);
    _buildingCollectButtonView = nullptr;
    Despawn(_questionTowerBubble, false, 0, 0, CollectButtonTransform);
}

// ---- Operations ------------------------------------------------------------------------------------------------

void BuildingView::SetData(const std::string& id) {
    ModelView().SetData(id, UserDataUpdateManager::Time);
    if (::BuildingUpgradeLevelView* label = BuildingUpgradeLevelView.Get()) label->SetData(id);
}

// Only selects through the model and tells the listeners. LookedAt differs: it clears the earlier
// selection first and raises ClickEvent, which also brings the camera over.
void BuildingView::Select() {
    ModelView().Select();
    SelectEvent.Invoke(ModelView().Id());
}

void BuildingView::LookedAt() {
    BuildingModelView::UnSelectAll();
    ModelView().Select();
    ClickEvent.Invoke(this, true);
}

void BuildingView::Click(bool selectWhenMoveFinish) {
    BuildingModelView& model = ModelView();
    // The old selection is cleared and the sound played before the checks below, so both happen
    // even when the tap then ends early.
    BuildingModelView::UnSelectAll();
    const bool upgrading = model.BuildingData && model.BuildingData->BuildingState() == GdsEnumBuildingState::Upgrading;
    StartupHooks::PlayBaseSound(upgrading ? "Building" : "NormalButtonClick");
    // The camera is still moving towards a building.
    if (BuildingModelView::WillSelectedPosition()) return;
    const B kind = model.BuildingEnum();
    // A plain or a ruin is never marked as about to be selected and does not raise ClickEvent;
    // listeners learn of the tap from SelectEvent.
    if (IsPlainOrRuin(kind)) {
        SelectEvent.Invoke(model.Id());
        return;
    }
    if (selectWhenMoveFinish) model.WillSelect();
    // The tower's screen is an extra: ClickEvent follows even when the stronghold's level is too
    // low and only a tip appears.
    if (kind == B::AdsTower) TryShowQuestionTowerMainView("1");
    ClickEvent.Invoke(this, selectWhenMoveFinish);
}

void BuildingView::OnClickEvent(::Clickable* clickable) {
    BuildingModelView& model = ModelView();
    if (!model.BuildingData) return;
    const B kind = model.BuildingEnum();
    if (kind == B::AdsTower && !(_userData && _userData->QuestionTowerAdsOpen())) return;
    const bool own = clickable && clickable == Clickable.Get();
    // Under forced guiding only the clickable the tutorial currently points at gets through, and
    // the pointer-over-UI test is skipped. Otherwise a tap counts only when it is on this building
    // and not on the UI above it.
    if (TutorialManager::ForcedGuiding()) {
        if (!own || TutorialManager::CurClickable.Get() != clickable) return;
    } else if (!::Clickable::NotPointerOverUi() || !own) {
        return;
    }
    if (!IsInMovingMode()) {
        Click(true);
        return;
    }
    // In moving mode the tapped building is the exchange partner. The building being moved cannot
    // be its own partner, and the three kinds named here are refused as well.
    if (model.Id() == *MovingModeSelectBuildingPos || kind == B::Stronghold || kind == B::WatchTower ||
        kind == B::AdsTower)
        return;
    StartupHooks::PlayBaseSound("CostButtonClick");
    // A copy, so that the command's argument does not refer into the static optional, which other
    // code can reset.
    const std::string moving = *MovingModeSelectBuildingPos;
    std::make_shared<ExchangeBuildingCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                              moving, model.Id())
        ->Execute();
    // The moving screen is closed whatever came of the exchange, since the result of Execute is
    // not read.
    if (UiManager* manager = UiManager::Instance()) manager->CloseUi(MovingBuildingView::Name);
}

void BuildingView::OnLongPressEvent(::Clickable* clickable) {
    if (!clickable || clickable != Clickable.Get() || IsInMovingMode()) return;
    BuildingModelView& model = ModelView();
    if (!model.BuildingData || IsFixed(model)) return;
    UiManager* manager = UiManager::Instance();
    // A view open on the normal or the pop-up layer blocks the long press; a missing manager does
    // not.
    if (manager && (manager->NormalLayerViewCount() != 0 || manager->PopupLayerViewCount() != 0)) return;
    // Must be set before the event is raised: IntoMovingBuildingMode ignores its argument and
    // compares each view's id with this value. It also makes IsInMovingMode true, which stops
    // Refresh from overwriting the marks.
    MovingModeSelectBuildingPos = model.Id();
    ViewHelper::ShowMovingBuildingView();
    IntoMovingBuildingEvent.Invoke(model.Id());
}

void BuildingView::IntoMovingBuildingMode(const std::string&) {
    BuildingModelView& model = ModelView();
    // The button is hidden, not despawned, so CancelMovingBuilding can simply show it again.
    if (engine::Node* button = _buildingCollectButtonRectTransform.Get()) button->SetActive(false);
    if (PopupUiView) {
        BuildingModelView::UnSelectAll();
        Despawn(_popupUiRectTransform, false, 0, 0, PopupTransform);
        PopupUiView = nullptr;
    }
    // Fixed buildings get no mark, but a fixed plain or ruin goes on and may still blink as a
    // destination.
    if (IsFixed(model) && !IsPlainOrRuin(model.BuildingEnum())) return;
    if (MovingModeSelectBuildingPos && model.Id() == *MovingModeSelectBuildingPos) {
        SetLook(Look::HighLight);
        return;
    }
    if (!_userData) return;
    std::vector<std::vector<int32_t>> unlocked;
    const int32_t area = BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(*_userData, unlocked);
    const GdsSetting* setting = GdsManager::GdsSetting();
    // The index is checked against the table before use: with three areas listed, 2 passes, while
    // 3 or a negative index leaves the view unmarked.
    if (!setting || !setting->Building || area < 0 ||
        static_cast<size_t>(area) >= setting->Building->AreaToTiles.size())
        return;
    const std::vector<int32_t>& tiles = setting->Building->AreaToTiles[static_cast<size_t>(area)];
    // Tiles are listed as numbers and ids are text, so id "7" blinks when 7 is among the tiles of
    // the area. An id that is not a number gets no mark.
    const std::optional<int32_t> number = ParseId(model.Id());
    if (number && std::find(tiles.begin(), tiles.end(), *number) != tiles.end()) SetLook(Look::Blink);
}

// Restores only this view's button and look. MovingModeSelectBuildingPos is left as it is, and
// until it is reset Refresh does not touch the look.
void BuildingView::CancelMovingBuilding() {
    if (engine::Node* button = _buildingCollectButtonRectTransform.Get()) button->SetActive(true);
    SetLook(Look::Default);
}

void BuildingView::CommandExecuteEvent(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                       const CommandChangeInfo& info) {
    // Reacts to the local check and not to later stages, so the effect starts at once. Other
    // commands and other kinds of success end here.
    if (kind != AbstractCommand::CommandExecuteEnum::LocalCheckSuccess ||
        command.Name().value_or("") != BuildingCollectCommand::Command)
        return;
    const std::shared_ptr<BuildingCollectData> collect = info.As<BuildingCollectData>();
    if (!collect || collect->BuildingId != ModelView().Id()) return;
    const B building = BuildingEnum();
    // Other kinds, the training camp among them, get no instant effect; their button changes with
    // an ordinary refresh.
    if (building != B::WatchTower && building != B::Farm && building != B::Mine) return;
    _collectButtonClickEvent.Invoke(ModelView().Id(), 0);
}

void BuildingView::ProcessCollectButtonClickEvent(const std::string& pos, int32_t code) {
    if (code != 0 || pos != ModelView().Id()) return;
    // The forced refresh makes sure a button is there even if the model says nothing is left to
    // collect. The next ordinary refresh then has a button on which to show the number and which
    // it can fade out.
    RefreshCollectButton(true);
    PlayCollectFlyEffect();
    ReplaceWidgets();
}

void BuildingView::PlayCollectFlyEffect() {
    const B kind = BuildingEnum();
    const int32_t number = static_cast<int32_t>(kind);
    // The range is tested before the filter below, so a number outside -1 to 12 throws, while a
    // kind within it that is neither farm nor mine returns quietly.
    if (number < -1 || number > 12)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "buildingEnum");
    if (kind != B::Farm && kind != B::Mine) return;
    CollectFlyAnimationManager::CollectResourceInCity(
        CollectButtonTransform.Get(), kind == B::Farm ? PlayerResourceEnum::Food : PlayerResourceEnum::Iron, this);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ResCollectOver);
}

// ---- The question tower ----------------------------------------------------------------------------------------

void BuildingView::TryShowQuestionTowerMainView(const std::string& code) {
    if (!CheckQuestionTowerMainView(true)) return;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("QuestionTowerMainView");
    StartupHooks::CustomEventDataLog("question_tower", code);
}

bool BuildingView::CheckQuestionTowerMainView(bool popTips) {
    const GdsQuestionTower* record = nullptr;
    // Without a record or an unlock cost there is no condition, and the tower counts as open.
    if (!GdsManager::IdGdsQuestionTowerDictionary ||
        !GdsManager::IdGdsQuestionTowerDictionary->TryGetValue("0", record) || !record || !record->UnLockCost)
        return true;
    const int32_t required = record->UnLockCost->MinStrongholdLevel;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const BuildingData* stronghold = user ? user->StrongHoldData() : nullptr;
    // A missing user or stronghold counts as level 0. With 8 required, level 7 returns false and
    // the tip, if wanted, names 8; level 8 passes.
    const int32_t current = stronghold ? stronghold->Level : 0;
    if (current >= required) return true;
    if (popTips) CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("cfg_tip_area_unlock", {required}), false);
    return false;
}

// ---- Collecting ------------------------------------------------------------------------------------------------

void BuildingView::CollectButtonClickProcess(const std::shared_ptr<UserData>& userData, const std::string& id) {
    if (!userData || !userData->Buildings) return;
    auto found = userData->Buildings->find(id);
    if (found == userData->Buildings->end() || !found->second) {
        engine::Log::Error("BuildingView: no building \"" + id + "\" to collect");
        return;
    }
    const BuildingData& building = *found->second;
    switch (building.BuildingEnum()) {
        case B::TrainingCamp:
            // A training camp under research skips the hero limit and the mask and uses the common
            // command at the end.
            if (!userData->BuildingIsResearch(id)) {
                // Reaching the limit is enough to refuse: with room for 50 heroes, 50 held opens
                // the pop-up and 49 goes on.
                if (userData->HeroCount() >= userData->MaxHeroHolding()) {
                    auto param = std::make_shared<HeroFullPopupViewParam>();
                    param->Type = HeroFullPopupType::CollectHero;
                    if (UiManager* manager = UiManager::Instance())
                        manager->ShowUi("HeroFullPopUpView", std::shared_ptr<UiViewParam>(std::move(param)));
                    return;
                }
                // The mask waits for the trained heroes. A collect refused here or by the server, or answered
                // without heroes, never reaches the heroes screen, so the command's release hides the mask
                // whatever its outcome (a second hide after the heroes screen is harmless).
                ViewHelper::ShowCommonMask(true);
                // A custom deleter replaces the default one, so it has to delete the command
                // itself. It runs when the last owner lets go, and the hiding is queued for the
                // main thread's late update instead of being done inside the release.
                std::shared_ptr<BuildingCollectCommand> command(
                    new BuildingCollectCommand(UserDataUpdateManager::Time, userData, id, false),
                    [](BuildingCollectCommand* released) {
                        delete released;
                        MainThreadDelegateAction::PushLateUpdateAction([] { ViewHelper::ShowCommonMask(false); });
                    });
                command->Execute();
                return;
            }
            break;
        case B::Farm:
            // Only a full store refuses: 1000 of 1000 shows the tip, 999 goes on. The amount
            // waiting in the building is not compared with the room left. The mine below follows
            // the same rule.
            if (userData->Food >= userData->MaxFood) {
                CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_food_full"), true);
                return;
            }
            break;
        case B::Mine:
            if (userData->Iron >= userData->MaxIron) {
                CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_iron_full"), true);
                return;
            }
            break;
        default:
            break;
    }
    std::make_shared<BuildingCollectCommand>(UserDataUpdateManager::Time, userData, id, false)->Execute();
}

// ---- Refresh ---------------------------------------------------------------------------------------------------

void BuildingView::Refresh() {
    BuildingModelView& model = ModelView();
    const std::string id = model.Id();
    // 1. Highlight; the moving mode keeps its own marks.
    if (!IsInMovingMode()) SetLook(model.HighLight() ? Look::HighLight : Look::Default);

    // 2. Selection and the pop-up menu.
    engine::Node* description = BuildingUpgradeLevelView ? BuildingUpgradeLevelView->DescriptionNode.Get() : nullptr;
    if (model.Selected()) {
        if (description) description->SetActive(false);
        if (!_popupUiRectTransform) {
            // Spawn gives null until the template has loaded. The slot then stays empty and a
            // later refresh tries again.
            if (engine::Node* popup = Spawn(_buildingPopResource)) {
                _popupUiRectTransform = popup;
                PopupUiView = popup->GetComponent<BuildingPopupUiView>();
            }
        }
        if (BuildingPopupUiView* popup = PopupUiView.Get()) {
            // The flag is cleared only once a pop-up has received it, so a change that comes
            // before the template has loaded is not lost.
            popup->SetData(id, model.AfterBuild(), _selectedOrWillSelectedChanged);
            _selectedOrWillSelectedChanged = false;
        }
    } else {
        if (description) description->SetActive(true);
        Despawn(_popupUiRectTransform, false, 0, 0, PopupTransform);
        PopupUiView = nullptr;
    }

    // 3. Work progress.
    if (model.WorkProgress) {
        if (!_buildingWorkProgressRectTransform) {
            if (engine::Node* bar = Spawn(_workProgressResource)) {
                _buildingWorkProgressRectTransform = bar;
                _buildingWorkProgressView = bar->GetComponent<BuildingWorkProgressView>();
            }
        }
        if (BuildingWorkProgressView* bar = _buildingWorkProgressView.Get()) bar->SetData(id);
        // Sent on every refresh while work is in progress, not just when it starts, so receivers
        // must expect repeats.
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::StartBuilding);
    } else {
        Despawn(_buildingWorkProgressRectTransform, false, 0, 0, UpgradeProgressTransform);
        _buildingWorkProgressView = nullptr;
    }

    // 4. The collect button.
    RefreshCollectButton(false);

    // 5. The question-tower bubble: never removed by a refresh.
    if (_userData && _userData->QuestionTowerAdsOpen() && !TutorialManager::IsGuiding &&
        model.BuildingEnum() == B::AdsTower && CheckQuestionTowerMainView(false) && !_questionTowerBubble) {
        if (engine::Node* bubble = Spawn(_questionTowerBubbleBtnResource)) {
            _questionTowerBubble = bubble;
            // The bubble also takes the collect button's slot, so the moving mode hides and shows
            // it through the same code.
            _buildingCollectButtonRectTransform = bubble;
        }
    }

    // 6. The level label.
    if (engine::Node* level = _buildingLevel.Get())
        level->SetActive(model.BuildingData && model.BuildingData->Level > 0);

    // 7. Every widget over its anchor.
    ReplaceWidgets();

    // 8. The registry entry, once per enabling.
    if (_firstRefreshAfterEnable) {
        // The latest view enabled for an id takes over its entry. Later refreshes leave the
        // registry alone, so a view given another id is registered under it only after its next
        // enabling.
        auto& registry = BuildingViewDictionary();
        registry.erase(id);
        registry[id] = this;
        _firstRefreshAfterEnable = false;
    }
}

void BuildingView::RefreshCollectButton(bool collecting) {
    BuildingModelView& model = ModelView();
    if (model.CanCollect() || collecting) {
        // Tests the button's component and not the node slot, because on the ads tower the slot
        // may hold the question-tower bubble.
        if (!_buildingCollectButtonView) {
            if (engine::Node* button = Spawn(_collectBtnResource)) {
                _buildingCollectButtonRectTransform = button;
                _buildingCollectButtonView = button->GetComponent<BuildingCollectButtonView>();
            }
        }
        if (BuildingCollectButtonView* button = _buildingCollectButtonView.Get())
            button->SetData(model.Id(), model.IsCollectFull());
        Place(_buildingCollectButtonRectTransform.Get(), CollectButtonTransform);
        return;
    }
    if (!_buildingCollectButtonView) return;
    const B kind = model.BuildingEnum();
    // The interval passed, 0.8, equals the fade's delay of 0.3 plus its length of 0.5.
    if (kind == B::Farm || kind == B::Mine)
        _buildingCollectButtonView->ShowCollectNumber(model.CollectNumber, CollectNumberInterval);
    // The button moves to a local slot and the members are emptied, so a new button can be spawned
    // while the old one fades.
    engine::NodeRef slot(_buildingCollectButtonView->GetNode());
    _buildingCollectButtonView = nullptr;
    // The shared slot is emptied only if it holds this button; a bubble stored there stays.
    if (_buildingCollectButtonRectTransform.Get() == slot.Get()) _buildingCollectButtonRectTransform = nullptr;
    Despawn(slot, true, CollectFadeDelay, CollectFadeInterval, CollectButtonTransform);
}

// ---- Widgets over the world ------------------------------------------------------------------------------------

engine::Node* BuildingView::Spawn(const TemplateHandle& handle) {
    if (!handle || !handle->Loaded || !handle->Resource) return nullptr;
    return ViewHelper::InstantiateTemplate(*handle->Resource, ViewHelper::BottomWorldNodeUiRoot());
}

void BuildingView::Place(engine::Node* widget, const engine::NodeRef& anchor) {
    engine::Node* world = anchor.Get();
    // Empty slots and anchors are skipped, so callers need not check them first.
    if (!widget || !world) return;
    engine::Node* parent = ViewHelper::BottomWorldNodeUiRoot();
    if (!parent) return;
    ViewHelper::SetUiToWorldPositionAndInitialize(*widget, *world, *parent);
}

void BuildingView::ReplaceWidgets() {
    Place(_popupUiRectTransform.Get(), PopupTransform);
    Place(_buildingWorkProgressRectTransform.Get(), UpgradeProgressTransform);
    // Takes the node from the component, since the slot may hold the bubble, which is placed on
    // the next line.
    if (_buildingCollectButtonView) Place(_buildingCollectButtonView->GetNode(), CollectButtonTransform);
    if (BuildingEnum() == B::AdsTower) Place(_questionTowerBubble.Get(), CollectButtonTransform);
}

void BuildingView::Despawn(engine::NodeRef& slot, bool fadeOut, double startFadeDelay, double fadeInterval,
                           const engine::NodeRef& anchor) {
    engine::Node* widget = slot.Get();
    // Emptied before anything else, so ReplaceWidgets no longer moves the widget and a refresh may
    // fill the slot again at once.
    slot = nullptr;
    if (!widget) return;
    engine::NodeRef ref(widget);
    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    if (fadeOut) {
        auto* group = widget->AddComponent<engine::CanvasGroup>();
        group->alpha = 1.0f;
        engine::Ref<engine::CanvasGroup> groupRef(group);
        // With the slot empty, nothing else keeps the fading widget over its building when the
        // camera moves. The routine runs for the whole 0.3 + 0.5 = 0.8 seconds.
        StartRoutine(FadingCollectButtonFollowRoutine(ref, anchor, startFadeDelay + fadeInterval));
        sequence->AppendInterval(startFadeDelay);
        // The getter and setter hold a Ref and test it on each call, since the group may be gone
        // before the tween ends.
        sequence->Append(engine::Tweens::To<float>([groupRef] { return groupRef ? groupRef->alpha : 0.0f; },
                                                   [groupRef](const float& alpha) {
                                                       if (groupRef) groupRef->alpha = alpha;
                                                   },
                                                   0.0f, fadeInterval));
        // The added group is removed before the widget goes back to the pool; otherwise a reused
        // widget would still carry an alpha of 0.
        sequence->AppendCallback([groupRef] {
            if (engine::CanvasGroup* g = groupRef.Get())
                if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(g);
        });
    }
    // Appended last, so it follows the fade: wait until 0.3, fade until 0.8, then return. Without
    // a fade it is the sequence's only step.
    sequence->AppendCallback([ref] { ViewHelper::Despawn(ref.Get()); });
}

// The references are taken by value because the coroutine outlives the call: Despawn passes a
// local, and a reference to it would dangle after the first wait.
engine::Routine BuildingView::FadingCollectButtonFollowRoutine(engine::NodeRef widget, engine::NodeRef anchor,
                                                               double seconds) {
    engine::Engine* engine = GetEngine();
    const double start = engine ? engine->RealtimeSinceStartup() : 0;
    while (engine && engine->RealtimeSinceStartup() - start < seconds) {
        if (!widget) co_return;
        Place(widget.Get(), anchor);
        co_await engine::NextFrame();
    }
}

// ---- Materials -------------------------------------------------------------------------------------------------

void BuildingView::SetLook(Look look) {
    // Every call takes a new number, Default included, which voids loads still on their way. If
    // HighLight took 5 and Default then took 6, the material that arrives for 5 is dropped.
    const uint64_t request = ++materialRequest_;
    if (look == Look::Default) {
        for (size_t i = 0; i < RendererArray.size() && i < _defaultRendererMaterialDictionary.size(); ++i)
            if (engine::Renderer* renderer = RendererArray[i].Get())
                renderer->SetSharedMaterial(_defaultRendererMaterialDictionary[i]);
        return;
    }
    // The load may finish after the view is gone, so the callback holds a Ref and tests it instead
    // of using this.
    engine::Ref<BuildingView> self(this);
    auto arrive = [self, request](engine::MaterialPtr material) {
        if (BuildingView* view = self.Get()) view->ApplyMaterial(material, request);
    };
    if (look == Look::HighLight)
        ViewHelper::LoadBuildingHighLightMaterialAsync(arrive, this);
    else
        ViewHelper::LoadBuildingBlinkMaterialAsync(arrive, this);
}

void BuildingView::ApplyMaterial(const engine::MaterialPtr& material, uint64_t request) {
    // A failed load, which brings no material, leaves the present look unchanged.
    if (request != materialRequest_ || !material) return;
    for (const auto& renderer : RendererArray)
        if (renderer) renderer->SetSharedMaterial(material);
}
