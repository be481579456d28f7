/*
 * Runs two independent watches once the game is entered: one for a changed content checksum, one
 * for requested offer-table refetches. Both poll static fields of AbstractUserCommand. The bundle
 * watch ends in a dialogue whose button reloads the client, while the table watch works without
 * the player and clears the request itself.
 */
#include "startup/reload/RegularCheckNewBundles.h"

#include <exception>
#include <memory>
#include <random>

#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/AbstractUserCommand.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/VersionInfo.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/OtpTablesLoadingItem.h"
#include "startup/reload/ReloadManager.h"

namespace {

// This version's content checksum; empty without configuration.
std::string ConfiguredMd5() {
    const std::shared_ptr<VersionInfo>& version = UserDataUpdateManager::VersionInfoInstance;
    return version ? version->Md5() : std::string();
}

void LogWatchError(std::exception_ptr error) {
    // A null error means that the watch ended normally, as the table watch does when its allowance
    // is used up.
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RegularCheckNewBundles: a watch stopped: ") + e.what());
    }
}

}  // namespace

void RegularCheckNewBundles::OnEnable() {
    _enterGameSubscription = GameController::EnterGameAction.Subscribe([this] { StartWatches(); });
}

void RegularCheckNewBundles::OnDisable() { _enterGameSubscription.Reset(); }

void RegularCheckNewBundles::StartWatches() {
    // Each watch has its own routine, so an exception that stops one is logged and leaves the
    // other running.
    RoutineUtils::StartThrowingRoutine(this, BundleWatch(), &LogWatchError);
    RoutineUtils::StartThrowingRoutine(this, ServerTableWatch(), &LogWatchError);
}

IteratorRoutine RegularCheckNewBundles::BundleWatch() {
    while (true) {
        const std::string configured = ConfiguredMd5();
        const std::string& reported = AbstractUserCommand::TheLatestMd5;
        // With a checksum still empty or a guide running, the test is repeated on the next frame
        // and not after CheckInterval, so the comparison starts as soon as it can.
        if (TutorialGuideHook::Guiding() || configured.empty() || reported.empty()) {
            co_yield nullptr;
            continue;
        }
        if (reported != configured) {
            while (SceneController::CurrentSceneState == SceneEnum::Battle || StartupHooks::NormalLayerViewCount() > 0)
                co_yield nullptr;
            // Cleared before the dialogue opens, since its button sets the flag; a value left from
            // an earlier dialogue would end the wait below at once.
            _confirm = false;
            // The dialogue can outlive this component, so its callback holds a Ref and checks it
            // before touching the flag.
            engine::Ref<RegularCheckNewBundles> self(this);
            StartupHooks::ShowPreloadErrorDialogue(
                I18N::GetString("error_popup_title"), I18N::GetString("content_get_info"),
                I18N::GetString("ui_continue"), std::nullopt, false,
                [self] {
                    if (RegularCheckNewBundles* watch = self.Get()) watch->_confirm = true;
                    ReloadManager::Reload();
                },
                nullptr, false);
            while (!_confirm) co_yield nullptr;
            continue;
        }
        co_yield engine::WaitForSeconds(CheckInterval);
    }
}

IteratorRoutine RegularCheckNewBundles::ServerTableWatch() {
    _getServerTableCounts = 0;
    while (true) {
        if (!AbstractUserCommand::NeedReloadServerTables) {
            co_yield engine::WaitForSecondsRealtime(CheckInterval);
            continue;
        }
        // Tested only when a request is pending: after four refetches the fifth request finds the
        // counter at 4 and ends the routine, with the request flag still set.
        if (_getServerTableCounts >= MaxServerTableCounts) co_return;
        std::mt19937 generator(static_cast<uint32_t>(Foundation::Utility::GetRandomSeed()));
        const int32_t wait = std::uniform_int_distribution<int32_t>(RefetchWaitMin, RefetchWaitMax)(generator);
        co_yield engine::WaitForSecondsRealtime(wait);
        co_yield OtpTablesLoadingItem::GetTableDataRoutine();
        // Cleared after the fetch, so requests repeated during the random wait are served by this
        // one fetch and count once.
        AbstractUserCommand::NeedReloadServerTables = false;
        ++_getServerTableCounts;
    }
}
