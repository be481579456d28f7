// The battle page's auto-fight, speed-up and move hint: the two toggles' handlers, the routine that plays the
// player's side while the battle is idle, the hint of a possible exchange after 5 s of real idle time, and the
// stored speed-up choice per player and fight type.

#include <exception>
#include <memory>
#include <random>
#include <string>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroView.h"
#include "foundation/MillisecondsStopWatch.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/FixedNativeBugToggle.h"

using PlinthUtils::Utility;

namespace {

// Both delays are in seconds. The hint's delay is compared with the engine's real time since
// startup, so a changed time scale does not shorten it.
constexpr double AutoFightInterval = 0.5;
constexpr double HintDelay = 5.0;
constexpr const char* PassAdPopupViewName = "PassAdPopupView";

// A toggle missing from the page counts as off.
bool ToggleOn(const engine::Ref<FixedNativeBugToggle>& toggle) {
    const FixedNativeBugToggle* t = toggle.Get();
    return t && t->isOn();
}

// Sets a toggle; a change raises its handler.
void SetToggle(const engine::Ref<FixedNativeBugToggle>& toggle, bool on) {
    if (FixedNativeBugToggle* t = toggle.Get()) t->set_isOn(on);
}

// The setting is keyed by the fight type's number, and a type without an entry gets no speed-up.
bool SpeedUpAllowed(FightType type) {
    const bool* allowed = Attacker::BattleSetting().SpeedUpConfig.get(static_cast<int32_t>(type));
    return allowed && *allowed;
}

// Any value above zero counts as holding the pass; without a loaded player the answer is no.
bool HoldsSpeedUpPass() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->BattleSpeedUp > 0;
}

// The device's stored settings for the speed-up choice. Its key already starts with the player's id, so it is
// kept as it is, without the per-player prefix of the player's own settings; none without a loaded player.
engine::Settings* SpeedUpStore() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && !user->Id.empty() ? engine::Engine::CurrentSettings() : nullptr;
}

}  // namespace

// These names become part of the stored speed-up keys, so changing one makes the choices already
// saved under it unreachable.
std::string BattleUiView::FightTypeName(FightType type) {
    switch (type) {
        case FightType::None:
            return "None";
        case FightType::Pve:
            return "Pve";
        case FightType::Titan:
            return "Titan";
        case FightType::Arena:
            return "Arena";
        case FightType::Quest:
            return "Quest";
        case FightType::ChallengeEvent:
            return "ChallengeEvent";
        case FightType::ChallengeBattle:
            return "ChallengeBattle";
        case FightType::TrainTower:
            return "TrainTower";
        case FightType::Loot:
            return "Loot";
        case FightType::Romance:
            return "Romance";
        case FightType::RankingArena:
            return "RankingArena";
        case FightType::WorldBoss:
            return "WorldBoss";
        case FightType::Gve:
            return "Gve";
        case FightType::Tournament:
            return "Tournament";
        case FightType::Gvg:
            return "Gvg";
        case FightType::EventTower:
            return "EventTower";
        case FightType::SpQuest:
            return "SpQuest";
        case FightType::DailyQuest:
            return "DailyQuest";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// Player id "42" in an Arena fight gives "42ArenaBattleSpeedUp". Reading and writing both build
// the key here, so the two cannot drift apart.
std::string BattleUiView::SpeedUpKey() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return (user ? user->Id : std::string()) + FightTypeName(AbstractBattleCommand::FightData().FightType) +
           "BattleSpeedUp";
}

// The listener is tied to an entry in _subscriptions: a shared pointer that holds null but has a
// deleter, which still runs when the last copy is dropped and removes the listener. The toggle is
// looked up again at that moment because it may already have been destroyed. The listener captures
// the page itself, so the entry must be dropped before the page goes away.
void BattleUiView::ListenToggle(const engine::Ref<FixedNativeBugToggle>& ref, void (BattleUiView::*handler)(bool)) {
    FixedNativeBugToggle* toggle = ref.Get();
    if (!toggle) return;
    const EventToken token = toggle->onValueChanged.AddListener([this, handler](bool on) { (this->*handler)(on); });
    engine::Ref<FixedNativeBugToggle> weak(toggle);
    _subscriptions.push_back(std::shared_ptr<void>(nullptr, [weak, token](void*) {
        if (FixedNativeBugToggle* t = weak.Get()) t->onValueChanged.RemoveListener(token);
    }));
}

// The state left by an earlier fight is reset first, so that the two routines started at the end
// begin with a free round and no running idle clock.
void BattleUiView::EnableAutoFightAndFlight() {
    _canDoRoundOperate = true;
    _userOperateStartTime.reset();
    _hasPostHintEvent = false;
    _waitingForFightFailed = false;
    ListenToggle(AiToggle, &BattleUiView::AutoFightStatusChange);
    ListenToggle(SpeedUpToggle, &BattleUiView::SpeedUpStatusChange);
    ListenClick(QuitButton, &BattleUiView::QuitButtonClick);
    Keep(ContinueFight.Subscribe([this] { CancelAutoFight(); }));
    Keep(AiToggleIsOn.Subscribe([this] { ChangeAiToggleState(); }));
    Keep(BattleFinishEvent.Subscribe([this] { BattleFinish(); }));
    // The round settled or the next wave entered: the player's side may act again.
    Keep(GateView::RoundSettlementCompleteEvent.Subscribe([this] { _canDoRoundOperate = true; }));
    Keep(GateView::EnterNextWaveCompleteEvent.Subscribe([this] { _canDoRoundOperate = true; }));
    Keep(UiManager::QuitInBattleSceneEvent.Subscribe([this] { QuitByEsc(); }));
    BindFightFailedReply();
    _autoFightRoutine = StartRoutine(TryAutoFightRoutine());
    _hintRoutine = StartRoutine(HintRoutine());
}

// Stops only the routines and the idle clock; the listeners added on enabling last as long as
// their entries in _subscriptions.
void BattleUiView::DisableAutoFightAndFlight() {
    _autoFightRoutine.Stop();
    _hintRoutine.Stop();
    _userOperateStartTime.reset();
}

void BattleUiView::AutoFightStatusChange(bool isOn) {
    BattleUiModelView::IsAutoFight = isOn;
    IsAutoFighting = isOn;
    Utility::SetActive(AutoFightEffect, isOn);
}

// The model's flag is written directly as well, because the toggle's handler does not run when the
// toggle is missing or already off. IsAutoFighting and the effect follow through the handler only.
void BattleUiView::CancelAutoFight() {
    BattleUiModelView::IsAutoFight = false;
    SetToggle(AiToggle, false);
}

void BattleUiView::ChangeAiToggleState() {
    BattleUiModelView::IsAutoFight = true;
    SetToggle(AiToggle, true);
}

// An automatic step needs a quiet battle: the round open, no winner yet, no item selected (index
// -1), no view event running or queued, no mana change under way and time left.
bool BattleUiView::AutoFightCanAct() const {
    return BattleUiModelView::IsAutoFight && _canDoRoundOperate && PawnView::CanOperateWhileAutoFight() &&
           !AbstractBattleCommand::FightData().GetUserWin().has_value() && GateView::SelectItemIndex() == -1 &&
           !BattleViewEventListener::IsProcessing() && BattleViewEventListener::BattleViewEventQueue().empty() &&
           !HeroView::ManaIsChanging() && !AbstractBattleViewEvent::LeftTimeCountDownEnd();
}

engine::Routine BattleUiView::TryAutoFightRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(AutoFightInterval);
        if (!AutoFightCanAct()) continue;
        // Stays false if the step throws, so a failed step closes the round like a board move,
        // until a settled round or a new wave opens it again. The catch keeps the exception from
        // ending the routine.
        bool castSkill = false;
        try {
            castSkill = BattleState::AutoFightOnce(false);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("BattleUiView: the auto-fight step failed: ") + e.what());
        }
        // A board move (or nothing to do) waits for the round settlement; a cast tries again next time.
        if (!castSkill) _canDoRoundOperate = false;
    }
}

// Looser than AutoFightCanAct: it ignores the auto-fight flag, a selected item and the event
// queue, but also requires that no skill effect is playing.
bool BattleUiView::PlayerSideIdle() const {
    return _canDoRoundOperate && PawnView::CanOperateWhileAutoFight() &&
           !AbstractBattleCommand::FightData().GetUserWin().has_value() &&
           AbstractBattleViewEvent::PlayingSkillEffectCount < 1;
}

// An empty _userOperateStartTime means the player's side is busy. Becoming idle starts the clock,
// and becoming busy clears it and withdraws the hint, so each idle stretch shows at most one hint.
engine::Routine BattleUiView::HintRoutine() {
    while (true) {
        // Waiting comes first so that every continue below still gives up the frame; otherwise the
        // loop would spin without end.
        co_await engine::NextFrame();
        engine::Engine* engine = GetEngine();
        if (!engine) continue;
        const double now = engine->RealtimeSinceStartup();
        const bool idle = PlayerSideIdle();
        if (idle && !_userOperateStartTime) {
            _userOperateStartTime = now;
            _hasPostHintEvent = false;
        } else if (!idle && _userOperateStartTime) {
            _userOperateStartTime.reset();
            StopHintEvent.Invoke();
        }
        // With idling begun at 100.0, the search for an exchange starts once the clock reads
        // 105.0.
        if (!_userOperateStartTime || _hasPostHintEvent || now - *_userOperateStartTime < HintDelay) continue;
        const std::optional<std::vector<int32_t>> exchanges =
            AbstractBattleCommand::PawnsData().GetAvailableExchanges();
        // Nothing is marked as posted here, so the search runs again on the next frame. The check
        // also keeps size() - 1 below from wrapping around on an empty list.
        if (!exchanges || exchanges->empty()) continue;
        // Presentation randomness: never the battle's seeded generator.
        std::uniform_int_distribution<size_t> pick(0, exchanges->size() - 1);
        // An exchange packs two pawns into four decimal digits, column and row of the first, then
        // of the second: 2324 gives (2, 3) and (2, 4). Each coordinate must therefore stay within
        // 0 to 9.
        const int32_t v = (*exchanges)[pick(Foundation::Utility::Random())];
        _hasPostHintEvent = true;
        StartHintEvent.Invoke(v / 1000, v % 1000 / 100);
        StartHintEvent.Invoke(v % 100 / 10, v % 10);
    }
}

// Switching off skips the rule and pass checks, so normal speed can be restored in any fight.
void BattleUiView::SpeedUpStatusChange(bool isOn) {
    engine::Engine* engine = GetEngine();
    if (!isOn) {
        if (engine) engine->SetTimeScale(1);
        Utility::SetActive(SpeedUpEffect, false);
        return;
    }
    const FightData& fight = AbstractBattleCommand::FightData();
    if (!SpeedUpAllowed(fight.FightType)) return;
    if (!HoldsSpeedUpPass()) {
        // Auto-fight stops as the pass popup is requested. Setting the speed-up toggle back calls
        // this handler again with false, which resets the time scale and the effect.
        SetToggle(AiToggle, false);
        SetToggle(SpeedUpToggle, false);
        auto param = std::make_shared<PassAdPopupViewIps>();
        if (const GdsChannelSetting* channel = GdsManager::GdsChannelSetting()) param->PassId = channel->RarePass;
        param->ForcePopup = false;
        const engine::Ref<BattleUiView> self(this);
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(PassAdPopupViewName, param, true, false, [self] {
                // The page may be gone by the time this runs. If the pass is now held, switching
                // the toggle on enters the handler again and passes the check this time;
                // auto-fight stays off.
                BattleUiView* page = self.Get();
                if (page && HoldsSpeedUpPass()) SetToggle(page->SpeedUpToggle, true);
            });
        StartupHooks::UploadOpenPassAdPopViewLog(fight.StageId);
        return;
    }
    // The rate is in ten-thousandths: 15000 gives a time scale of 1.5. The floating-point divisor
    // keeps the fraction.
    if (engine) engine->SetTimeScale(Attacker::BattleSetting().SpeedUpRate / 10000.0);
    Utility::SetActive(SpeedUpEffect, true);
}

// Later refreshes must not overwrite what the player has chosen since, hence the flag. Only a
// stored 1 switches the toggle on, and this goes through the handler, so a player who no longer
// holds the pass gets the popup instead.
void BattleUiView::ApplyStoredSpeedUp() {
    if (!_speedUpFirstRefresh) return;
    _speedUpFirstRefresh = false;
    const engine::Settings* settings = SpeedUpStore();
    SetToggle(SpeedUpToggle, settings && settings->GetInt(SpeedUpKey()) == 1);
}

void BattleUiView::StoreSpeedUpChoice() {
    engine::Settings* settings = SpeedUpStore();
    if (!settings) return;
    settings->SetInt(SpeedUpKey(), ToggleOn(SpeedUpToggle) ? 1 : 0);
    if (!settings->Save()) engine::Log::Warning("BattleUiView: the speed-up choice could not be saved");
}

void BattleUiView::BattleFinish() {
    // Must come before the toggles are switched off, or 0 would be stored every time.
    StoreSpeedUpChoice();
    SetToggle(AiToggle, false);
    // Through the handler this also returns the time scale to 1 for whatever follows the fight.
    SetToggle(SpeedUpToggle, false);
    // The effects are set again from the toggles' real state, since a toggle that was already off
    // raised no handler.
    Utility::SetActive(AutoFightEffect, ToggleOn(AiToggle));
    Utility::SetActive(SpeedUpEffect, ToggleOn(SpeedUpToggle));
    if (MillisecondsStopWatch* watch = StopWatch.Get()) watch->StopCount();
    _needUpdateTime = false;
    Utility::SetActive(TenSecondsCountDownContent, false);
}
