/*
 * Sorts the client into one of three outcomes: up to date, outdated but allowed in, or stopped for
 * good. Only the first two let the routine end; the static IsLatest carries the difference between
 * them to later readers. The configured versions come from the shared version record, which must
 * be filled before this step runs for the check to take place.
 */
#include "startup/loading/VersionCheckLoadingItem.h"

#include <exception>
#include <optional>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/VersionInfo.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/CurrentEngine.h"

namespace {

// The comparison of the client's version with a configured one; a version that is not dot-separated numbers
// fails naming both.
Foundation::VersionCompareResult Compare(const std::string& client, const std::string& configured) {
    try {
        return Foundation::Utility::VersionCompare(client, configured);
    } catch (const std::exception& e) {
        throw FormatException("The versions \"" + client + "\" and \"" + configured +
                              "\" cannot be compared: " + e.what());
    }
}

}  // namespace

IteratorRoutine VersionCheckLoadingItem::ActualLoadingRoutine() {
    const std::shared_ptr<VersionInfo> info = UserDataUpdateManager::VersionInfoInstance;
    // No version record means nothing to compare with: the client passes and counts as the latest.
    if (!info) {
        IsLatest = true;
        co_return;
    }
    using Foundation::VersionCompareResult;
    const std::string version = CurrentEngine().GetApplication().Version();
    // The minimum is tested first. With minimum 1.2.0 and latest 1.4.0, client 1.4.0 passes as
    // latest, 1.3.0 passes with IsLatest false, and 1.1.0 falls through to the dialogue. Equal
    // versions pass both tests.
    if (Compare(version, info->MinVersion) != VersionCompareResult::LessThan) {
        IsLatest = Compare(version, info->LatestVersion) != VersionCompareResult::LessThan;
        co_return;
    }
    IsLatest = false;
    const bool shown = StartupHooks::ShowPreloadCommonDialogue(
        I18N::GetString(ForceUpdateTitle), I18N::GetString(ForceUpdateContents),
        I18N::GetString(ForceButton0Contents), std::nullopt, false,
        [] {
            // The address is opened before quitting, as nothing can be relied on to run after the
            // quit.
            CurrentEngine().GetApplication().OpenAddress(GameConfig::UpdateAddress);
            PlinthUtils::Utility::QuitGame();
        },
        nullptr);
    if (!shown)
        engine::Log::Error("Client " + version + " is below the minimum version " + info->MinVersion +
                           " and the forced-update dialogue cannot be shown.");
    // The update address is the only way on.
    for (;;) co_yield nullptr;
}

void VersionCheckLoadingItem::ResetStaticFields() { IsLatest = false; }

void VersionCheckLoadingItem::Register() {
    auto& type = RegisterStep<VersionCheckLoadingItem>("VersionCheckLoadingItem");
    engine::AddField(type, "ForceUpdateTitle", &VersionCheckLoadingItem::ForceUpdateTitle);
    engine::AddField(type, "ForceUpdateContents", &VersionCheckLoadingItem::ForceUpdateContents);
    engine::AddField(type, "ForceButton0Contents", &VersionCheckLoadingItem::ForceButton0Contents);
}
