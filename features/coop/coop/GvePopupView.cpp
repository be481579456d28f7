/*
 * Fills the fight-window pop-up from the alliance's record of the map and gives the forced pop-up
 * rule its query about the same maps. Both paths look the map up in the shared alliance data at
 * each call and cope with a missing alliance or map. The button's listener lives from enable to
 * disable, tracked by one token.
 */
#include "features/coop/coop/GvePopupView.h"

#include <algorithm>
#include <memory>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveData.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace {
using PlinthUtils::Utility;
}  // namespace

void GvePopupView::SetData(const std::any& param) {
    const std::shared_ptr<GvePopupViewIps> ips = UiViewParam::ParamAs<GvePopupViewIps>(param);
    if (!ips) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(ips->GveId) : nullptr;
    // A missing alliance or map counts as an end time of 0, and the clamp turns the negative
    // difference into 0. An end of 1000 at a server time of 940 gives 60.
    if (::ShowTimeText* timer = ShowTimeText.Get())
        timer->SetTime(std::max<int64_t>(0, (map ? map->FightEndTime : 0) - now), true, nullptr, false);
    // Runs even when the map was not found, and uses the same clock reading as the countdown.
    std::make_shared<GveMarkPopupCommand>(now, UserDataUpdateManager::UserDataInstance, ips->GveId)->Execute();
}

void GvePopupView::ButtonClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(AllianceViewName, std::make_shared<AllianceViewIps>(AllianceViewPageType::GvePanel, false));
    CloseMethod();
}

void GvePopupView::AfterBaseOnEnable() {
    // A nonzero token means the listener is already there, so a repeated enable adds no second
    // one.
    if (!clickToken_) clickToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void GvePopupView::BeforeBaseOnDisable() {
    if (clickToken_) Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
}

void GvePopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = GvePopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
    engine::AddField(type, "Button", &V::Button);
}

void GvePopupView::InstallAllianceQuery() {
    using Queries = ForcePopUpManager::AllianceQueries;
    // Captures nothing and reads the alliance at each call, so it may be installed before any
    // alliance data exists. An empty result means no such map; a map that fails the unlock check
    // still gets a record, with the check's result in its first field.
    Queries::Gve = [](const std::string& mapId) -> std::optional<Queries::GveMap> {
        const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
        const GveData* map = alliance ? alliance->FindGve(mapId) : nullptr;
        if (!map) return std::nullopt;
        return Queries::GveMap{alliance->CheckGveUnlock(mapId), map->FightStartTime, map->FightEndTime,
                               map->ChoiceGveSeasonId};
    };
}
