#pragma once
// The reactions that design data drives through the trigger-event bus: one-time packages that open and later
// pop up when their triggers match, tracking events forwarded to the install-attribution service, and
// achievements unlocked on the platform's game service. The records come from the design tables; the player
// state, its commands and the native bridge belong to higher layers, which fill Hooks at start-up (an unset
// hook is skipped, or answers as its comment says). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/StringHash.h"
#include "foundation/messenger/NewMessenger.h"

class BaseModelObject;
class BaseTriggerEventItem;
class GdsAchievement;
class GdsOneTimePackage;
class GdsTrackEvent;

class NewMessengerManager {
public:
    struct Hooks {
        // The player-state clock and the player state of the current login (null before login), as the
        // rules see it.
        static inline std::function<int64_t()> CurrentTime;
        static inline std::function<std::shared_ptr<BaseModelObject>()> UserData;
        // Whether a tutorial guide is running; no guide while unset.
        static inline std::function<bool()> IsGuiding;

        // One-time packages of the player: the ids held, whether an id counts as gone until the next load,
        // the open and pop-up rules, the pop-up mark of a held package.
        static inline std::function<std::vector<std::string>()> HeldPackageIds;
        static inline std::function<bool(const std::string& packageId)> IsPackageRemoved;
        static inline std::function<bool(int64_t time, const GdsOneTimePackage* record)>
            CheckOneTimePackageRequirements;
        static inline std::function<bool(int64_t time, const std::string& packageId)> OtpPackageCheckPopup;
        static inline std::function<bool(const std::string& packageId)> IsPopupRre;
        // Executes the open command, and the automatic command that sets the pop-up mark.
        static inline std::function<void(int64_t time, const std::string& packageId)> OpenOneTimePackage;
        static inline std::function<void(int64_t time, const std::string& packageId)> MarkOtpPopup;

        // Whether the current player state holds the achievement; true without a player state.
        static inline std::function<bool(const std::string& achievementId)> AchievementHeld;
        // Executes the record command at the player's clock.
        static inline std::function<void(const std::string& achievementId)> SaveAchievement;

        // The native bridge: the install-attribution event, the achievement unlock, the application's package
        // identifier and the registration of a handler of a native message.
        static inline std::function<void(const std::string& eventName, const nlohmann::ordered_json& values)>
            TrackEvent;
        static inline std::function<void(const std::string& id, const std::string& unlockKey)> UnlockAchievement;
        static inline std::function<std::string()> PackageName;
        static inline std::function<void(const std::string& method, std::function<void(const std::string&)>)>
            RegisterNativeCallback;
    };

    // The native message that reports an unlocked achievement.
    static constexpr std::string_view AchievementUnlockCallback = "achievementUnlockHandler";

    // The listener kept per package id (open and pop-up), per tracking event id and per achievement id.
    static StringMap<ListenerInfo> OneTimePackageListenerInfos;
    static StringMap<ListenerInfo> OtpPopupListenerInfos;
    static StringMap<ListenerInfo> TrackEventListenerInfos;
    static StringMap<ListenerInfo> AchievementListenerInfos;

    static int64_t CurrentTime();

    static void InitBeforeLogin();
    static void InitAfterLogin();

    // Every tracking event of the design table, in table order.
    static void InitAllTrackEventHandler();
    static void AddTrackEventHandler(const GdsTrackEvent& gdsTrackEvent);
    static void RemoveTrackEventHandler(const std::string& trackEventId);

    // Open listeners for the packages the player neither holds nor has dropped, then pop-up listeners for the
    // held ones that are not dropped.
    static void InitAllOneTimePackageHandler();
    // Registers a package's open listener unless the server judges the package.
    static void AddOtpOpenHandler(const std::string& packageId);
    static void AddOtpPopupHandler(const std::string& packageId);
    static void RemoveCreateOneTimePackageHandler(const std::string& packageId);
    static void RemovePopupOtpHandler(const std::string& packageId);

    // The handlers; info is the package, tracking event or achievement id. An id that its table lacks raises
    // the table's lookup error.
    static void CheckOneTimePackage(const BaseTriggerEventItem& eventMessageInfo, const std::string& info);
    static void CheckOtpPopup(const BaseTriggerEventItem& eventMessageInfo, const std::string& info);
    static void CheckTrackEvent(const BaseTriggerEventItem& eventMessageInfo, const std::string& info);

    // The parameters of a tracking event: its parameter kinds in order, each under its attribution key with the
    // item's extra value (null when missing). A kind listed twice is an ArgumentException, an unknown kind an
    // ArgumentOutOfRangeException.
    static nlohmann::ordered_json GetTrackEventParam(const BaseTriggerEventItem& eventMessageInfo,
                                                     const std::string& trackEventId);
    // The item's extra value under key as text; none when the key is missing or the value is null.
    static std::optional<std::string> GetExtraInfo(const BaseTriggerEventItem* eventMessageInfo, std::string_view key);

    // Registers the native unlock message's handler, then listeners for the achievements that are neither held
    // nor settled at once.
    static void InitAchievementEvents();
    static void CheckAchievementTrackEvent(const BaseTriggerEventItem& eventMessageInfo, const std::string& info);
    // Unlocks the achievement on the platform when its condition passes. True when it was unlocked now or this
    // build has no key for it; false while the condition fails.
    static bool CheckUploadAchievement(const GdsAchievement& achievement);

    // The device's achievement message, a JSON object with "achievement_id". An empty text, a text that is no
    // such object, an empty id or one already held does nothing.
    static void SaveAchievementIdHandler(std::string_view message);

    // Empties the kept listeners; the bus's own reset empties its tables.
    static void ResetStaticFields();
};
