#include "battle/presentation/BattleViewEventListener.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/scene/BattleSceneView.h"
#include "net/LoginManager.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

StringMap<BattleViewEventListener::EventBuilder>& Builders() {
    static StringMap<BattleViewEventListener::EventBuilder> builders;
    return builders;
}

// Names announced without a registered builder, each logged once.
std::set<std::string, std::less<>>& UnbuiltNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

bool IsEventName(std::string_view name) {
    const auto& names = BattleViewEventListener::EventNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What the presentation events need of the queue; installed by every new component, to the same effect.
void InstallQueueAccess() {
    AbstractBattleViewEvent::Queue.Component = []() -> engine::Component* {
        return BattleViewEventListener::Instance();
    };
    AbstractBattleViewEvent::Queue.ClearCurrentProcessingEvent = [] {
        BattleViewEventListener::CurrentProcessingEvent = nullptr;
    };
    AbstractBattleViewEvent::Queue.IsQueueEmpty = [] {
        return BattleViewEventListener::BattleViewEventQueue().empty();
    };
}

}  // namespace

OrderedMap<std::string, std::shared_ptr<SkillPlayProgress>>& BattleViewEventListener::SkillPlayProgresses() {
    static OrderedMap<std::string, std::shared_ptr<SkillPlayProgress>> progresses;
    return progresses;
}

std::deque<std::shared_ptr<AbstractBattleViewEvent>>& BattleViewEventListener::BattleViewEventQueue() {
    static std::deque<std::shared_ptr<AbstractBattleViewEvent>> queue;
    return queue;
}

bool BattleViewEventListener::IsProcessing() {
    return CurrentProcessingEvent && CurrentProcessingEvent->Status == EventProcessStatus::Processing;
}

std::string BattleViewEventListener::RealStashFileName() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return (user ? user->Id : std::string()) + std::string(LoginManager::BattleLogStashFileName);
}

std::optional<std::filesystem::path> BattleViewEventListener::StashFilePath() {
    // The folder the login reads the stash from.
    const std::optional<std::filesystem::path> folder = LoginManager::DataFolder();
    if (!folder) return std::nullopt;
    return *folder / RealStashFileName();
}

void BattleViewEventListener::RegisterEventBuilder(std::string_view name, EventBuilder builder) {
    if (!IsEventName(name))
        throw ArgumentException("BattleViewEventListener: \"" + std::string(name) + "\" is no presentation step",
                                "name");
    Builders().insert_or_assign(std::string(name), std::move(builder));
}

bool BattleViewEventListener::IsPayloadRequired(std::string_view name) {
    return std::find(RequiredPayloadNames.begin(), RequiredPayloadNames.end(), name) != RequiredPayloadNames.end();
}

void BattleViewEventListener::ClearEventBuilders() {
    Builders().clear();
    UnbuiltNames().clear();
}

void BattleViewEventListener::BattleEvent(const std::string& eventName, const std::any& eventParams) {
    // A search trial's steps happen on a copy of the battle: shown, they would put another board on the screen.
    if (!IsEventName(eventName) || BattleState::TrialRunning()) return;
    auto builder = Builders().find(eventName);
    if (builder == Builders().end() || !builder->second) {
        if (UnbuiltNames().insert(eventName).second)
            engine::Log::Error("BattleViewEventListener: no presentation is registered for \"" + eventName +
                               "\"; such steps are not shown");
        return;
    }
    std::shared_ptr<AbstractBattleViewEvent> event = builder->second(eventParams);
    if (!event) return;
    event->Status = EventProcessStatus::Waiting;
    BattleViewEventQueue().push_back(std::move(event));
}

void BattleViewEventListener::OnCreate() {
    InstallQueueAccess();
    _instance = this;
}

void BattleViewEventListener::OnEnable() {
    _battleEventSubscription = AbstractBattleCommand::BattleEvent().Subscribe(
        [this](const std::string& name, const std::any& payload) { BattleEvent(name, payload); });
}

void BattleViewEventListener::OnDisable() { _battleEventSubscription.Reset(); }

void BattleViewEventListener::OnUpdate() { StartNextEvent(); }

void BattleViewEventListener::StartNextEvent() {
    auto& queue = BattleViewEventQueue();
    if (queue.empty()) return;
    if (IsProcessing()) return;
    if (!TutorialGuideHook::Guiding() && !BattleSceneView::InBattleReplay && !StashClosed) StashRunningBattle();
    std::shared_ptr<AbstractBattleViewEvent> event = std::move(queue.front());
    queue.pop_front();
    _startedEvent = event;
    event->Status = EventProcessStatus::Processing;
    event->BeginProcess();
    // Assigned after BeginProcess: an event that finished at once stays current, Finished, until the next.
    CurrentProcessingEvent = std::move(event);
}

void BattleViewEventListener::StashRunningBattle() {
    // A report that cannot be built is logged and leaves no earlier report behind; the events still play.
    const auto refuse = [](const std::exception& error) {
        StashBattleLog = nullptr;
        engine::Log::Error(std::string("BattleViewEventListener: the battle report is not stashed: ") + error.what());
    };
    try {
        StashBattleLog = BattleUiModelView::GetBattleLog();
    } catch (const ArgumentOutOfRangeException& error) {
        // A fight type without a report.
        return refuse(error);
    } catch (const InvalidOperationException& error) {
        // Design data without the battle settings that price the revivals.
        return refuse(error);
    } catch (const KeyNotFoundException& error) {
        // Design data without a record the report reads (the equipment setting): thrown out of the queue's update,
        // it would stop every later event from starting.
        return refuse(error);
    }
    if (BattleSceneView::IsBattleLogUrlNullOrEmpty()) WriteStashFile(*StashBattleLog);
}

bool BattleViewEventListener::WriteStashFile(const BattleLog& log) {
    // The login reads the stash under the player's id; a file without one would never be read.
    if (!UserDataUpdateManager::UserDataInstance) {
        engine::Log::Error("BattleViewEventListener: no player is signed in; the battle report is not stashed");
        return false;
    }
    const std::optional<std::filesystem::path> path = StashFilePath();
    if (!path) {
        engine::Log::Error("BattleViewEventListener: no data folder; the battle report is not stashed");
        return false;
    }
    const nlohmann::ordered_json json = log;
    // Replaced whole through a temporary beside it: a write cut short leaves the previous report, which the
    // next login must still find.
    return engine::Files::WriteAtomic(*path, json.dump() + "\n");
}

void BattleViewEventListener::Reset() {
    CurrentProcessingEvent = nullptr;
    StashClosed = false;
    BattleViewEventQueue().clear();
    StopAllRoutines();
    _startedEvent = nullptr;
    BattleHasStart = false;
    auto& progresses = SkillPlayProgresses();
    // A playback's end may change the map; end a copy of the list.
    std::vector<std::shared_ptr<SkillPlayProgress>> running;
    running.reserve(progresses.size());
    for (const auto& [id, progress] : progresses) running.push_back(progress);
    for (const std::shared_ptr<SkillPlayProgress>& progress : running)
        if (progress) progress->ForceEnd();
    progresses.clear();
}

void BattleViewEventListener::ResetStaticFields() {
    CurrentProcessingEvent = nullptr;
    _startedEvent = nullptr;
    _instance = nullptr;
    StashBattleLog = nullptr;
    StashClosed = false;
    BattleViewEventQueue().clear();
    SkillPlayProgresses().clear();
    UnbuiltNames().clear();
    BattleHasStart = false;
}
