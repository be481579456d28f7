/*
 * Builds the building menu from its model and animates it, and turns a button press into a static
 * event. SetData stores whether the menu is shown afresh and fills the model; Refresh then picks
 * the functions and binds one button to each. That flag holds until the next SetData and decides
 * both the entrance and whether idle collect functions are dropped. Buttons know nothing of the
 * menu: they carry their function, building id and gem number, and raise them with the click.
 * Button icons load asynchronously and are matched to the latest request.
 */
#include "features/buildings/city/BuildingPopupUiView.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/tween/Tweens.h"
#include "player/BuildingData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"

using F = GdsEnumBuildingFunction;

// ---- One button ------------------------------------------------------------------------------------------------

void BuildingPopupButton::OnCreate() {
    // Read once at creation, before SetData overwrites the label with a finished text.
    if (engine::Text* number = NumberText.Get()) _numberFormat = number->text;
    // A template text without the placeholder would show the same words for any price, so the bare
    // number is used instead.
    if (_numberFormat.find("{0}") == std::string::npos) _numberFormat = "{0}";
}

void BuildingPopupButton::OnEnable() {
    if (engine::Button* button = Button.Get()) clickToken_ = button->onClick.AddListener([this] { ButtonClick(); });
    // Goes out whenever a button is enabled, whatever its function, so a menu with several buttons
    // sends it several times.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::UpgradeOpen);
}

void BuildingPopupButton::OnDisable() {
    if (engine::Button* button = Button.Get()) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

// Rebinds the button completely, since the menu may hand the same button another function on a
// later refresh.
void BuildingPopupButton::SetData(F function, const std::string& buildingId, int32_t gemNumber) {
    _function = function;
    _buildingId = buildingId;
    _gemNumber = gemNumber;
    // Named by its function, so each button of the menu has a path of its own (the copies share the prototype's).
    GetNode()->SetName(base::Format("Button{0}", {static_cast<int32_t>(function)}));
    // The text key is built from the function's number: a function with value 3 reads
    // building_func_3. A new function therefore needs a text under its own number.
    if (engine::Text* label = Label.Get())
        label->text = I18N::GetString(base::Format("building_func_{0}", {static_cast<int32_t>(function)}));
    // If the button is bound again before its icon arrives, the earlier callback holds an older
    // number than iconRequest_ and is ignored.
    const uint64_t request = ++iconRequest_;
    engine::Ref<BuildingPopupButton> self(this);
    GetBuildingPopupButtonSpriteAsync(
        function,
        [self, request](const engine::AssetRef& sprite) {
            BuildingPopupButton* button = self.Get();
            if (!button || button->iconRequest_ != request) return;
            if (engine::Image* icon = button->Icon.Get()) icon->sprite = sprite;
        },
        this);
    const bool skip = function == F::Skip;
    if (engine::Node* badge = NumberBadge.Get()) badge->SetActive(skip);
    // The number is written for Skip alone; for other functions the badge is hidden, so an old
    // text does not show. A price of 0 reads as the free text, and with the format "x{0}" a price
    // of 25 reads x25.
    if (skip)
        if (engine::Text* number = NumberText.Get())
            number->text = gemNumber == 0 ? I18N::GetString("ui_free") : base::Format(_numberFormat, {gemNumber});
}

void BuildingPopupButton::ButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    if (ClickEvent.Count() > 0) ClickEvent.Invoke(_function, _buildingId, _gemNumber);
}

// Picks the sprite name by function and loads it from SpriteRoot. The callback gets the asset's
// address on success and an empty reference if the load yields no sprite.
void BuildingPopupButton::GetBuildingPopupButtonSpriteAsync(F function,
                                                            std::function<void(const engine::AssetRef&)> callback,
                                                            engine::Object* owner) {
    const char* name = nullptr;
    switch (function) {
        case F::Upgrade:
            name = "BtUpgrade";
            break;
        case F::More:
            name = "BtMore";
            break;
        case F::Convert:
            name = "BtConvert";
            break;
        case F::Skip:
            name = "BtSkip";
            break;
        case F::Craft:
            name = "BtCraft";
            break;
        case F::TrainHero:
            name = "BtTrain";
            break;
        case F::CollectFood:
            name = "BtFood";
            break;
        case F::CollectIron:
            name = "BtIron";
            break;
        case F::TrainTroop:
            name = "BtTroops";
            break;
        case F::Enter:
            name = "BtEnter";
            break;
        case F::Build:
            if (callback) callback(engine::AssetRef{});
            return;
        // Thrown at once in the caller, not through the callback. A new function needs a case here
        // or binding a button to it fails.
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                              "buildingPopupButtonEnum");
    }
    AssetBundleManager::LoadAsync<engine::Sprite>(
        std::string(SpriteRoot) + name,
        AssetBundleManager::LoadComplete<engine::Sprite>(
            [callback = std::move(callback)](const std::string& address, const engine::Sprite* sprite) {
                if (callback) callback(sprite ? engine::AssetRef{address} : engine::AssetRef{});
            }),
        owner, AssetBundleManager::UnloadEnum::WithDelegator);
}

// ---- The menu --------------------------------------------------------------------------------------------------

void BuildingPopupUiView::OnCreate() {
    ViewBase::OnCreate();
    // Handed over once at creation, so changing the list later does not alter what the model
    // listens to.
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(
        std::span<const UserDataChangeTypeEnum>(UserDataCommandTypeEnums.data(), UserDataCommandTypeEnums.size()));
}

void BuildingPopupUiView::OnEnable() {
    ViewBase::OnEnable();
    // Entrances left from an earlier showing are stopped before new ones start, or they would go
    // on scaling buttons that may be in use again.
    for (const engine::TweenPtr& tween : _tweens)
        if (tween) tween->Kill();
    _tweens.clear();
    clickSubscription_ = BuildingPopupButton::ClickEvent.Subscribe(
        [this](F function, const std::string& id, int32_t gem) { BuildingPopUpBtnClick(function, id, gem); });
}

void BuildingPopupUiView::OnDisable() {
    ViewBase::OnDisable();
    ModelView().ResetAfterBuild();
    clickSubscription_.Reset();
}

// Stores the flag before the model is filled, so a refresh that follows already sees it.
void BuildingPopupUiView::SetData(const std::string& position, bool afterBuild, bool isShow) {
    _isShow = isShow;
    ModelView().SetData(position, UserDataUpdateManager::Time);
    ModelView().SetAfterBuild(afterBuild);
}

void BuildingPopupUiView::Refresh() {
    BuildingPopupModelView& model = ModelView();
    // Holds raw button pointers, so it is emptied first and filled again only after the buttons
    // are bound.
    PopupButtons.clear();
    if (engine::Text* name = NameText.Get()) name->text = model.Name;
    if (engine::Text* level = LevelText.Get())
        level->text = model.Level != 0 ? I18N::GetString("ui_level_of_building_popup", {std::to_string(model.Level)})
                                       : std::string();
    // A copy, so the filter below does not touch the model's own list. A menu shown afresh keeps
    // the collect functions even when there is nothing to collect.
    _functions = model.BuildingPopupButtonEnumList;
    // A later refresh drops the collect functions unless something can be collected.
    if (!_isShow && !model.CanCollect)
        std::erase_if(_functions, [](F f) { return f == F::CollectFood || f == F::CollectIron; });
    // Restarts the stagger; without it the entrance delays would keep growing from one refresh to
    // the next.
    _buttonCounter = 0;
    RefreshItemList<BuildingPopupButton, F>(
        _buttons, &_functions, ButtonTemplate.Get(),
        [this](BuildingPopupButton* button, const F& function) { ProcessBuildingPopupButton(button, function); },
        ButtonParent.Get());
    const bool ads = model.BuildingData && model.BuildingData->BuildingEnum() == BuildingEnum::AdsTower;
    if (engine::Node* shadow = Shadow.Get()) shadow->SetActive(!ads);
    // Functions and buttons are paired by index. The bound on both lists covers the case where
    // fewer buttons than functions exist.
    for (size_t i = 0; i < _functions.size() && i < _buttons.size(); ++i)
        PopupButtons[_functions[i]] = _buttons[i].Get();
}

// Prepares one button while the list is refreshed. The calls must come in display order, because
// the counter turns their order into the entrance delay.
void BuildingPopupUiView::ProcessBuildingPopupButton(BuildingPopupButton* button, F function) {
    if (!button) return;
    engine::Node* node = button->GetNode();
    if (_isShow) {
        // Set at once, so the button stays invisible while it waits for its turn.
        node->Rect().localScale = {0.0f, 0.0f, 0.0f};
        engine::NodeRef ref(node);
        auto scaleTo = [ref](float scale, double time) {
            return engine::Tweens::To<engine::Vector3>(
                [ref] { return ref ? ref->Rect().localScale : engine::Vector3{}; },
                [ref](const engine::Vector3& value) {
                    if (engine::Node* n = ref.Get()) n->Rect().localScale = value;
                },
                engine::Vector3{scale, scale, scale}, time);
        };
        engine::SequencePtr sequence = engine::Tweens::NewSequence();
        // The third button has counter 2: it waits 0.2 s, grows to 1.2 by 0.35 s and settles at 1
        // by 0.4 s.
        sequence->AppendInterval(_buttonCounter * ButtonDelay);
        sequence->Append(scaleTo(OvershootScale, OvershootTime));
        sequence->Append(scaleTo(1.0f, SettleTime));
        sequence->SetTarget(node);
        // Kept so that OnEnable can stop it and RunningTweenCount can report it; the completion
        // handler takes it out again.
        _tweens.insert(sequence);
        // A raw pointer, so the sequence does not keep itself alive.
        const engine::Tween* raw = sequence.get();
        engine::Ref<BuildingPopupUiView> self(this);
        // The raw pointer is only compared, never dereferenced, and the weak view reference covers
        // a menu destroyed before the entrance ends.
        sequence->OnComplete([self, raw] {
            if (BuildingPopupUiView* view = self.Get())
                std::erase_if(view->_tweens, [raw](const engine::TweenPtr& t) { return t.get() == raw; });
        });
    } else {
        // A reused button may have been left at zero or part way through an entrance, so full size
        // is set explicitly.
        node->Rect().localScale = {1.0f, 1.0f, 1.0f};
    }
    // Functions other than Skip carry 0, so listeners must not take a zero as a price for them.
    button->SetData(function, ModelView().Id(), function == F::Skip ? ModelView().SkipWaitGemNumber : 0);
    ++_buttonCounter;
}

// Finds a button by its place in the current function list. The list key is ignored, and an index
// outside either list or a destroyed button gives null.
engine::Node* BuildingPopupUiView::GetNodeByIndex(int32_t index, const std::string&) {
    if (index < 0 || static_cast<size_t>(index) >= _functions.size() || static_cast<size_t>(index) >= _buttons.size())
        return nullptr;
    BuildingPopupButton* button = _buttons[static_cast<size_t>(index)].Get();
    return button ? button->GetNode() : nullptr;
}
