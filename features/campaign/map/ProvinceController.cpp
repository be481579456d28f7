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
    // The children are not active in the hierarchy yet while their parent is being created: the views are
    // taken by their own active flags.
    std::vector<ProvinceView*> views;
    GetNode()->GetComponentsInChildren<ProvinceView>(views, true);
    ProvinceViews.clear();
    for (ProvinceView* view : views) {
        bool active = true;
        for (engine::Node* node = view->GetNode(); node && node != GetNode(); node = node->Parent())
            active = active && node->ActiveSelf();
        if (active) ProvinceViews.emplace_back(view);
    }
    Refreshed = false;
}

void ProvinceController::OnEnable() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (Refreshed || !user) return;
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
        const bool open = province && std::find(kingdom->ProvinceOpen.begin(), kingdom->ProvinceOpen.end(),
                                                province->Id) != kingdom->ProvinceOpen.end();
        view->GetNode()->SetActive(open);
    }
}
