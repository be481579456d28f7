/*
 * Watches the announced maintenance window while the component is enabled, and turns a connection
 * lost during it into a reload. Two paths run side by side: a polling routine that ends after one
 * reaction, and a network event that leads to PushToReloadView. Both read the window from the
 * static state of ConnectLoadingItem, so changed times are seen at the next test.
 */
#include "startup/reload/DetectServerMaintenance.h"

#include "foundation/Utility.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/reload/ReloadManager.h"

void DetectServerMaintenance::OnEnable() {
    _alReadyShowed = false;
    _cor = StartRoutine(Watch());
    _reloadSubscription = NetworkManager::NeedReloadBecauseServerMaintenanceEvent.Subscribe(&PushToReloadView);
}

void DetectServerMaintenance::OnDisable() {
    _cor.Stop();
    _reloadSubscription.Reset();
}

engine::Routine DetectServerMaintenance::Watch() {
    co_await engine::WaitUntil(
        [] { return UserDataUpdateManager::UserDataInstance && NetworkManager::GameEntered(); });
    co_await engine::WaitForSecondsRealtime(FirstWaitSeconds);
    while (true) {
        co_await engine::WaitForSecondsRealtime(TestIntervalSeconds);
        // The flag was set by the previous pass, so the routine ends one interval after it
        // reacted.
        if (_alReadyShowed) co_return;
        const int64_t start = ConnectLoadingItem::ServerMaintenanceStartTime();
        const int64_t end = ConnectLoadingItem::ServerMaintenanceEndTime();
        const int64_t now = Foundation::Utility::GetServerTimeStamp();
        // The window is half open: with start 100 and end 200, a time of 100 is inside and 200 is
        // past it. For a past window neither branch runs and the watch goes on.
        if (start <= now && now < end) {
            _alReadyShowed = true;
        } else if (now < start) {
            _alReadyShowed = true;
            ConnectLoadingItem::ShowMaintenanceInfoEvent.Invoke(start, end, now, nullptr);
        }
    }
}

void DetectServerMaintenance::PushToReloadView() {
    const int64_t start = ConnectLoadingItem::ServerMaintenanceStartTime();
    const int64_t end = ConnectLoadingItem::ServerMaintenanceEndTime();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The reload clears the connection step's state; the window survives it through these.
    ReloadManager::Reload();
    ConnectLoadingItem::SetServerMaintenanceStartTime(start);
    ConnectLoadingItem::SetServerMaintenanceEndTime(end);
    ConnectLoadingItem::SetServerMaintenanceNowTime(now);
    ConnectLoadingItem::SetNeedShowMaintenance(true);
}
