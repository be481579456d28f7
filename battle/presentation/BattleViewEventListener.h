#pragma once
// The presentation queue of the battle scene. The battle model announces each step of a battle at once, with
// a short name and a payload, through AbstractBattleCommand::BattleEvent; the queue turns every step into a
// presentation event and starts them strictly one at a time, at most one a frame. Before each start it builds
// the running battle's report and, when the battle is played live, stashes it in the battle stash file, from
// which the next login reports a fight that was cut short.
//
// The component's state is all static: one instance lives in the battle scene, and the queue and the
// playback map are made once and afterwards only cleared.

#include <any>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "base/Exceptions.h"
#include "base/InvalidCastException.h"
#include "base/OrderedMap.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BattleLog;
class SkillPlayProgress;

class BattleViewEventListener : public engine::Component {
public:
    // Builds the presentation event of one announced step from the model's payload.
    using EventBuilder = std::function<std::shared_ptr<AbstractBattleViewEvent>(const std::any& payload)>;

    // The step names that become presentation events; any other name (the model's "BattleOver" among them)
    // queues nothing.
    static constexpr std::array<std::string_view, 12> EventNames{"G",
                                                                 "E",
                                                                 "T",
                                                                 "S",
                                                                 "I",
                                                                 "R",
                                                                 "LordSkill",
                                                                 "PawnsEliminate",
                                                                 "PawnsFill",
                                                                 "PawnsRearrange",
                                                                 "RoundSettlement",
                                                                 "TimeEnd"};
    // The names whose events cannot do without their payload: one of another type is an InvalidCastException; a
    // null (empty) payload is no cast and gives a null payload.
    static constexpr std::array<std::string_view, 3> RequiredPayloadNames{"E", "T", "RoundSettlement"};

    // The event started last; the event clears it when it finishes.
    static inline std::shared_ptr<AbstractBattleViewEvent> CurrentProcessingEvent;
    // The report built for the latest stash write.
    static inline std::shared_ptr<BattleLog> StashBattleLog;
    // The battle's end was accepted and its stash deleted: the steps still shown write none again. False from
    // the next reset.
    static inline bool StashClosed = false;
    // The gate-init event has put the board and the heroes on screen; false again from the next reset.
    static inline bool BattleHasStart = false;

    // The running skill playbacks by their Id.
    static OrderedMap<std::string, std::shared_ptr<SkillPlayProgress>>& SkillPlayProgresses();
    // Events announced and not yet started, oldest first.
    static std::deque<std::shared_ptr<AbstractBattleViewEvent>>& BattleViewEventQueue();
    // The component, set when it is created and cleared only by the static reset; every presentation event
    // starts its timed routines on it.
    static BattleViewEventListener* Instance() { return _instance.Get(); }

    // An event is playing: the current one is Processing. The auto-fight and the replay act only while false.
    static bool IsProcessing();
    // The player's id followed by the login's stash suffix, "BattleLogStashFile.txt".
    static std::string RealStashFileName();
    // The stash file in the data folder; none without a data folder.
    static std::optional<std::filesystem::path> StashFilePath();

    // The presentation kinds register one builder per name of EventNames; another name is an ArgumentException.
    // An announced name without a builder queues nothing and is logged once.
    static void RegisterEventBuilder(std::string_view name, EventBuilder builder);
    // The builder that constructs Event from the payload read as Payload (null when it is of another type).
    template <class Event, class Payload>
    static void RegisterEventKind(std::string_view name) {
        RegisterEventBuilder(name, [key = std::string(name)](const std::any& payload) {
            return std::static_pointer_cast<AbstractBattleViewEvent>(
                std::make_shared<Event>(PayloadOf<Payload>(key, payload)));
        });
    }
    // The payload read as Payload; null when it is empty or of another type, which for RequiredPayloadNames is
    // an InvalidCastException.
    template <class Payload>
    static const Payload* PayloadOf(std::string_view name, const std::any& payload) {
        const Payload* value = std::any_cast<Payload>(&payload);
        if (!value && payload.has_value() && IsPayloadRequired(name)) throw InvalidCastException();
        return value;
    }
    static bool IsPayloadRequired(std::string_view name);

    // The handler on the battle model's hook while the component is enabled: queues the step's event.
    void BattleEvent(const std::string& eventName, const std::any& eventParams);

    // When the battle scene is left: the current and the waiting events are dropped, every routine on the
    // component stops (the current event's and the countdown), the battle has not started, and every running
    // playback is force-ended and forgotten.
    void Reset();
    // The soft reload: everything is emptied; running playbacks are forgotten without being ended.
    static void ResetStaticFields();
    // Forgets the registered builders (tests).
    static void ClearEventBuilders();

    // Replaces the stash file by one line, the report's JSON, so that it always holds the latest report.
    static bool WriteStashFile(const BattleLog& log);
    // The stash step before an event: builds the running battle's report into StashBattleLog and writes it
    // when the battle is played live. A report that cannot be built (a fight type without one, or design
    // data without the battle settings or a record the report reads) is logged, StashBattleLog is null and
    // nothing is written; without a
    // signed-in player the report is built but not written.
    static void StashRunningBattle();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // The per-frame step: start the oldest event once nothing plays, stashing the report first.
    void StartNextEvent();

    static inline engine::Ref<BattleViewEventListener> _instance;
    // The event started last, held until the next one starts or a reset: its ending lets go of
    // CurrentProcessingEvent while the event's own routine is still running.
    static inline std::shared_ptr<AbstractBattleViewEvent> _startedEvent;
    Event<const std::string&, const std::any&>::Subscription _battleEventSubscription;
};
