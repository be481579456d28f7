/*
 * Fills the static hook slots of the messenger manager and the login manager with small lambdas.
 * The lambdas capture nothing and look up the shared player state when they are called, so they
 * can be installed before a player exists and follow a later change of the instance. Queries
 * answer with false or an empty list while there is no player; package actions go through commands
 * created by name. Installing runs no listener set-up: that waits until the login calls its two
 * slots.
 */
#include "startup/boot/TriggerReactions.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/messenger/NewMessengerManager.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Hooks = NewMessengerManager::Hooks;

// Returns a shared pointer by value, so the state stays alive for the caller even if the static
// instance is replaced meanwhile.
std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }

const OneTimePackage* HeldPackage(const UserData& user, const std::string& packageId) {
    return user.OneTimePackages ? user.OneTimePackages->get(packageId) : nullptr;
}

// Builds one of the package commands by wire name and executes it on the current player state.
template <class... Args>
void ExecutePackageCommand(std::string_view name, int64_t time, Args... args) {
    std::shared_ptr<UserData> user = User();
    if (!user) return;
    // The type list is spelled out so that the player state goes in as a Data pointer rather than
    // a UserData one. For "otp_popup_mark" it is int64_t, shared_ptr<Data>, std::string, bool.
    // When no command comes back, nothing is executed.
    if (auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, time, user, args...))
        command->Execute();
}

// Logs a std::exception and swallows it; a thrown object of another type still reaches the login.
void Guarded(const std::string& what, void (*setUp)()) {
    try {
        setUp();
    } catch (const std::exception& error) {
        engine::Log::Error("the " + what + " listeners are not set up: " + error.what());
    }
}

}  // namespace

void InstallTriggerReactionHooks() {
    Hooks::CurrentTime = [] { return UserDataUpdateManager::Time; };
    Hooks::UserData = []() -> std::shared_ptr<BaseModelObject> { return User(); };
    Hooks::IsGuiding = [] { return TutorialGuideHook::Guiding(); };

    Hooks::HeldPackageIds = [] {
        std::vector<std::string> ids;
        if (std::shared_ptr<UserData> user = User(); user && user->OneTimePackages)
            for (const auto& [id, package] : *user->OneTimePackages) ids.push_back(id);
        return ids;
    };
    Hooks::IsPackageRemoved = [](const std::string& id) {
        std::shared_ptr<UserData> user = User();
        // No player also gives false, so a caller cannot tell that case from a package that was
        // not removed.
        return user && user->RemoveOtpDictionary.contains(id);
    };
    Hooks::CheckOneTimePackageRequirements = [](int64_t time, const GdsOneTimePackage* record) {
        std::shared_ptr<UserData> user = User();
        return user && user->CheckOneTimePackageRequirements(time, record);
    };
    Hooks::OtpPackageCheckPopup = [](int64_t time, const std::string& id) {
        std::shared_ptr<UserData> user = User();
        return user && user->OtpPackageCheckPopup(time, id);
    };
    Hooks::IsPopupRre = [](const std::string& id) {
        std::shared_ptr<UserData> user = User();
        const OneTimePackage* package = user ? HeldPackage(*user, id) : nullptr;
        return package && package->IsPopupRre;
    };
    Hooks::OpenOneTimePackage = [](int64_t time, const std::string& id) {
        ExecutePackageCommand("check_show_otp", time, id);
    };
    Hooks::MarkOtpPopup = [](int64_t time, const std::string& id) {
        ExecutePackageCommand("otp_popup_mark", time, id, true);
    };

    Hooks::TrackEvent = [](const std::string& eventName, const nlohmann::ordered_json& values) {
        PlatformAsync::AppFlyerTrackEvent(eventName, values);
    };
    Hooks::UnlockAchievement = [](const std::string& id, const std::string& unlockKey) {
        PlatformAsync::UnlockAchievement(id, unlockKey);
    };
    Hooks::PackageName = [] { return PlatformAsync::GetPackageName(); };
    Hooks::RegisterNativeCallback = [](const std::string& method, std::function<void(const std::string&)> handler) {
        PlatformAsync::RegisterNativeCallback(method, std::move(handler));
    };

    // A design table that does not decode costs its reactions, not the login.
    LoginManager::Hooks::LoginStarting = [] { Guarded("tracking", &NewMessengerManager::InitBeforeLogin); };
    LoginManager::Hooks::LoginFinished = [] {
        // Guarded separately, so a failure in the package listeners still lets the achievement
        // listeners be set up.
        Guarded("one-time package", &NewMessengerManager::InitAfterLogin);
        Guarded("achievement", &NewMessengerManager::InitAchievementEvents);
    };
}
