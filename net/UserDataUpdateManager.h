#pragma once
// Holds, for the whole run, the mirrors of the server's state (player, alliance, chat, account, version) and
// the server time, as one persistent component. The login and the resynchronisation replace the mirrors; the
// soft reload clears them. It runs the once-a-second player-state tick. The language refresh, the alliance
// chat's read time, the data-change notices and the alliance mirror's part of the tick belong to higher layers,
// which install them through Hooks (unset: skipped).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "foundation/GameSingleton.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Routine.h"

class UserData;
class AllianceData;
class ChatData;
class AccountData;
class VersionInfo;

class UserDataUpdateManager : public GameSingleton<UserDataUpdateManager> {
public:
    // Undoes a subscription made through a hook.
    using Unsubscribe = std::function<void()>;

    // The slots the higher layers fill; the soft reload keeps them.
    struct Hooks {
        // Replaces the holder's own tick routine when set (tests).
        static inline std::function<engine::Routine(UserDataUpdateManager&)> Tick;
        // The alliance mirror's part of a tick: its Data update, the co-op season's end (with the player id) and
        // the alliance war's timers.
        static inline std::function<void(AllianceData&, int64_t time)> UpdateAlliance;
        static inline std::function<void(AllianceData&, int64_t time, const std::string& playerId)> CheckGveEnd;
        static inline std::function<void(AllianceData&, int64_t time)> CheckAllianceWar;
        // Subscribes to the language loading step's change event.
        static inline std::function<Unsubscribe(std::function<void()>)> SubscribeLanguageChanged;
        // Raises the force-refresh of every open model view.
        static inline std::function<void()> ForcePostDataChange;
        // Subscribes to the data-change notices; the handler gets the chat channel a notice is about, or none.
        static inline std::function<Unsubscribe(std::function<void(std::optional<int32_t> chatChannel)>)>
            SubscribeAnyDataChange;
        // The post time of the last message of the alliance chat list; 0 when the list is empty.
        static inline std::function<int64_t()> LastAlliancePostTime;
        // The name of the alliance that a mirror holds; the alliance's feature installs it. While unset every
        // alliance reads as unnamed.
        static inline std::function<std::string(const AllianceData&)> AllianceName;
    };

    // The stored-settings key of the alliance chat's read time.
    static constexpr std::string_view LastReadTimeKey = "LastReadTime";
    // The chat channel number of the alliance channel.
    static constexpr int32_t AllianceChannel = 2;

    // Server time in Unix seconds as of the last tick or clock set-up.
    static int64_t Time;
    static std::shared_ptr<::UserData> UserDataInstance;
    static std::shared_ptr<AllianceData> AllianceInstance;
    static std::shared_ptr<ChatData> ChatDataInstance;
    static std::shared_ptr<AccountData> AccountDataInstance;
    static std::shared_ptr<VersionInfo> VersionInfoInstance;
    // Screens on which the scrolling broadcast pauses; the list object lives for the whole run.
    static std::vector<std::string> ScreenWithoutBroadcast;
    // Season id -> (stage mode -> province id), from the login reply.
    static std::optional<OrderedMap<std::string, OrderedMap<GdsEnumStageMode, std::string>>>
        SeasonOpenedFurthestProvinceDic;
    // A developer switch; while set the tick waits. Nothing in the client sets it.
    static bool DebugMenuIsOpen;
    // The remembered read time of the alliance chat.
    static int64_t LastReadTime() { return lastReadTime_; }

    // Real seconds between ticks; a scene may set another value.
    float UpdateInterval = 1.0f;

    // The player state's direct time checks of a tick, in the order they run.
    struct TickCheck {
        std::string_view Name;
        void (UserData::*Run)(int64_t time);
    };
    static const std::vector<TickCheck>& PlayerTickChecks();
    // One tick: Time becomes the server time; the player state and the alliance mirror run their due automatic
    // commands up to it; then the player's checks, the alliance mirror's checks, the ranked arena's check unless
    // it is closed, and the challenge events' check outside a fight and the protected period.
    static void Tick();

    // Time becomes the current server time.
    static void UpdateTime();
    // The furthest open province of a season in a mode from the player's season settings: the current one
    // before the entry's start time, the farthest one from then on; none without a player, settings, season or
    // mode.
    static std::optional<std::string> GetSeasonFurthestProvince(std::string_view seasonId, GdsEnumStageMode mode);

    static void ResetStaticFields();

    // The language handler: every open screen refreshes.
    void OnLanguageChanged();
    // The read-time set-up, on a data-change notice about the alliance channel.
    void OnAnyDataChange(std::optional<int32_t> chatChannel);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Waits until there is a player state and the game has been entered, then ticks at once and every
    // UpdateInterval real seconds; while DebugMenuIsOpen is set a tick waits frame by frame.
    engine::Routine TickRoutine();

    static int64_t lastReadTime_;
    static engine::RoutineHandle tickRoutine_;
    Unsubscribe languageSubscription_;
    Unsubscribe dataChangeSubscription_;
};
