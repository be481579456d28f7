/*
 * Drives the battle page: while the page is enabled it listens to the fight's events and writes
 * the running fight's state into texts, buttons and panels. BeforeBaseOnEnable connects the
 * handlers and BeforeBaseOnDisable releases them; in between, InitHero lays out heroes, stage
 * icons and the lord skill, Refresh decides which parts show, and OnUpdate re-runs the countdown
 * about once a second. Fight data is fetched anew by the handlers, so the page itself holds
 * display state such as the damage sum, the replay speed index and the last countdown value.
 * Player actions leave through GateView, BattleSceneView and UiManager. An enable counter ties the
 * asynchronously loaded unit float to the enable that asked for it.
 */
#include "battle/presentation/BattleUiView.h"

#include <cmath>
#include <exception>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/fight/FightRuleConfig.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleRuleLineItem.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ItemView.h"
#include "battle/presentation/LordSkillButton.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/PawnChangeRulesDisplayPopupView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/presentation/WaveBossInfoView.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/I18N.h"
#include "foundation/MillisecondsStopWatch.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsStageSkill.h"
#include "net/PlayerPrefsUtil.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FixedNativeBugToggle.h"

using PlinthUtils::Utility;

namespace {

// Fetched again by each caller instead of being kept in the page, so a handler works on the fight
// that is current when its event arrives.
const FightData& Fight() { return AbstractBattleCommand::FightData(); }

bool Guiding() { return TutorialGuideHook::Guiding(); }

// Switches the whole node the button sits on, not just the component. A reference that yields null
// is skipped, so callers need no check of their own.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(shown);
}
// The same for other component types; for a Button the plain overload above wins overload
// resolution.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->GetNode()->SetActive(shown);
}

// A missing toggle counts as off, which keeps the matching effect hidden in Refresh.
bool IsOn(const engine::Ref<FixedNativeBugToggle>& toggle) {
    const FixedNativeBugToggle* t = toggle.Get();
    return t && t->isOn();
}

// The countdown rule of a timed fight type: from how many seconds on the text shows (none: always), and the
// fight time the time-up command reports.
struct CountDownRule {
    std::optional<int32_t> showFrom;
    int32_t battleTime = 0;
};

// Returns no rule for an untimed fight and throws when the settings record is missing or the type
// is not listed. Refresh catches the exception so that the parts it updates after the countdown
// still get their turn.
std::optional<CountDownRule> CountDownRuleOf(const FightData& fight) {
    switch (fight.FightType) {
        case FightType::Titan:
        case FightType::WorldBoss: {
            const GdsTitanSetting* titan = GdsManager::GdsTitanSetting();
            if (!titan) throw KeyNotFoundException(GdsNotFoundMessage("1"));
            // This nullopt is the inner showFrom, meaning the text shows at any remaining time. A
            // bare nullopt as the whole result would mean a fight without a countdown.
            return CountDownRule{std::nullopt, titan->TitanBattleTime};
        }
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament: {
            const GdsArenaSetting* arena = GdsManager::GdsArenaSetting();
            if (!arena) throw KeyNotFoundException(GdsNotFoundMessage("1"));
            return CountDownRule{arena->CountDown, arena->BattleLife};
        }
        case FightType::TrainTower: {
            // The tower settings depend on the fight's user groups, so two players can get
            // different thresholds and battle times.
            const GdsTrainTowerSetting* tower =
                GdsManager::GetDataByUserGroup(&fight.AbGroups, GdsManager::IdTrainTowerSettingDictionary.get());
            if (!tower) throw KeyNotFoundException(GdsNotFoundMessage("TrainTowerSetting"));
            return CountDownRule{tower->CountDown, tower->BattleLife};
        }
        case FightType::Gve: {
            // An absent dictionary is treated like an absent record: both end in the exception
            // below.
            const GdsGveSetting* gve =
                GdsManager::IdGveSettingDictionary ? GdsManager::IdGveSettingDictionary->Item(fight.GveId) : nullptr;
            if (!gve) throw KeyNotFoundException(GdsNotFoundMessage(fight.GveId));
            return CountDownRule{gve->CountDown, gve->BattleLife};
        }
        case FightType::Gvg: {
            const GdsAllianceWarSetting* war = GdsManager::GdsAllianceWarSetting;
            if (!war) throw KeyNotFoundException(GdsNotFoundMessage(""));
            return CountDownRule{war->ShowCountDownTime, war->MaxBattleTime};
        }
        // The untimed types are listed one by one, so a newly added fight type lands in the
        // default branch and throws instead of silently running without a countdown.
        case FightType::Pve:
        case FightType::Quest:
        case FightType::ChallengeEvent:
        case FightType::ChallengeBattle:
        case FightType::Romance:
        case FightType::EventTower:
        case FightType::SpQuest:
        case FightType::DailyQuest:
            return std::nullopt;
        default:
            throw ArgumentOutOfRangeException("fightType", std::to_string(static_cast<int32_t>(fight.FightType)));
    }
}

enum class ItemTargetSide { Heroes, Enemies, Free };

// The side whose units decide whether an item can be used, by its first effect's target kind. Kinds outside
// the three groups are used by tapping, as the whole-board items are.
ItemTargetSide ItemTargetSideOf(SkillEffectObject target) {
    switch (target) {
        case SkillEffectObject::Caster:
        case SkillEffectObject::CasterAndNearBy:
        case SkillEffectObject::SelvesAll:
        case SkillEffectObject::SelfTarget:
        case SkillEffectObject::SelfTargetAndNearby:
            return ItemTargetSide::Heroes;
        case SkillEffectObject::Target:
        case SkillEffectObject::TargetNearBy:
        case SkillEffectObject::OpponentAll:
            return ItemTargetSide::Enemies;
        default:
            return ItemTargetSide::Free;
    }
}

}  // namespace

// Acts on the mask of the page that was enabled last. Before the first enable, or after
// ResetStaticFields, there is no mask and the call does nothing.
void BattleUiView::ShowMask(bool show) {
    if (engine::Node* mask = _maskNode.Get()) mask->SetActive(show);
}

// This state belongs to the class and outlives a page instance, so it has to be dropped by hand.
// Clearing the events also drops listeners that are still subscribed.
void BattleUiView::ResetStaticFields() {
    _maskNode = nullptr;
    ShowBattleUnitInfoAction.Clear();
    HideBattleUnitInfoAction.Clear();
    AiToggleIsOn.Clear();
    StartHintEvent.Clear();
    StopHintEvent.Clear();
    ContinueFight.Clear();
    BattleFinishEvent.Clear();
    ManaHpNormalizedTime = 0;
    IsAutoFighting = false;
}

std::string BattleUiView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum BattleUiView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Base); }

// The list key is ignored because the hero list is the one list served here. An index out of range
// or a hero view that is gone gives nullptr.
engine::Node* BattleUiView::GetNodeByIndex(int32_t index, const std::string& /*listKey*/) {
    if (index < 0 || index >= static_cast<int32_t>(_heroViews.size())) return nullptr;
    HeroView* view = _heroViews[static_cast<size_t>(index)].Get();
    return view ? view->GetNode() : nullptr;
}

// Adds a click handler whose removal is tied to _subscriptions. The stored pointer is null and
// exists for its deleter: a shared_ptr built with a deleter runs it even for nullptr, so clearing
// the list removes the listener.
void BattleUiView::ListenClick(const engine::Ref<engine::Button>& ref, void (BattleUiView::*handler)()) {
    engine::Button* button = ref.Get();
    if (!button) return;
    const EventToken token = button->onClick.AddListener([this, handler] { (this->*handler)(); });
    // The deleter may run after the button has been destroyed, so it holds a reference it can test
    // rather than a raw pointer.
    engine::Ref<engine::Button> weak(button);
    _subscriptions.push_back(std::shared_ptr<void>(nullptr, [weak, token](void*) {
        if (engine::Button* b = weak.Get()) b->onClick.RemoveListener(token);
    }));
}

// The toggle is unlocked by campaign progress: the plot addressed by 1, 4, 7 in Easy mode has to
// be Complete. The local shared_ptr keeps the user data alive during the lookup.
bool BattleUiView::AutoFightToggleAllowed() const {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return PveFightCommand::GetPvePlotOpenEnum(user.get(), 1, 4, 7, GdsEnumStageMode::Easy) ==
           PvePlotOpenEnum::Complete;
}

// Switches between the reduced page of a guided tutorial and the normal one. It runs on enable,
// before the handlers are connected.
void BattleUiView::CheckTutorial() {
    const bool guiding = Guiding();
    engine::Button* quit = QuitButton.Get();
    // A visible quit button serves as the sign that the normal layout is already in place, so the
    // usual case ends here. While guiding, the code below runs on every call.
    if (!guiding && quit && quit->GetNode()->ActiveSelf()) return;
    SetShown(QuitButton, !guiding);
    SetShown(AiToggle, !guiding && AutoFightToggleAllowed());
    const bool tutorialBattle = BattleFeatureHooks::TutorialBattle();
    engine::Node* items = ItemContent.Get();
    // A tutorial battle hides all three parts. Otherwise they are switched back on together, and
    // just when the item bar is found hidden, so a layout that is already visible is not touched.
    if (tutorialBattle || (items && !items->ActiveSelf())) {
        Utility::SetActive(ItemContent, !tutorialBattle);
        Utility::SetActive(LeftTopObject, !tutorialBattle);
        Utility::SetActive(WaveInfoObject, !tutorialBattle);
    }
}

void BattleUiView::BeforeBaseOnEnable() {
    // Gives this enable its own number; a float load started under an earlier number is recognised
    // as stale when it arrives.
    ++_enableGeneration;
    // 1. Replay speed and the stored speed-up choice.
    _speedRateIndex = 0;
    // Puts the button picture back to entry 0, in step with the index reset above; otherwise it
    // could still show the speed of the previous replay.
    if (!BattleReplaySpeedSprites.empty()) Utility::SetImageSprite(BattleReplaySpeedImg, BattleReplaySpeedSprites[0]);
    _speedUpFirstRefresh = true;
    // 2. Tutorial.
    CheckTutorial();
    // 3. Handlers.
    using E = AbstractBattleViewEvent;
    // The handlers capture a bare this, so they must not outlive the enabled page. Here n is the
    // wave number and c the wave count; both are int32_t, so a swap would compile unnoticed.
    Keep(GateView::ShowWaveInfoEvent.Subscribe([this](int32_t n, int32_t c) { ShowWaveInfoEvent(n, c); }));
    Keep(GateView::ShowCurrentWaveEvent.Subscribe([this] { ShowCurrentWave(); }));
    // The first value is food and iron, the second treasure boxes. MonsterDropItemsEvent relies on
    // this order.
    Keep(MonsterView::MonsterDropItemsEvent.Subscribe([this](int32_t f, int32_t b) { MonsterDropItemsEvent(f, b); }));
    Keep(E::InitHeroEvent.Subscribe([this](const std::vector<int32_t>& h) { InitHero(h); }));
    Keep(E::RefreshItemEvent.Subscribe([this](const std::vector<int32_t>& p) { RefreshItem(p); }));
    Keep(E::RefreshBattleUiEvent.Subscribe([this] { Refresh(); }));
    Keep(E::RefreshLordSkillEvent.Subscribe([this](const std::vector<int32_t>& t) { RefreshLordSkill(t); }));
    // The action result that comes with the event is dropped; the damage counter needs just the
    // unit's guid and the amount.
    Keep(E::WarriorHpChangeEvent.Subscribe(
        [this](const std::string& g, int32_t d, const std::shared_ptr<ActionResult>&) { WarriorHpChange(g, d); }));
    Keep(GateView::SelectItemChangeAction.Subscribe([this] { SelectItemChange(); }));
    Keep(BattleSceneView::BeforeQuitFromBattleReplayEvent.Subscribe([this] { BeforeQuitFromBattleReplay(); }));
    ListenClick(CancelSelectItemBtn, &BattleUiView::CancelSelectItem);
    ListenClick(ItemUseButton, &BattleUiView::UseItem);
    ListenClick(ElementInfoBtn, &BattleUiView::ElementInfoBtnClick);
    ListenClick(LootInfoBtn, &BattleUiView::LootInfoBtnClick);
    ListenClick(SpecialPawnInfoButton, &BattleUiView::SpecialPawnInfoButtonClick);
    ListenClick(BattleReplaySpeedUpBtn, &BattleUiView::BattleReplaySpeedUpBtnClick);
    ListenClick(QuitFromBattleReplayBtn, &BattleUiView::QuitFromBattleReplayBtnClick);
    Keep(ShowBattleUnitInfoAction.Subscribe(
        [this](const std::shared_ptr<BattleUnitModelViewObject>& u) { ShowBattleUnitInfoEvent(u); }));
    Keep(HideBattleUnitInfoAction.Subscribe([this] { HideBattleUnitInfoEvent(); }));
    Keep(HeroView::HeroCastSkillAction.Subscribe([this](const HeroView::MirrorPtr& u) { ShowCastSkillInfo(u); }));
    // 4. Round gate and the mask.
    _canDoRoundOperate = true;
    // Publishes this page's mask in the static field, where ShowMask looks for it.
    _maskNode = MaskNodeField;
    // 6. The unit information float.
    if (!_battleUnitFloat.Get()) LoadBattleUnitFloat();
    // 7. The shared bar phase: 0 to 1 every second, restarting.
    ManaHpNormalizedTime = 0;
    // A tween left from before must go first, or two loops would write the same static value.
    if (_updateNormalizedTimeTween) _updateNormalizedTimeTween->Kill();
    // Getter and setter touch the static value and capture nothing, so the tween does not depend
    // on this page object being alive.
    auto phase = engine::Tweens::To<float>([] { return ManaHpNormalizedTime; },
                                           [](const float& v) { ManaHpNormalizedTime = v; }, 1.0f, 1.0);
    // Linear easing makes the value equal to the elapsed part of the second: after 0.25 s it is
    // 0.25. Other easings would make the bars that read it move unevenly.
    phase->SetEase(engine::Ease::Linear);
    // The loop has no end of its own; it runs until Kill, which BeforeBaseOnDisable calls.
    phase->SetLoops(-1, engine::LoopType::Restart);
    _updateNormalizedTimeTween = phase;
    // 8. Stopwatch and wave panel.
    if (MillisecondsStopWatch* watch = StopWatch.Get()) {
        // Clears what a previous fight left on the stopwatch. InitHero starts it again for the two
        // fight types that use it.
        watch->StopCount();
        watch->ClearText();
    }
    // The wave panel stays hidden until ShowCurrentWave finds that the fight type has wave
    // information.
    if (engine::Text* wave = CurrentWave.Get())
        if (engine::Node* panel = wave->GetNode()->Parent()) panel->SetActive(false);
    // Auto-fight, speed-up, the hint and the flight.
    EnableAutoFightAndFlight();
}

void BattleUiView::BeforeBaseOnDisable() {
    // Raised here as well, so a load still under way when the page closes destroys its node on
    // arrival instead of attaching it to a disabled page.
    ++_enableGeneration;
    DisableAutoFightAndFlight();
    // Dropping the entries runs their deleters, which take the click listeners off the buttons.
    _subscriptions.clear();
    // The float hangs under the popup layer, not under this page, so it would stay behind if it
    // were not destroyed explicitly.
    if (engine::Node* floatNode = _battleUnitFloat.Get()) floatNode->GetEngine()->Destroy(floatNode);
    _battleUnitFloat = nullptr;
    _battleUnitFloatView = nullptr;
    // Lets the next enable start its own load even if the old one has not finished yet; the old
    // one is sorted out by its generation number.
    _battleUnitFloatLoading = false;
    if (_updateNormalizedTimeTween) _updateNormalizedTimeTween->Kill();
    _updateNormalizedTimeTween = nullptr;
}

// Loads the unit information float and attaches it to the popup layer, hidden. The result comes
// through a callback, by which time the page may be closed, reopened or destroyed.
void BattleUiView::LoadBattleUnitFloat() {
    // One load at a time; a second request during the wait would produce a second float.
    if (_battleUnitFloatLoading) return;
    _battleUnitFloatLoading = true;
    // The callback needs both values: the reference tells whether the page still exists, the
    // number whether it is still the same enable. Opened as 1, closed as 2 and reopened as 3, the
    // page refuses the node requested under 1 and accepts the one requested under 3.
    const engine::Ref<BattleUiView> self(this);
    const int32_t generation = _enableGeneration;
    Utility::InstantiateTemplateAsyncTest(
        BattleUnitFloatPath,
        [self, generation](engine::Node* floatNode) {
            BattleUiView* page = self.Get();
            if (!floatNode) {
                engine::Log::Error("BattleUiView: the unit information float did not load");
                // Allows another attempt after a failure, but just for the same enable; in a later
                // one the flag may already belong to a new load.
                if (page && page->_enableGeneration == generation) page->_battleUnitFloatLoading = false;
                return;
            }
            // A stale node has no owner, so it is destroyed here. The loading flag is left alone
            // because it may describe the newer load.
            if (!page || page->_enableGeneration != generation) return floatNode->GetEngine()->Destroy(floatNode);
            page->_battleUnitFloatLoading = false;
            if (engine::Node* popup = UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Popup))
                floatNode->SetParent(popup, false);
            page->_battleUnitFloat = floatNode;
            page->_battleUnitFloatView = nullptr;
            // The node may carry several views, so the right one is found by its name. If none
            // matches, the view stays null and ShowBattleUnitInfoEvent skips passing data.
            for (IView* view : floatNode->GetComponents<IView>())
                if (view->ViewName() == BattleUnitFloatName) page->_battleUnitFloatView = view;
            // Hidden until a unit is to be shown; ShowBattleUnitInfoEvent switches it on.
            floatNode->SetActive(false);
        },
        true, BattleUnitFloatName);
}

void BattleUiView::OnUpdate() {
    // RefreshCountDownTime sets this flag for timed fights and clears it when time is up or the
    // fight has no countdown.
    if (!_needUpdateTime) return;
    engine::Engine* engine = GetEngine();
    if (!engine) return;
    // Unscaled time keeps the interval at one real second even when a replay or the speed-up
    // changes the engine's time scale.
    _updateController += static_cast<float>(engine->UnscaledDeltaTime());
    // The excess over a second is dropped, not carried over. With frames of 0.3 s the sum goes
    // 0.3, 0.6, 0.9, 1.2, so the fourth frame refreshes and counting starts from 0 again.
    if (_updateController < 1.0f) return;
    _updateController = 0;
    RefreshCountDownTime();
}

// Brings the whole page in line with the running fight; it can be called repeatedly. While a guide
// runs, the auto-fight toggle keeps the state CheckTutorial gave it.
void BattleUiView::Refresh() {
    // Until the battle has started there is no fight to describe, so the page keeps its initial
    // look.
    if (!BattleViewEventListener::BattleHasStart) return;
    const FightType type = Fight().FightType;
    const bool guiding = Guiding();
    const bool replay = BattleSceneView::InBattleReplay;
    // 1. The auto-fight toggle.
    if (!guiding) {
        // In these player-against-player types the toggle stays hidden whatever the campaign
        // progress.
        const bool arenaLike = type == FightType::Arena || type == FightType::RankingArena ||
                               type == FightType::Tournament || type == FightType::Gvg;
        SetShown(AiToggle, !arenaLike && AutoFightToggleAllowed());
    }
    // 2. The stored speed-up choice, on the first refresh.
    ApplyStoredSpeedUp();
    // 3. Speed-up toggle, replay controls and the flee button.
    const BattleSetting& setting = Attacker::BattleSetting();
    // The lookup gives a pointer, null for a fight type without an entry; such a type counts as
    // not allowed.
    const bool* allowed = setting.SpeedUpConfig.get(static_cast<int32_t>(type));
    const bool speedUpAllowed = allowed && *allowed;
    SetShown(SpeedUpToggle, speedUpAllowed && !guiding && !replay);
    // A replay swaps the control set: its speed and exit buttons appear, while the speed-up toggle
    // and the quit button go.
    SetShown(BattleReplaySpeedUpBtn, replay);
    SetShown(QuitFromBattleReplayBtn, replay);
    SetShown(QuitButton, !replay && !guiding);
    // 4. The speed-up label.
    const double rate = setting.SpeedUpRate / 10000.0;
    // The setting is in ten-thousandths: 15000 gives a rate of 1.5. The divisor is a double, so
    // the fraction is not cut off.
    Utility::SetTextContent(SpeedUpRateText, base::Format("x{0}", rate));
    // 5. Loot counters.
    Utility::SetTextContent(FoodIronDropNumberText, ModelView().FoodAndIronNumber());
    Utility::SetTextContent(TreasureBoxNumberText, ModelView().TreasureBoxNumber());
    // 6. Toggle effects.
    Utility::SetActive(AutoFightEffect, IsOn(AiToggle));
    Utility::SetActive(SpeedUpEffect, IsOn(SpeedUpToggle));
    // 7. Parts by fight type.
    SetShown(LootInfoBtn, BattleUiModelView::ShowLootInfo());
    Utility::SetActive(ItemContent, BattleUiModelView::ShowItemContent());
    SetShown(TotalDamageText, BattleUiModelView::ShowTotalDamage());
    SetShown(ElementInfoBtn, BattleUiModelView::ShowElementInfo());
    SetShown(SpecialPawnInfoButton, BattleUiModelView::ShowPawnChangeRuleDisplay());
    // 8. Countdown, tier break, special rule.
    try {
        // A missing settings record or an unlisted type throws from here. Catching it keeps the
        // tier break, the special rule and the replay step below working.
        RefreshCountDownTime();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BattleUiView: no countdown: ") + e.what());
    }
    RefreshTierBreakInfo();
    RefreshSpecialRule();
    // 9. No auto-fight in replays.
    if (replay) SetShown(AiToggle, false);
}

// Updates the countdown and, when time is up, ends the fight. Refresh calls it directly and
// OnUpdate once a second for as long as _needUpdateTime is set.
void BattleUiView::RefreshCountDownTime() {
    const FightData& fight = Fight();
    // Rounded up so that 0 appears no sooner than the time is really over: 0.2 s left still counts
    // as 1.
    const int32_t t = static_cast<int32_t>(std::ceil(AbstractBattleViewEvent::LeftTime));
    const std::optional<CountDownRule> rule = CountDownRuleOf(fight);
    if (!rule) {
        // Besides hiding the text, this stops the polling and sets the last value to 0, which
        // makes ShowTenSecondsDigit hide the large digit.
        SetShown(CountDownTimeText, false);
        _needUpdateTime = false;
        _lastUpdateTime = 0;
    } else {
        // Polling goes on while the text is still hidden; otherwise it could not appear once the
        // threshold is reached.
        _needUpdateTime = true;
        _lastUpdateTime = t;
        // With a threshold of 30, the text is hidden at 31 seconds and appears at 30. Without a
        // threshold it shows from the start.
        const bool shown = !rule->showFrom || t <= *rule->showFrom;
        SetShown(CountDownTimeText, shown);
        // Under a rule with a threshold a time below zero is written as 0; a rule without one
        // passes the value on unchanged.
        if (shown)
            Utility::SetTextContent(CountDownTimeText, Foundation::Utility::SecondsToDayHourMinuteSecond(
                                                           rule->showFrom ? std::max(t, 0) : t, false));
        if (t <= 0) {
            // Cleared before the command goes out, so OnUpdate does not come back a second later
            // and send it again.
            _needUpdateTime = false;
            // Reports the battle time from the settings, not a measured one. The command lives on
            // the stack, so its pointer must not be kept beyond the UpdateState call.
            BattleTimeEndCommand command(rule->battleTime);
            GateView::UpdateState(&command);
        }
    }
    // The colour follows the exact time, not the rounded one: at 10.4 s the text reads 11 and is
    // still white, and at 10.0 s it changes.
    if (engine::Text* text = CountDownTimeText.Get())
        text->color = AbstractBattleViewEvent::LeftTime <= 10 ? TimelessColor : engine::Color{1, 1, 1, 1};
    ShowTenSecondsDigit();
}

// Shows the large picture digit for the last nine seconds, based on the value RefreshCountDownTime
// stored just before.
void BattleUiView::ShowTenSecondsDigit() {
    const int32_t digit = _lastUpdateTime;
    // One picture holds one digit, so 10 is left out; 0 stands for both time up and no countdown.
    const bool shown = digit >= 1 && digit <= 9;
    Utility::SetActive(TenSecondsCountDownContent, shown);
    if (!shown) return;
    if (engine::Node* content = TenSecondsCountDownContent.Get()) {
        // The last three seconds are enlarged. The scale is written in both cases because the node
        // is reused and would otherwise keep the larger size.
        const float scale = digit <= 3 ? 1.3f : 1.0f;
        content->Rect().localScale = {scale, scale, scale};
    }
    // Copied so that the callback works on the image reference alone and does not touch the page
    // when the sprite arrives.
    const engine::Ref<engine::Image> image = TenSecondsCountDownImg;
    GetSpriteUtil::GetSpriteAsync(
        std::string(TenSecondsCountDownImgPath) + std::to_string(digit),
        [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); }, this);
}

void BattleUiView::RefreshTierBreakInfo() {
    const FightData& fight = Fight();
    // TotalRoundNum counts the rounds already played, so the current one is one higher.
    const int32_t round = fight.TotalRoundNum + 1;
    const StageSkill* skill = fight.TierBreakStageSkill.get();
    // The bonus starts in the round after the skill's Turns. With Turns at 10, round 10 shows
    // nothing and round 11 is the first with the panel.
    const bool shown = skill && skill->GdsData && skill->GdsData->Turns < round;
    Utility::SetActive(TierBreakContent, shown);
    if (!shown) return;
    Utility::SetTextContent(TierBreakWaveText, I18N::GetString("ui_turns_number", {round}));
    // Each round past Turns adds ten percent. With Turns at 10 and TotalRoundNum at 12, the round
    // is 13 and the text reads + 30%.
    const std::string effect = base::Format("+ {0}%", (round - skill->GdsData->Turns) * 10);
    Utility::SetTextContent(TierBreakEffectText, I18N::GetString("ui_dmg_number", {effect}));
}

void BattleUiView::RefreshSpecialRule() {
    const bool shown = BattleUiModelView::ShowSpecialRule();
    Utility::SetActive(SpecialRule, shown);
    Utility::SetActive(TopLeftSpecialRule, shown);
    if (!shown) return;
    const SpecialRuleConfig* config = Fight().SpecialRuleConfig.get();
    if (!config) return;
    // The rule's text key is a fixed prefix plus the attribute's name, so a new rule attribute
    // needs a text entry under that name.
    const std::shared_ptr<UnifiedAttr> attr = UnifiedAttr::Create(config->SpecialRule);
    Utility::SetTextContent(SpecialRuleText,
                            I18N::GetString("special_rule_" + (attr && attr->AttrName ? *attr->AttrName : "")));
    if (BattleSpecialRuleItem* element = SpecialElement.Get())
        element->SetData(config->SpecialElement, config->SpecialElementValue);
    if (BattleSpecialRuleItem* realm = SpecialRealm.Get())
        realm->SetData(config->SpecialRealm, config->SpecialRealmValue);
}

void BattleUiView::WarriorHpChange(const std::string& guid, int32_t damage) {
    const FightType type = Fight().FightType;
    // These are the two fight types whose damage is summed; for others the event ends here.
    if (type != FightType::Titan && type != FightType::WorldBoss) return;
    const BattleUnitModelViewObject* unit = RestraintHarmEffect::GetBattleUnitMVO(guid);
    // The event arrives for heroes too. A guid without a unit, or one on the hero side, does not
    // count towards the total.
    if (!unit || !unit->IsEnemy) return;
    // The sum keeps its sign and just the display drops it: changes of -120 and -30 give -150,
    // shown as 150.
    _totalDamage += damage;
    Utility::SetTextContent(TotalDamageText, std::abs(_totalDamage));
}

// Sets up the page for a fight: damage counter, hero views, stage icons, lord skill, stopwatch
// and, where due, the one-time introduction of a pawn rule.
void BattleUiView::InitHero(const std::vector<int32_t>& heroIndices) {
    // Starts the sum anew; without this the damage of an earlier fight would be carried into this
    // one.
    _totalDamage = 0;
    Utility::SetTextContent(TotalDamageText, 0);
    const auto& resource = GateView::BattleHeroViewResource;
    engine::Node* parent = HeroContent.Get();
    // Without the template or the parent node the hero list is left out, but the rest of the setup
    // below still runs.
    if (resource && resource->Resource && parent) {
        RefreshItemList<HeroView, int32_t>(
            _heroViews, &heroIndices, nullptr, [](HeroView* view, const int32_t& index) { view->SetData(index); },
            parent,
            [parent]() -> HeroView* {
                const auto& hero = GateView::BattleHeroViewResource;
                // Supplies a hero view for the list by copying the loaded template under the hero
                // panel. A copy without a HeroView gives nullptr.
                engine::Node* copy = parent->GetEngine()->Instantiate(*hero->Resource, parent);
                return copy ? copy->GetComponent<HeroView>() : nullptr;
            });
    } else {
        engine::Log::Error("BattleUiView: the hero view template is not loaded");
    }
    InitStageIcons();
    InitLordSkill();
    const FightType type = Fight().FightType;
    if (MillisecondsStopWatch* watch = StopWatch.Get())
        if (type == FightType::ChallengeEvent || type == FightType::EventTower) watch->StartCount();
    // The first introduction of a stage's pawn rule; only the latest of the rule keys stays stored.
    const GdsStage* stage = Fight().GdsStage;
    // Stages without a rule to introduce have an empty key, and nothing more is left to do for
    // them.
    if (!stage || stage->FirstOpenShowPopKey.empty()) return;
    try {
        if (PlayerPrefsUtil::HasKey(stage->FirstOpenShowPopKey)) return;
        // All known rule keys go before the current one is stored. A player who sees rule A, then
        // rule B, and returns to A therefore gets the introduction of A again.
        for (std::string_view key : GdsStage::FirstOpenPopKeys) PlayerPrefsUtil::DeleteKey(key);
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(PawnChangeRuleFirstIntroducePopupView::Name, stage->FirstOpenShowPopKey);
        // Stored after the popup call: if that throws, the key stays unset and the introduction is
        // tried again next time.
        PlayerPrefsUtil::SetInt(stage->FirstOpenShowPopKey, 1);
    } catch (const std::exception& e) {
        // The stored settings belong to a loaded player; without one the introduction is skipped.
        engine::Log::Error(std::string("BattleUiView: no rule introduction: ") + e.what());
    }
}

// Spreads the stage skills over two rows: those with a turn count get a progress button, the
// others a plain icon. Existing buttons are first hidden, then reused from the front.
void BattleUiView::InitStageIcons() {
    std::vector<engine::Ref<StageSkillButton>> icons;
    if (engine::Node* panel = StageSkillIconPanel.Get())
        for (engine::Node* child : panel->Children())
            if (auto* button = child->GetComponent<StageSkillButton>()) {
                child->SetActive(false);
                icons.emplace_back(button);
            }
    // The progress buttons are kept in a member for later use, while the icon list is needed just
    // during this call.
    _stageSkillProgressList.clear();
    if (engine::Node* panel = StageSkillProgressPanel.Get())
        for (engine::Node* child : panel->Children())
            if (auto* button = child->GetComponent<StageSkillButton>()) {
                child->SetActive(false);
                _stageSkillProgressList.emplace_back(button);
            }
    const FightData& fight = Fight();
    // With no skill list the buttons hidden above stay hidden and the panels are left as they are.
    if (!fight.StageSkills) return;
    Utility::SetActive(StageSkillIconPanel, true);
    Utility::SetActive(StageSkillProgressPanel, true);
    size_t nextProgress = 0;
    size_t nextIcon = 0;
    for (const std::shared_ptr<StageSkill>& skill : *fight.StageSkills) {
        if (!skill) continue;
        if (skill->TotalTurns > 0) {
            // A tier-break skill has its own panel, filled by RefreshTierBreakInfo. The break ends
            // the whole walk, so entries after it get no button and the order of the list matters.
            if (skill->GdsData && skill->GdsData->StageSkillType == GdsEnumStageSkillType::TierBreak) break;
            // This row has a fixed number of buttons: with two buttons, a third skill with turns
            // is not shown, while the walk goes on for the icons.
            if (nextProgress >= _stageSkillProgressList.size()) continue;
            StageSkillButton* button = _stageSkillProgressList[nextProgress++].Get();
            if (!button) continue;
            button->GetNode()->SetActive(true);
            button->Init(skill->GdsData, skill->TotalTurns, false);
            continue;
        }
        StageSkillButton* button = nextIcon < icons.size() ? icons[nextIcon].Get() : nullptr;
        // The icon row grows when it runs out. With one existing icon and three skills, the first
        // reuses it and two copies are made; being children of the panel, the copies are found and
        // reused on the next call.
        if (nextIcon >= icons.size()) {
            StageSkillButton* tmpl = StageSkillBtnTemplate.Get();
            engine::Node* panel = StageSkillIconPanel.Get();
            if (!tmpl || !panel) continue;
            engine::Node* copy = panel->GetEngine()->Instantiate(*tmpl->GetNode(), panel);
            button = copy ? copy->GetComponent<StageSkillButton>() : nullptr;
            // Added even if the copy failed, so that the list length stays in step with nextIcon.
            icons.emplace_back(button);
        }
        ++nextIcon;
        if (!button) continue;
        button->GetNode()->SetActive(true);
        button->Init(skill->GdsData, 0, false);
    }
}

// The page has a single lord skill button, so the first skill of the list is the one shown; with
// no list or an empty one the button is hidden.
void BattleUiView::InitLordSkill() {
    const auto& lordSkills = Fight().GdsLordSkills;
    const bool shown = lordSkills && !lordSkills->empty();
    SetShown(LordSkill, shown);
    if (!shown) return;
    if (LordSkillButton* button = LordSkill.Get()) button->SetData(lordSkills->front(), 0);
}

// Takes the first turn count, matching the first skill chosen in InitLordSkill.
void BattleUiView::RefreshLordSkill(const std::vector<int32_t>& turns) {
    if (turns.empty()) return;
    if (LordSkillButton* button = LordSkill.Get()) button->RefreshTurns(turns.front());
}

// Pairs positions with item slots by index. Surplus positions are ignored, and slots beyond the
// given positions keep what they show.
void BattleUiView::RefreshItem(const std::vector<int32_t>& positions) {
    for (size_t i = 0; i < positions.size() && i < BattleItems.size(); ++i)
        if (ItemView* slot = BattleItems[i].Get()) slot->SetData(positions[i]);
}

// Follows the item selection, where -1 means none. It fills in the item's details and then checks
// whether any unit on the fitting side would accept the item, which decides the button's text and
// whether it can be pressed.
void BattleUiView::SelectItemChange() {
    const int32_t selected = GateView::SelectItemIndex();
    SetShown(ItemUseButton, selected != -1);
    SetShown(CancelSelectItemBtn, selected != -1);
    if (selected == -1) return;
    const ItemInfo* info = Fight().ItemInfoDic.get(selected);
    if (!info || !info->GdsItem) return;
    const GdsItem& item = *info->GdsItem;
    Utility::SetTextContent(ItemName, I18N::GetString(item.DisplayName));
    Utility::SetTextContent(ItemDesc, I18N::GetString(item.Description));
    // The callback keeps a copy of the image reference, so it needs nothing from the page when the
    // sprite arrives.
    const engine::Ref<engine::Image> icon = ItemIcon;
    GetSpriteUtil::GetSpriteAsync(
        item.IconPath,
        [icon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); }, this);
    if (info->GdsSkillEffects.empty() || !info->GdsSkillEffects.front()) return;
    // Despite its name, TargetCount holds the kind of target here, not a number. The first effect
    // alone decides the side.
    const ItemTargetSide side = ItemTargetSideOf(info->GdsSkillEffects.front()->TargetCount);
    if (side == ItemTargetSide::Free) {
        Utility::SetTextContent(ItemUseText, I18N::GetString("ui_item_tap"));
        Utility::SetInteractable(ItemUseButton, true);
        return;
    }
    const FightData& fight = Fight();
    const FightData::UnitList* units = &fight.Heroes;
    if (side == ItemTargetSide::Enemies) {
        // A negative wave index turns into a very large unsigned number and fails the bounds test
        // below, just like one past the last wave; there are then no units and the item has no
        // target.
        const auto wave = static_cast<size_t>(fight.WaveIndex);
        units = wave < fight.Enemies.size() ? &fight.Enemies[wave] : nullptr;
    }
    bool accepted = false;
    if (units)
        for (const std::shared_ptr<BattleUnit>& unit : *units)
            if (unit && BattleUnit::CanUseItemToTarget(selected, unit.get())) {
                // One accepting unit is enough to enable the button, so the search stops at the
                // first.
                accepted = true;
                break;
            }
    Utility::SetTextContent(ItemUseText, I18N::GetString(accepted ? "ui_item_auto_target" : "ui_item_no_target"));
    Utility::SetInteractable(ItemUseButton, accepted);
}

// The selection is read before it is reset; the other way round, CheckAndUseItem would be handed
// -1 instead of the chosen item.
void BattleUiView::UseItem() {
    GateView::CheckAndUseItem(GateView::SelectItemIndex(), -1);
    GateView::SetSelectItemIndex(-1);
}

void BattleUiView::CancelSelectItem() { GateView::SetSelectItemIndex(-1); }

void BattleUiView::ShowWaveInfoEvent(int32_t waveNumber, int32_t waveCount) {
    // Comes before the type test, so the last wave is heard in titan and world boss fights too,
    // although they show no banner. A fight with one wave counts that wave as the last.
    if (waveNumber == waveCount) StartupHooks::PlayBaseSound("BossWave");
    const FightType type = Fight().FightType;
    if (type == FightType::Titan || type == FightType::WorldBoss) return;
    // The member of the same name hides the class inside this scope, so the type needs the leading
    // colons.
    if (::WaveBossInfoView* banner = WaveBossInfoView.Get()) banner->Show(waveNumber, waveCount);
    ShowCurrentWave();
}

void BattleUiView::ShowCurrentWave() {
    const bool shown = BattleUiModelView::ShowWaveInfo();
    engine::Text* wave = CurrentWave.Get();
    if (!wave) return;
    if (shown) {
        const int32_t count = Fight().WaveCount;
        // CurrentWave counts from 0, hence the added one: the first of three waves reads 1/3. A
        // wave count of 0 leaves the text empty.
        Utility::SetTextContent(
            CurrentWave,
            count == 0 ? std::string() : base::Format("{0}/{1}", AbstractBattleViewEvent::CurrentWave + 1, count));
    }
    // The parent node is switched, so whatever surrounds the text disappears with it.
    if (engine::Node* panel = wave->GetNode()->Parent()) panel->SetActive(shown);
}

// Adds the amounts of one drop to the running totals in the model view: 5 and then 3 make 8.
// Refresh writes the totals into the labels.
void BattleUiView::MonsterDropItemsEvent(int32_t foodAndIron, int32_t treasureBoxes) {
    BattleUiModelView& model = ModelView();
    model.SetTreasureBoxNumber(model.TreasureBoxNumber() + treasureBoxes);
    model.SetFoodAndIronNumber(model.FoodAndIronNumber() + foodAndIron);
}

void BattleUiView::ElementInfoBtnClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("BattleRuleElementPopUp");
}

void BattleUiView::LootInfoBtnClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("BattleRuleLootPopUpView");
}

void BattleUiView::SpecialPawnInfoButtonClick() {
    const GdsStage* stage = Fight().GdsStage;
    // Without a stage the popup is still opened, with a null display as its data.
    std::shared_ptr<const PawnChangeRuleDisplay> display = stage ? stage->PawnChangeRulesDisplay : nullptr;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PawnChangeRulesDisplayPopupView::Name, display);
}

// Shows the float for one unit at its side's anchor point. A request that comes before the float
// has loaded is dropped, not queued.
void BattleUiView::ShowBattleUnitInfoEvent(const std::shared_ptr<BattleUnitModelViewObject>& unit) {
    engine::Node* floatNode = _battleUnitFloat.Get();
    if (!floatNode || !unit) return;
    // Hidden while it is moved and refilled, so the previous unit's data does not appear at the
    // new place.
    floatNode->SetActive(false);
    if (engine::Node* point = (unit->IsEnemy ? EnemyInfoPoint : HeroInfoPoint).Get())
        floatNode->Rect().SetPosition(point->Rect().Position());
    if (_battleUnitFloatView) _battleUnitFloatView->SetData(unit);
    floatNode->SetActive(true);
}

void BattleUiView::HideBattleUnitInfoEvent() {
    if (engine::Node* floatNode = _battleUnitFloat.Get()) floatNode->SetActive(false);
}

void BattleUiView::ShowCastSkillInfo(const std::shared_ptr<BattleUnitModelViewObject>& unit) {
    if (!unit) return;
    const GdsSkill* skill = unit->GdsSkill;
    // A unit without a skill clears the text, so the animation does not run with the name of the
    // previous skill.
    Utility::SetTextContent(CastSkillText, skill ? I18N::GetString(skill->DisplayName) : std::string());
    if (engine::Animator* animator = CastSkillAnimator.Get()) animator->SetTrigger(Show);
}

void BattleUiView::BattleReplaySpeedUpBtnClick() {
    // Steps through the rates and wraps around: with three entries the index goes 0, 1, 2, 0. The
    // list must not be empty, since its size is the divisor.
    _speedRateIndex = (_speedRateIndex + 1) % static_cast<int32_t>(_speedRateList.size());
    if (engine::Engine* engine = GetEngine())
        engine->SetTimeScale(_speedRateList[static_cast<size_t>(_speedRateIndex)]);
    // The picture list is filled separately from the rates and may be shorter; the button then
    // keeps its last picture while the speed still changes.
    if (static_cast<size_t>(_speedRateIndex) < BattleReplaySpeedSprites.size())
        Utility::SetImageSprite(BattleReplaySpeedImg, BattleReplaySpeedSprites[static_cast<size_t>(_speedRateIndex)]);
}

void BattleUiView::QuitFromBattleReplayBtnClick() { BattleSceneView::QuitFromBattleReplay(); }

// Index 0 stands for normal speed, so there is nothing to undo. Otherwise the engine's time scale
// is put back to 1, because it applies beyond this page and would speed up what follows the
// replay.
void BattleUiView::BeforeQuitFromBattleReplay() {
    if (_speedRateIndex == 0) return;
    if (engine::Engine* engine = GetEngine()) engine->SetTimeScale(1);
    _speedRateIndex = 0;
}

void BattleUiView::RegisterType() {
    auto& type = RegisterScreenType<BattleUiView>(Name);
    // OnUpdate depends on the update phase; without this flag the countdown would not advance
    // between refreshes.
    type.phases |= engine::PhaseUpdate;
    using V = BattleUiView;
    // The registered names are identical to the member names, so keep the two in step when a field
    // is added or renamed.
    engine::AddField(type, "QuitButton", &V::QuitButton);
    engine::AddField(type, "FoodIronDropNumberText", &V::FoodIronDropNumberText);
    engine::AddField(type, "TreasureBoxNumberText", &V::TreasureBoxNumberText);
    engine::AddField(type, "CountDownTimeText", &V::CountDownTimeText);
    engine::AddField(type, "TotalDamageText", &V::TotalDamageText);
    engine::AddField(type, "WaveBossInfoView", &V::WaveBossInfoView);
    engine::AddField(type, "HeroContent", &V::HeroContent);
    engine::AddField(type, "ItemContent", &V::ItemContent);
    engine::AddField(type, "AiToggle", &V::AiToggle);
    engine::AddField(type, "SpeedUpToggle", &V::SpeedUpToggle);
    engine::AddField(type, "SpeedUpRateText", &V::SpeedUpRateText);
    engine::AddField(type, "CancelSelectItemBtn", &V::CancelSelectItemBtn);
    engine::AddField(type, "ItemUseButton", &V::ItemUseButton);
    engine::AddField(type, "ItemName", &V::ItemName);
    engine::AddField(type, "ItemDesc", &V::ItemDesc);
    engine::AddField(type, "ItemUseText", &V::ItemUseText);
    engine::AddField(type, "ItemIcon", &V::ItemIcon);
    // The mask is registered through this instance field; BeforeBaseOnEnable copies it into the
    // static one.
    engine::AddField(type, "MaskNodeField", &V::MaskNodeField);
    // The order of the slots matters: RefreshItem fills slot i with position i.
    engine::AddField(type, "BattleItems", &V::BattleItems);
    engine::AddField(type, "ElementInfoBtn", &V::ElementInfoBtn);
    engine::AddField(type, "LootInfoBtn", &V::LootInfoBtn);
    engine::AddField(type, "CurrentWave", &V::CurrentWave);
    engine::AddField(type, "AutoFightEffect", &V::AutoFightEffect);
    engine::AddField(type, "SpeedUpEffect", &V::SpeedUpEffect);
    engine::AddField(type, "LeftTopObject", &V::LeftTopObject);
    engine::AddField(type, "EnemyInfoPoint", &V::EnemyInfoPoint);
    engine::AddField(type, "HeroInfoPoint", &V::HeroInfoPoint);
    engine::AddField(type, "CastSkillAnimator", &V::CastSkillAnimator);
    engine::AddField(type, "CastSkillText", &V::CastSkillText);
    engine::AddField(type, "WaveInfoObject", &V::WaveInfoObject);
    // The colour of the countdown text once 10 seconds or less remain.
    engine::AddField(type, "TimelessColor", &V::TimelessColor);
    engine::AddField(type, "TenSecondsCountDownImg", &V::TenSecondsCountDownImg);
    engine::AddField(type, "TenSecondsCountDownContent", &V::TenSecondsCountDownContent);
    engine::AddField(type, "StageSkillIconPanel", &V::StageSkillIconPanel);
    engine::AddField(type, "StageSkillBtnTemplate", &V::StageSkillBtnTemplate);
    engine::AddField(type, "StageSkillProgressPanel", &V::StageSkillProgressPanel);
    engine::AddField(type, "TierBreakContent", &V::TierBreakContent);
    engine::AddField(type, "TierBreakWaveText", &V::TierBreakWaveText);
    engine::AddField(type, "TierBreakEffectText", &V::TierBreakEffectText);
    engine::AddField(type, "LordSkill", &V::LordSkill);
    engine::AddField(type, "StopWatch", &V::StopWatch);
    engine::AddField(type, "SpecialRule", &V::SpecialRule);
    engine::AddField(type, "SpecialRuleText", &V::SpecialRuleText);
    engine::AddField(type, "TopLeftSpecialRule", &V::TopLeftSpecialRule);
    engine::AddField(type, "SpecialElement", &V::SpecialElement);
    engine::AddField(type, "SpecialRealm", &V::SpecialRealm);
    engine::AddField(type, "SpecialPawnInfoButton", &V::SpecialPawnInfoButton);
    engine::AddField(type, "BattleReplaySpeedUpBtn", &V::BattleReplaySpeedUpBtn);
    engine::AddField(type, "BattleReplaySpeedImg", &V::BattleReplaySpeedImg);
    // Entry i is the picture for entry i of _speedRateList, with normal speed first.
    engine::AddField(type, "BattleReplaySpeedSprites", &V::BattleReplaySpeedSprites);
    engine::AddField(type, "QuitFromBattleReplayBtn", &V::QuitFromBattleReplayBtn);
}
