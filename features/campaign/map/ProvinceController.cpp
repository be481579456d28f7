/*
 * Hides the provinces that the player's kingdom does not open, once per created object. OnCreate
 * collects the views, and OnEnable filters them at the first enabling that finds player data.
 */
#include "features/campaign/map/ProvinceController.h"

#include <algorithm>

#include "features/campaign/map/ProvinceView.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

void ProvinceController::OnCreate() {
    std::vector<ProvinceView*> views;
    GetNode()->GetComponentsInChildren<ProvinceView>(views);
    ProvinceViews.assign(views.begin(), views.end());
    Refreshed = false;
}

void ProvinceController::OnEnable() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (Refreshed || !user) return;
    // Set before the lookup, so a missing kingdom record is logged once and not looked up again.
    // Without player data the flag stays false and the next enabling tries again.
    Refreshed = true;
    const GdsKingdom* kingdom = nullptr;
    if (!GdsManager::IdKingdomSettingDictionary ||
        !GdsManager::IdKingdomSettingDictionary->TryGetValue(user->KingdomId, kingdom) || !kingdom) {
        // Without the kingdom's record every province stays as the scene placed it.
        engine::Log::Error("ProvinceController: no kingdom record " + user->KingdomId + "; the provinces stay shown");
        return;
    }
    for (const auto& ref : ProvinceViews) {
        ProvinceView* view = ref.Get();
        if (!view) continue;
        const GdsProvince* province = view->GetGdsProvince();
        // A view whose province has no record counts as closed and is hidden.
        const bool open = province && std::find(kingdom->ProvinceOpen.begin(), kingdom->ProvinceOpen.end(),
                                                province->Id) != kingdom->ProvinceOpen.end();
        view->GetNode()->SetActive(open);
    }
}
