/*
 * Chooses the parameter a forced feedback pop-up hands to its screen, by the screen's name alone.
 * The pass offer screen gets a pass picked when the parameter is built, with the request attached;
 * other screens get the request itself.
 */
#include "features/profile/FeedbackPopupInfo.h"

#include <memory>

#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/PassData.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopupKinds.h"

FeedbackPopupInfo::FeedbackPopupInfo(std::string viewName, FeedbackParam feedback)
    : ScreenPopInfo(GdsEnumForcedPopupType::Feedback, SceneEnum::City, 5, std::move(viewName)),
      _feedback(std::make_shared<FeedbackParam>(std::move(feedback))) {}

std::optional<std::string> FeedbackPopupInfo::InactivePassToOffer() {
    const auto& table = GdsManager::IdPassDictionary;
    if (!table) return std::nullopt;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    std::optional<std::string> best;
    int32_t bestOrder = 0;
    for (const std::string& id : table->Keys()) {
        const GdsPass* pass = OptionalRecord(table, id);
        if (!pass) continue;
        bool active = false;
        // Without user data or a pass list, each pass counts as not active.
        if (user && user->Passes) {
            auto held = user->Passes->find(id);
            active = held != user->Passes->end() && held->second && held->second->IsActive;
        }
        // `best` is tested first because bestOrder means nothing until a pass is chosen. With
        // orders 3, 1, 1 and the second pass active, the first is taken and then replaced by the
        // third.
        if (active || (best && pass->Order >= bestOrder)) continue;
        best = id;
        bestOrder = pass->Order;
    }
    return best;
}

// The std::any holds a shared_ptr, so a receiver must cast to exactly that type. PassId stays
// empty when there is no pass to offer.
std::any FeedbackPopupInfo::ScreenParam() const {
    if (ViewName() != PassAdViewName) return _feedback;
    auto param = std::make_shared<PassAdPopupViewIps>();
    param->PassId = InactivePassToOffer();
    param->ForcePopup = true;
    param->FeedBackInfo = _feedback;
    return param;
}

// The listed types repeat the constructor's parameters.
void RegisterProfilePopupKinds() {
    ForcePopupKinds::AddKind<FeedbackPopupInfo, std::string, FeedbackParam>("FeedbackPopupInfo");
}
